/*
 * Splits a page area into four equal cells below a text band and paints one camera station's scene
 * into them. PrintLayout builds a temporary render store, fits three orthographic views to one
 * shared zoom, draws them and the view finder clipped to their cells, then adds frames and text on
 * top. The tick spacing comes from the top view through ComputeDivision and holds for the right
 * and front views too, because they share its zoom and cell size. Clip, pen and font set on the
 * painter carry over from one step to the next until PrintLayout returns.
 */
#include "planning/printing/layout_print.h"

#include "core/check.h"
#include "core/texts/planning_window_texts.h"
#include "model/layout/camera_layout.h"
#include "planning/store/layout_render_store.h"
#include "render/view_points/camera_stn_view_point.h"
#include "render/view_points/polar_view_point.h"
#include "uikit/qt_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

/// Far enough that the eye lies outside every scene, whose largest size is the setting "LayoutScale".
constexpr double viewDistance = 400000.0;

// In degrees. A tilt of 90 looks straight down and 0 looks level; the right view is the front view
// turned by -90.
struct ViewAngles {
    double rotation;
    double tilt;
};

constexpr ViewAngles topAngles{0.0, 90.0};
constexpr ViewAngles rightAngles{-90.0, 0.0};
constexpr ViewAngles frontAngles{0.0, 0.0};

/// The share of a cell that the fitted views fill, so that nothing at the edge of the scene lies under a frame.
constexpr double fitShare = 0.9;

/// The letterbox of the view finder: the strip of its cell that the photograph leaves free.
const QColor letterbox(192, 192, 192);

// Zero-based and matched by object identity, not by value. A station that is not in the layout
// yields the number of stations.
int IndexOf(const CameraLayout& layout, const CameraStation& station)
{
    const auto& stations = layout.GetStations();
    const auto found = std::ranges::find_if(stations, [&](const auto& each) { return each.get() == &station; });
    return static_cast<int>(std::distance(stations.begin(), found));
}

/// The painter's state as it was, whatever happens in between.
class SavedPainter {
public:
    explicit SavedPainter(QPainter& painter) : painter(painter) { painter.save(); }
    ~SavedPainter() { painter.restore(); }
    SavedPainter(const SavedPainter&) = delete;
    SavedPainter& operator=(const SavedPainter&) = delete;

private:
    QPainter& painter;
};

} // namespace

LayoutPrintCells::LayoutPrintCells(const QRect& area)
{
    const int width = area.width();
    const int height = area.height();
    const int x = area.x();
    const int y = area.y();
    stationText = {x, y + height / 20};
    divisionText = {x + width / 2, y + height / 20};
    // The header takes a tenth of the height, so each of the two rows gives up a twentieth. An
    // area of 1000 x 1400 has cells of 500 x 630, starting 140 below its top.
    cell = {width / 2, height / 2 - height / 20};
    const int viewsTop = y + height / 10;
    top = {{x, viewsTop}, cell};
    right = {{x + cell.width(), viewsTop}, cell};
    front = {{x, viewsTop + cell.height()}, cell};
    camera = {{x + cell.width(), viewsTop + cell.height()}, cell};
}

// Finds a power of ten from the length, raises it fivefold if fewer than about two would fit, and
// returns a tenth of that. A length of 30 gives 10, then 50, so 5 and six divisions; 15 stays at
// 10, so 1 and fifteen divisions.
double ComputeDivision(double spannedLength)
{
    // Zero would keep the shrinking loop below from ending properly, and infinity the growing one.
    QUINTOR_CHECK(spannedLength > 0.0 && std::isfinite(spannedLength));
    double unit = 10.0;
    if (spannedLength > unit) {
        while (spannedLength > unit)
            unit *= 10.0;
        // The loop stops at the first power not below the length, so one step back gives the
        // largest power strictly below it: 100 yields 10, not 100.
        unit /= 10.0;
    } else {
        while (spannedLength < unit)
            unit /= 10.0;
    }
    if (spannedLength / 2.0 > unit)
        unit *= 5.0;
    return unit / 10.0;
}

LayoutPrint::LayoutPrint(const QRect& area, QPainter& painter, const Units& units,
                         std::shared_ptr<const CameraLayout> layout, std::shared_ptr<CameraStation> station)
    : area(area), cells(area), painter(painter), units(units), cameraLayout(std::move(layout)),
      cameraStation(std::move(station))
{
    // PrintLayout dereferences both pointers without a further test.
    QUINTOR_CHECK(cameraLayout && cameraStation);
}

