/*
 * Paints the widget from a kept picture of the visible part of the image. A paint calls
 * RenderPicture only while `pictureValid` is false; that either scrolls the old pixels and renders
 * the uncovered strips or renders everything, in both cases through RenderPart. `renderedViewport`
 * tells which view the pixels came from, and while it is empty they cannot be reused by scrolling.
 */
#include "photo/view/image_view.h"

#include "imaging/image.h"
#include "photo/geometry/pixel_rounding.h"
#include "photo/view/stretch.h"
#include "uikit/guard.h"

#include <QPainter>
#include <QtMath>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace quintor {

namespace {

/// White dashes on black show on any photograph.
void DrawLasso(QPainter& painter, const BoxLasso& lasso)
{
    // Through the middle of the pixels of its edges.
    const QRectF outline = QRectF(lasso.GetRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawRect(outline);
    painter.setPen(QPen(Qt::white, 1.0, Qt::DashLine));
    painter.drawRect(outline);
}

/// Moves the pixels by `distance`, leaving behind what was there in the strips that it uncovers.
void ScrollPixels(QImage& picture, QPoint distance)
{
    const int width = picture.width() - std::abs(distance.x());
    const int height = picture.height() - std::abs(distance.y());
    // With a width of 100, a distance of 5 moves 95 pixels from column 0 to column 5, and one of
    // -5 moves them from column 5 to column 0.
    const int fromColumn = std::max(-distance.x(), 0);
    const int toColumn = std::max(distance.x(), 0);
    const auto moveRow = [&](int row) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row - distance.y())) + fromColumn;
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(row)) + toColumn;
        // Source and target overlap within one row when the scroll is purely horizontal, which
        // memcpy would not allow.
        std::memmove(to, from, static_cast<std::size_t>(width) * sizeof(QRgb));
    };
    // Rows are moved in the order that reads each before it is overwritten.
    if (distance.y() > 0)
        for (int row = picture.height() - 1; row >= distance.y(); --row)
            moveRow(row);
    else
        for (int row = 0; row < height; ++row)
            moveRow(row);
}

/// The strips of `whole` that a scroll by `distance` uncovers.
std::vector<QRect> ExposedParts(const QRect& whole, QPoint distance)
{
    // Scrolling 100 by 80 pixels by (5, -3) uncovers the left 5 columns and the bottom 3 rows. The
    // strips share a corner, which is simply rendered twice.
    std::vector<QRect> parts;
    if (distance.x() > 0)
        parts.emplace_back(0, 0, distance.x(), whole.height());
    else if (distance.x() < 0)
        parts.emplace_back(whole.width() + distance.x(), 0, -distance.x(), whole.height());
    if (distance.y() > 0)
        parts.emplace_back(0, 0, whole.width(), distance.y());
    else if (distance.y() < 0)
        parts.emplace_back(0, whole.height() + distance.y(), whole.width(), -distance.y());
    return parts;
}

} // namespace

ImageView::ImageView(const ImageViewport& viewport, QWidget* parent) : QWidget(parent), viewport(viewport)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Spares Qt the erasing of the background, which holds because each paint covers the widget
    // with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(viewport.GetClientSize());
}

void ImageView::SetViewport(const ImageViewport& newViewport)
{
    // Compared before the old viewport is overwritten.
    const bool changed = !newViewport.ShowsSameAs(viewport);
    viewport = newViewport;
    if (!changed)
        return;
    resize(viewport.GetClientSize());
    // Unlike in Invalidate, `renderedViewport` stays, so that the next paint can try to scroll.
    pictureValid = false;
    update();
    OnViewportChanged();
}

void ImageView::SetImage(std::shared_ptr<const Image> newImage)
{
    image = std::move(newImage);
    Invalidate();
}

void ImageView::SetLasso(const std::optional<BoxLasso>& box)
{
    lasso = box;
    update();
}

void ImageView::Invalidate()
{
    pictureValid = false;
    // Without this, a paint after a small pan would scroll pixels that are out of date.
    renderedViewport.reset();
    update();
}

