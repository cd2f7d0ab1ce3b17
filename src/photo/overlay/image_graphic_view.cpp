/*
 * Draws the overlay in two layers: the display list goes into the picture that the base class
 * keeps, the rubber-band lines over it at every paint. A change of the list therefore invalidates
 * the picture, while new line ends or a moved pointer merely ask for a repaint.
 */
#include "photo/overlay/image_graphic_view.h"

#include "photo/overlay/overlay_canvas.h"
#include "uikit/guard.h"

namespace quintor {

ImageGraphicView::ImageGraphicView(const ImageViewport& viewport, QWidget* parent)
    : ImageView(viewport, parent),
      displayList([this](QPointF photo) { return GetViewport().PhotoPointToWindow(photo); })
{
    Connect(&displayList, &DisplayList::Changed, this, &ImageGraphicView::Invalidate);
}

void ImageGraphicView::SetLineEnds(std::vector<std::weak_ptr<PhotoPoint>> marks)
{
    if (!marks.empty() || !lineEnds.empty())
        update();
    lineEnds = std::move(marks);
}

void ImageGraphicView::DragTo(std::optional<QPointF> windowPoint)
{
    // No repaint when the pointer has not moved or there are no lines to follow it.
    if (std::exchange(dragEnd, windowPoint) != windowPoint && !lineEnds.empty())
        update();
}

void ImageGraphicView::DrawIntoPicture(QImage& picture, const QRect& part)
{
    displayList.PaintDisplayList(picture, part);
}

void ImageGraphicView::DrawOverPicture(QPainter& painter)
{
    if (!dragEnd)
        return;
    for (const auto& lineEnd : lineEnds) {
        const auto mark = lineEnd.lock();
        // A mark that has expired, or that the display list does not show, gets no line.
        if (const DisplayPoint* start = mark ? displayList.FindDisplayPoint(*mark) : nullptr)
            DrawEdgedLine(painter, {start->GetPosition(), *dragEnd}, rect(), Qt::white);
    }
}

void ImageGraphicView::OnViewportChanged()
{
    displayList.UpdateAllPositions();
}

} // namespace quintor
