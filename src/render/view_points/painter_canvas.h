#pragma once

#include "raster/output/painting.h"

#include <QBrush>
#include <QPen>
#include <QPolygon>

#include <optional>

class QPainter;

namespace quintor {

/// The colour of an entry of the renderer's table.
QColor TableColour(int entry);

/// Lets the renderer draw with a painter, whose state it restores in the end.
class PainterCanvas : public Canvas {
public:
    /// `origin` is where the corner of the view's window lies in the painter's coordinates.
    PainterCanvas(QPainter& painter, QPoint origin);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    /// What the painter can reach, in pixels of the view's window.
    PixelBox GetVisibleBox() const;

    void DrawLine(Pixel from, Pixel to, int tableEntry) override;
    void FillPolygon(std::span<const Pixel> points, Fill fill) override;

private:
    /// None for no pen.
    void SelectPen(std::optional<int> tableEntry);
    QPoint ToPainter(Pixel pixel) const { return origin + QPoint(pixel.x, pixel.y); }

    QPainter& painter;
    QPoint origin;
    std::array<QPen, colourTable.size()> pens;
    std::optional<int> selectedPen;
    std::optional<Fill> selectedFill;
    QPolygon polygon;
};

} // namespace quintor