void ImageView::paintEvent(QPaintEvent* /*event*/)
{
    GuardedPaint([this] {
        // A null picture reports a ratio of 1, so the first paint on a screen of scale 2 emits the
        // signal too.
        if (picture.devicePixelRatio() != devicePixelRatio()) {
            pictureValid = false;
            emit ScreenScaleChanged();
        }
        if (!pictureValid)
            RenderPicture();
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
        DrawOverPicture(painter);
        if (lasso)
            DrawLasso(painter, *lasso);
    });
}

void ImageView::RenderPicture()
{
    const QSizeF deviceSize = QSizeF(viewport.GetClientSize()) * devicePixelRatio();
    // Rounded up so that the last pixels are covered: 333 units at scale 1.25 are 416.25 pixels
    // and need 417.
    const QSize wholePixels(qCeil(deviceSize.width()), qCeil(deviceSize.height()));
    if (picture.size() != wholePixels || picture.devicePixelRatio() != devicePixelRatio()) {
        picture = QImage(wholePixels, QImage::Format_RGB32);
        // The new picture's pixels are uninitialised, so there is nothing to scroll.
        renderedViewport.reset();
    }
    // QImage reports a failed allocation by being null rather than by throwing.
    if (picture.isNull())
        throw std::bad_alloc();
    // Has to precede the rendering, where painters on the picture work in window units.
    picture.setDevicePixelRatio(devicePixelRatio());

    if (const std::optional<QPoint> scroll = GetScrollSinceRendered()) {
        ScrollPixels(picture, *scroll);
        for (const QRect& part : ExposedParts(picture.rect(), *scroll))
            RenderPart(part);
    } else {
        RenderPart(picture.rect());
    }
    renderedViewport = viewport;
    pictureValid = true;
}

void ImageView::RenderPart(const QRect& part)
{
    if (image) {
        const QSizeF deviceSize = QSizeF(viewport.GetClientSize()) * devicePixelRatio();
        const QSizeF held = image->GetSize();
        const QSizeF whole = viewport.GetImageSize();
        // From the full image to the copy held: for 4000 pixels held as 1000 the factor is 0.25,
        // and a visible range of 800 to 1200 is read from 200 to 300.
        const auto toHeld = QTransform::fromScale(held.width() / whole.width(), held.height() / whole.height());
        Stretch(image->GetPixels(), toHeld.mapRect(QRectF(viewport.GetVisibleRect())), picture, deviceSize, part);
    } else {
        QPainter(&picture).fillRect(
            QRectF(QPointF(part.topLeft()) / devicePixelRatio(), QSizeF(part.size()) / devicePixelRatio()),
            palette().dark());
    }
    // After the photograph or the background, which would otherwise cover it.
    DrawIntoPicture(picture, part);
}

std::optional<QPoint> ImageView::GetScrollSinceRendered() const
{
    if (!renderedViewport)
        return std::nullopt;
    // The same view, moved back to where the picture was made, must be the one that made it.
    ImageViewport unmoved = viewport;
    // A change of zoom or size still shows after this move and rules scrolling out.
    unmoved.ScrollTo(renderedViewport->GetVisibleRect().topLeft());
    if (!unmoved.ShowsSameAs(*renderedViewport))
        return std::nullopt;
    // Where the old top left corner lies now is the scroll itself: if the view went right by 10
    // screen pixels, it is at -10.
    const QPointF moved =
        viewport.ImagePointToWindow(renderedViewport->GetVisibleRect().topLeft()) * devicePixelRatio();
    const QPoint whole = Rounded(moved);
    constexpr double tolerance = 1e-6;
    // A shift by a fraction of a pixel would need resampling; the tolerance only absorbs
    // floating-point error. A shift as large as the picture leaves no pixel to reuse, and
    // ScrollPixels would get a width or height of zero or less.
    if (std::abs(moved.x() - whole.x()) > tolerance || std::abs(moved.y() - whole.y()) > tolerance ||
        std::abs(whole.x()) >= picture.width() || std::abs(whole.y()) >= picture.height())
        return std::nullopt;
    return whole;
}

} // namespace quintor
