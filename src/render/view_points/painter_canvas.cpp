/*
 * Draws the renderer's lines and filled polygons with a QPainter, shifted by the origin of the
 * view's window. It remembers the pen and fill last selected and touches the painter's own just
 * when they change, so nothing else may change the painter's pen or brush while the canvas exists.
 */
#include "render/view_points/painter_canvas.h"

#include "uikit/colours.h"

#include <QPainter>

namespace quintor {
namespace {

QBrush BrushOf(Fill fill)
{
    if (fill.kind == Fill::Kind::Grey)
        return QColor(fill.value, fill.value, fill.value);
    return {TableColour(fill.value), fill.kind == Fill::Kind::CrossHatched ? Qt::CrossPattern : Qt::SolidPattern};
}

} // namespace

QColor TableColour(int entry)
{
    return Colour(static_cast<StandardColour>(colourTable.at(entry)));
}

PainterCanvas::PainterCanvas(QPainter& painter, QPoint origin) : painter(painter), origin(origin)
{
    for (int entry = 0; entry < std::ssize(pens); ++entry)
        pens[entry] = QPen(TableColour(entry), 1.0, Qt::SolidLine, Qt::FlatCap);
    painter.save();
    // Smoothed edges would let the background shine through between neighbouring surfaces.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The gaps of a cross-hatched fill are painted too, so that surfaces behind it do not show
    // through.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setPen(Qt::NoPen);
}

PainterCanvas::~PainterCanvas()
{
    painter.restore();
}

PixelBox PainterCanvas::GetVisibleBox() const
{
    // Without clipping the whole painter window counts, taken back through the world transform
    // into the coordinates that drawing uses.
    const QRectF reach = painter.hasClipping() ? painter.clipBoundingRect()
                                               : painter.worldTransform().inverted().mapRect(QRectF(painter.window()));
    const QRectF box = reach.translated(-origin);
    return {Truncated(box.left()), Truncated(box.top()), Truncated(box.right()), Truncated(box.bottom())};
}

void PainterCanvas::SelectPen(std::optional<int> tableEntry)
{
    if (std::exchange(selectedPen, tableEntry) == tableEntry)
        return;
    if (tableEntry)
        painter.setPen(pens.at(*tableEntry));
    else
        painter.setPen(Qt::NoPen);
}

void PainterCanvas::DrawLine(Pixel from, Pixel to, int tableEntry)
{
    SelectPen(tableEntry);
    painter.drawLine(ToPainter(from), ToPainter(to));
}

void PainterCanvas::FillPolygon(std::span<const Pixel> points, Fill fill)
{
    // With a pen, the painter would also draw an outline around each surface.
    SelectPen(std::nullopt);
    if (std::exchange(selectedFill, fill) != fill)
        painter.setBrush(BrushOf(fill));
    polygon.clear();
    for (const Pixel point : points)
        polygon.append(ToPainter(point));
    painter.drawPolygon(polygon);
}

} // namespace quintor
