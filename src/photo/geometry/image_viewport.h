#pragma once

#include "photo/geometry/zoom.h"

#include <QPointF>
#include <QRect>

namespace quintor {

/// Which part of an image a view shows, and how positions convert between three systems:
///
/// - window coordinates, the logical pixels of the view;
/// - image coordinates, the pixels of the image that is shown, which may be a chip;
/// - photo coordinates, the pixels of the whole photograph, in which all marks are stored.
///
/// All three start at the top left, run downwards and have no half-pixel offset. The visible rectangle is whole image
/// pixels, at least one and always inside the image, and is stretched over the whole view. Conversions therefore follow
/// from it and from the view's size, not from the zoom, which they only approximate.
class ImageViewport {
public:
    /// The whole image at 1:1. Neither size may be empty.
    ImageViewport(QSize imageSize, QSize photoSize);

    QSize GetImageSize() const { return imageSize; }
    QSize GetClientSize() const { return clientSize; }
    QRect GetVisibleRect() const { return visibleRect; }
    Zoom GetZoom() const { return zoom; }
    QSizeF GetZoomedImageSize() const { return zoom.Apply(imageSize); }
    bool IsPartlyShown() const { return visibleRect.size() != imageSize; }
    /// The directions in which the zoomed image does not fit an area.
    Qt::Orientations GetOverflow(QSize area) const;

    /// These keep the visible origin as far as the image allows.
    void SetZoom(Zoom newZoom);
    /// Makes the view as large as the zoomed image, but no larger than `area`.
    void FitToZoomedImage(QSize area);

    /// In image pixels. Both stop at the edges of the image.
    void ScrollTo(QPoint origin);
    void CenterOn(QPoint centre);
    /// Moves the picture by a distance in window pixels. What is less than an image pixel is saved for the next step.
    void PanBy(QPointF distance);

    /// The upper end of a scroll bar that starts at 1, on which forty units span the view.
    int GetScrollRange(Qt::Orientation direction) const;
    int GetScrollPosition(Qt::Orientation direction) const;
    void SetScrollPosition(Qt::Orientation direction, int position);

    QPointF ImagePointToWindow(QPointF image) const;
    QPointF WindowPointToImage(QPointF window) const;
    QPointF PhotoPointToWindow(QPointF photo) const;
    QPointF WindowPointToPhoto(QPointF window) const;

    /// Whether both would paint the same.
    bool ShowsSameAs(const ImageViewport& other) const;

private:
    void UpdateVisibleSize();

    QSize imageSize;
    QSize photoSize;
    QSize clientSize;
    QRect visibleRect;
    Zoom zoom;
    QPointF panRemainder;
};

} // namespace quintor
