#include "photo/view/image_view.h"

#include "imaging/image.h"
#include "photo/view/stretch.h"
#include "uikit/guard.h"

#include <QPainter>
#include <QtMath>

#include <new>

namespace quintor {

namespace {

/// White dashes on black show on any photograph.
void DrawLasso(QPainter& painter, const BoxLasso& lasso)
{
    const QRectF outline = QRectF(lasso.GetRect()).translated(0.5, 0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawRect(outline);
    painter.setPen(QPen(Qt::white, 1.0, Qt::DashLine));
    painter.drawRect(outline);
}

} // namespace

ImageView::ImageView(const ImageViewport& viewport, QWidget* parent) : QWidget(parent), viewport(viewport)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(viewport.GetClientSize());
}

void ImageView::SetViewport(const ImageViewport& newViewport)
{
    const bool changed = !newViewport.ShowsSameAs(viewport);
    viewport = newViewport;
    if (!changed)
        return;
    resize(viewport.GetClientSize());
    Invalidate();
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
    update();
}

void ImageView::paintEvent(QPaintEvent* /*event*/)
{
    GuardedPaint([this] {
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
    const QSize wholePixels(qCeil(deviceSize.width()), qCeil(deviceSize.height()));
    if (picture.size() != wholePixels)
        picture = QImage(wholePixels, QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    picture.setDevicePixelRatio(devicePixelRatio());

    if (image) {
        const QSizeF held = image->GetSize();
        const QSizeF whole = viewport.GetImageSize();
        const auto toHeld = QTransform::fromScale(held.width() / whole.width(), held.height() / whole.height());
        Stretch(image->GetPixels(), toHeld.mapRect(QRectF(viewport.GetVisibleRect())), picture, deviceSize);
    } else {
        picture.fill(palette().dark().color());
    }
    DrawIntoPicture(picture);
    pictureValid = true;
}

} // namespace quintor
