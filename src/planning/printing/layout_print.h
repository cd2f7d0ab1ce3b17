#pragma once

#include "numerics/units.h"

#include <QRect>

#include <memory>

class QPainter;

namespace quintor {

class CameraLayout;
class CameraStation;
class RenderViewPoint;

/// Where the parts of one station's print lie in its area of the page, in printer pixels. The header band, the top
/// tenth, holds the station number on the left and the division length from the middle on; below it four cells of
/// equal size hold the top and right views above the front view and the view finder.
struct LayoutPrintCells {
    explicit LayoutPrintCells(const QRect& area);

    QPoint stationText;
    QPoint divisionText;
    QSize cell;
    QRect top;
    QRect right;
    QRect front;
    QRect camera;
};

/// A round division for a scale that spans this model length: 1, 2 or 5 times a power of ten, such that more than 4
/// and at most 20 of them fit in it. The length must be positive.
double ComputeDivision(double spannedLength);

/// Prints one station of a camera layout into an area of a page: the layout seen from the top, the right and the
/// front at one common scale, with a tick at every division along the frames and the division's length written out,
/// and the view through the station's camera beside them. Nothing is kept: each print makes and drops its own scene.
class LayoutPrint {
public:
    /// `area` is the station's share of the page, in the painter's printer pixels. Nothing is owned.
    LayoutPrint(const QRect& area, QPainter& painter, const Units& units, std::shared_ptr<const CameraLayout> layout,
                std::shared_ptr<CameraStation> station);

    /// Leaves the painter as it found it, also when the scene cannot be built.
    void PrintLayout();

private:
    void DrawViewFrames(const RenderViewPoint& top);
    /// Writes the division text and answers the division's length in printer pixels.
    int DrawScaleBar(const RenderViewPoint& top);
    void DrawText(const QPoint& at, const QString& text);

    QRect area;
    LayoutPrintCells cells;
    QPainter& painter;
    Units units;
    std::shared_ptr<const CameraLayout> cameraLayout;
    std::shared_ptr<CameraStation> cameraStation;
};

} // namespace quintor
