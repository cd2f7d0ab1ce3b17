/*
 * Maintains the rectangle of image pixels that a view shows and converts points by scaling and
 * shifting with it. A new zoom or view size goes through `UpdateVisibleSize`, and each move of the
 * origin ends in `ScrollTo`, whose clamping keeps the rectangle inside the image. Scroll bar
 * positions are worked out from the rectangle on demand, so there is no second scroll state to
 * keep in step.
 */
#include "photo/geometry/image_viewport.h"

#include "core/check.h"
#include "photo/geometry/pixel_rounding.h"

#include <algorithm>
#include <cmath>

namespace quintor {

namespace {

constexpr double scrollUnitsPerView = 40.0;

auto Along(Qt::Orientation direction, const auto& size)
{
    return direction == Qt::Horizontal ? size.width() : size.height();
}

/// From a system in which something has the size `from` to one in which it has the size `to`.
QPointF Rescaled(QPointF point, QSize from, QSize to)
{
    // `from` is never empty here: the constructor checks the image and photo sizes, and the view
    // and the visible rectangle keep at least one pixel each way.
    return {point.x() * to.width() / from.width(), point.y() * to.height() / from.height()};
}

// `Rounded` alone turns -0.7 into 0 but 0.7 into 1. Mirroring negative values gives -1 and 1, so
// that panning feels the same both ways.
int RoundedHalvesTowardZero(double value)
{
    return value < 0.0 ? -Rounded(-value) : Rounded(value);
}

} // namespace

ImageViewport::ImageViewport(QSize imageSize, QSize photoSize)
    : imageSize(imageSize), photoSize(photoSize), clientSize(imageSize), visibleRect({0, 0}, imageSize)
{
    QUINTOR_CHECK(!imageSize.isEmpty() && !photoSize.isEmpty());
}

Qt::Orientations ImageViewport::GetOverflow(QSize area) const
{
    // A fraction of a pixel is no overflow: a zoomed width of 100.9 still fits an area 100 wide.
    Qt::Orientations overflow;
    for (const Qt::Orientation direction : {Qt::Horizontal, Qt::Vertical})
        overflow.setFlag(direction, IntegerPart(Along(direction, GetZoomedImageSize())) > Along(direction, area));
    return overflow;
}

void ImageViewport::SetZoom(Zoom newZoom)
{
    zoom = newZoom;
    // The remainder was gathered at the old scale and means nothing at the new one.
    panRemainder = {};
    UpdateVisibleSize();
}

void ImageViewport::FitToZoomedImage(QSize area)
{
    const QSizeF zoomed = GetZoomedImageSize();
    // The lower bound comes last, so that even an empty area leaves a view of one pixel, by which
    // the conversions can divide.
    clientSize = QSize(Rounded(zoomed.width()), Rounded(zoomed.height())).boundedTo(area).expandedTo({1, 1});
    UpdateVisibleSize();
}

void ImageViewport::UpdateVisibleSize()
{
    const auto visibleExtent = [this](Qt::Orientation direction) {
        const int whole = Along(direction, imageSize);
        // Where there is nothing to scroll, rounding must not hide the last pixels.
        if (!GetOverflow(clientSize).testFlag(direction))
            return whole;
        // A view 300 wide at {2, 3} shows 300 * 2 / 3 = 200 image pixels. The clamp keeps one
        // pixel where a tiny view at a high zoom would round to none.
        const double extent = static_cast<double>(Along(direction, clientSize)) * zoom.zoomImage / zoom.zoomWindow;
        return std::clamp(Rounded(extent), 1, whole);
    };
    visibleRect.setSize({visibleExtent(Qt::Horizontal), visibleExtent(Qt::Vertical)});
    // The old origin may lie too far right or down for the new extent, and this pulls it back.
    ScrollTo(visibleRect.topLeft());
}

void ImageViewport::ScrollTo(QPoint origin)
{
    // Never negative, since the visible extent is at most the whole image; the clamps below rely
    // on that.
    const QSize room = imageSize - visibleRect.size();
    visibleRect.moveTo(std::clamp(origin.x(), 0, room.width()), std::clamp(origin.y(), 0, room.height()));
}

void ImageViewport::CenterOn(QPoint centre)
{
    ScrollTo(centre - QPoint(visibleRect.width() / 2, visibleRect.height() / 2));
}

void ImageViewport::PanBy(QPointF distance)
{
    // The picture follows the pointer, so the origin moves the other way. At 4:1 three drags of
    // one pixel to the right leave -0.25, -0.5 and -0.75; only the third gives a step, of -1, and
    // 0.25 is kept.
    panRemainder -= Rescaled(distance, clientSize, visibleRect.size());
    const QPoint step(RoundedHalvesTowardZero(panRemainder.x()), RoundedHalvesTowardZero(panRemainder.y()));
    panRemainder -= step;
    // A step that the image's edge cuts short is not saved up, so dragging back takes effect at
    // once.
    ScrollTo(visibleRect.topLeft() + step);
}

int ImageViewport::GetScrollRange(Qt::Orientation direction) const
{
    // A zoomed width of 1000 in a view of 500 gives 80. At least 2 is returned because
    // `SetScrollPosition` divides by the range less one.
    const double range = Along(direction, GetZoomedImageSize()) * scrollUnitsPerView / Along(direction, clientSize);
    return std::max(IntegerPart(range), 2);
}

int ImageViewport::GetScrollPosition(Qt::Orientation direction) const
{
    const int room = Along(direction, imageSize - visibleRect.size());
    const double origin = direction == Qt::Horizontal ? visibleRect.x() : visibleRect.y();
    return room > 0 ? std::max(IntegerPart(origin / room * GetScrollRange(direction)), 1) : 1;
}

void ImageViewport::SetScrollPosition(Qt::Orientation direction, int position)
{
    // Position 1 stands for origin 0 and the upper end for the whole room, hence the two
    // subtractions of one below.
    const double room = Along(direction, imageSize - visibleRect.size());
    QPoint origin = visibleRect.topLeft();
    (direction == Qt::Horizontal ? origin.rx() : origin.ry()) =
        IntegerPart(room * (position - 1) / (GetScrollRange(direction) - 1));
    ScrollTo(origin);
}

QPointF ImageViewport::ImagePointToWindow(QPointF image) const
{
    return Rescaled(image - visibleRect.topLeft(), visibleRect.size(), clientSize);
}

QPointF ImageViewport::WindowPointToImage(QPointF window) const
{
    return Rescaled(window, clientSize, visibleRect.size()) + visibleRect.topLeft();
}

QPointF ImageViewport::PhotoPointToWindow(QPointF photo) const
{
    return ImagePointToWindow(Rescaled(photo, photoSize, imageSize));
}

QPointF ImageViewport::WindowPointToPhoto(QPointF window) const
{
    return Rescaled(WindowPointToImage(window), imageSize, photoSize);
}

bool ImageViewport::ShowsSameAs(const ImageViewport& other) const
{
    // The pan remainder is left out, as it does not affect what is visible yet.
    return visibleRect == other.visibleRect && clientSize == other.clientSize && imageSize == other.imageSize &&
           photoSize == other.photoSize && zoom == other.zoom;
}

} // namespace quintor