void LayoutPrint::PrintLayout()
{
    const SavedPainter saved(painter);
    painter.setFont(QFont("Arial", 12));

    // The scene spans the origin and this station only, so that its views show it as large as they can.
    const CameraStnRenderStore store(cameraStation, cameraLayout);
    const int width = cells.cell.width();
    const int height = cells.cell.height();

    std::array<PolarViewPoint, 3> views{PolarViewPoint(&store, width, height), PolarViewPoint(&store, width, height),
                                        PolarViewPoint(&store, width, height)};
    const std::array angles{topAngles, rightAngles, frontAngles};
    const std::array places{cells.top, cells.right, cells.front};
    // The smallest fitting zoom wins, so it has to be known before the first view is drawn; this
    // takes two passes over the views.
    double zoom = INFINITY;
    for (std::size_t index = 0; index < views.size(); ++index) {
        PolarViewPoint& view = views[index];
        view.SetOrthographic(true);
        view.DisableDepthClipping();
        view.SetRotation(angles[index].rotation);
        view.SetTilt(angles[index].tilt);
        view.SetDistance(viewDistance);
        zoom = std::min(zoom, view.ComputeFitZoom(width, height));
    }
    for (std::size_t index = 0; index < views.size(); ++index) {
        views[index].SetZoom(zoom * fitShare);
        views[index].SetWindowOrigin(places[index].x(), places[index].y());
        painter.setClipRect(places[index]);
        views[index].Draw(painter);
    }

    CameraStnViewPoint finder(cameraStation, &store, width, height);
    finder.FitToWindow(width, height);
    finder.PlaceAtStation();
    finder.SetWindowOrigin(cells.camera.x(), cells.camera.y());
    painter.setClipRect(cells.camera);
    finder.Draw(painter);
    const QSize picture = finder.GetWindowSize();
    // The fitted picture fills the cell in one direction. At full width the free strip lies below
    // it, otherwise to its right; on an exact fit the strip is empty.
    if (picture.width() == width)
        painter.fillRect(QRect(cells.camera.x(), cells.camera.y() + picture.height(), width, height - picture.height()),
                         letterbox);
    else
        painter.fillRect(QRect(cells.camera.x() + picture.width(), cells.camera.y(), width - picture.width(), height),
                         letterbox);
    // The header texts lie outside the last cell's clip and would vanish if it stayed on.
    painter.setClipping(false);

    DrawViewFrames(views[0]);
    DrawText(cells.stationText, ToQString(fmt::sprintf("Station Number: %d ", IndexOf(*cameraLayout, *cameraStation))));
}

void LayoutPrint::DrawViewFrames(const RenderViewPoint& top)
{
    const int division = DrawScaleBar(top);
    const int width = cells.cell.width();
    const int height = cells.cell.height();
    const int tick = height / 30;
    painter.setPen(QPen(Qt::black, std::trunc(width / 200.0)));
    // The cells are already painted, and a filled rectangle would cover them.
    painter.setBrush(Qt::NoBrush);

    const std::array<std::pair<QRect, Text>, 4> titled{{{cells.top, texts::topViewTitle},
                                                        {cells.right, texts::rightViewTitle},
                                                        {cells.front, texts::frontViewTitle},
                                                        {cells.camera, texts::viewFinderTitle}}};
    for (const auto& [cell, title] : titled) {
        painter.drawRect(cell);
        // Clear of the ticks along the left edge.
        DrawText(cell.topLeft() + QPoint(2 * tick, tick), ToQString(title));
    }
    // A step of zero would never advance the loops below. It arises when a cell is so narrow that
    // the division truncates to less than one pixel.
    if (division <= 0)
        return;
    for (int along = 0; along < width; along += division)
        for (const QRect& cell : {cells.top, cells.front, cells.right})
            painter.drawLine(cell.x() + along, cell.y(), cell.x() + along, cell.y() + tick);
    for (int along = 0; along < height; along += division)
        for (const QRect& cell : {cells.top, cells.right, cells.front})
            painter.drawLine(cell.x(), cell.y() + along, cell.x() + tick, cell.y() + along);
}

int LayoutPrint::DrawScaleBar(const RenderViewPoint& top)
{
    const int width = cells.cell.width();
    const double spanned = top.PixelsToModelUnits(width);
    const double division = ComputeDivision(spanned);
    DrawText(cells.divisionText, ToQString(fmt::sprintf("Divisions: %s", units.FormatLength(division))));
    // Converts the division to pixels by proportion and drops the fraction: a cell 1000 wide
    // spanning 30 units, with a division of 5, gives 166.
    return static_cast<int>(width * division / spanned);
}

void LayoutPrint::DrawText(const QPoint& at, const QString& text)
{
    // The point is the text's top left corner, not its baseline. The box is one font line high,
    // since both corners given to QRect are inclusive, and runs to the right edge of the whole
    // area rather than of the cell.
    painter.drawText(QRect(at, QPoint(area.right(), at.y() + painter.fontMetrics().height() - 1)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace quintor
