#include "planning/views/layout_overlays.h"

#include "model/layout/restriction_plane.h"
#include "planning/store/layout_render_store.h"
#include "render/scene/scene_mapping.h"
#include "render/view_points/render_view_point.h"
#include "uikit/colours.h"

#include <QPainter>

#include <cmath>

namespace quintor {
namespace {

/// Half the width of the band around a plane's line that picks it, in whole pixels.
constexpr int planeReach = 9;
/// The same for the centre point, on each axis.
constexpr int centreReach = 4;

int Whole(double value)
{
    return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

} // namespace

void RestrictionRender::Draw(QPainter& painter, QSize view) const
{
    if (!renderStore || !viewPoint)
        return;
    for (const auto& entry : renderStore->GetRestrictionTable())
        if (const auto plane = entry.plane.lock())
            VisibleRestriction(*plane, entry.selected).Draw(painter, *viewPoint, view);
}

bool RestrictionRender::HitTest(int x, int y, QSize view) const
{
    if (!renderStore || !viewPoint)
        return false;
    for (auto& entry : renderStore->GetRestrictionTable()) {
        const auto plane = entry.plane.lock();
        if (plane && VisibleRestriction(*plane, entry.selected).HitTest(x, y, *viewPoint, view)) {
            entry.selected = !entry.selected;
            return true;
        }
    }
    return false;
}

bool VisibleRestriction::IsSeen(const RenderViewPoint& viewPoint) const
{
    // Only a plane that squarely faces the view has no line in it.
    const double facing = SceneMapping::SwappedYZ(plane.GetNormal()).dot(viewPoint.GetDirection());
    return std::abs(facing) < 1.0 - 1e-9;
}

VisibleRestriction::Line VisibleRestriction::LineIn(const RenderViewPoint& viewPoint, QSize view) const
{
    const Point2DDouble position = viewPoint.ProjectToWindow(plane.GetPoint(), true);
    // The normal, not the plane's point, tells which way the line runs: a plane through the origin has a point that
    // projects to nothing.
    const Point2DDouble across = viewPoint.ProjectToWindow(plane.GetNormal(), false);
    if (std::abs(across.x()) > std::abs(across.y()))
        return {true, view.width() / 2 + position.x()};
    return {false, view.height() / 2 + position.y()};
}

void VisibleRestriction::Draw(QPainter& painter, const RenderViewPoint& viewPoint, QSize view) const
{
    if (!IsSeen(viewPoint))
        return;
    const Line line = LineIn(viewPoint, view);
    const int at = Whole(line.at);
    const QLine drawn = line.vertical ? QLine(at, 0, at, view.height()) : QLine(0, at, view.width(), at);
    // The scene is white whatever the desktop's theme, so the lines take the scene's colours, not the palette's.
    painter.save();
    painter.setPen(QPen(Colour(StandardColour::Black), 3));
    painter.drawLine(drawn);
    if (selected) {
        painter.setPen(QPen(Colour(StandardColour::White), 1));
        painter.drawLine(drawn.p2(), drawn.p1());
    }
    painter.restore();
}

bool VisibleRestriction::HitTest(int x, int y, const RenderViewPoint& viewPoint, QSize view) const
{
    if (!IsSeen(viewPoint))
        return false;
    const Line line = LineIn(viewPoint, view);
    const int centre = Whole(line.at);
    const int tested = line.vertical ? x : y;
    return centre - planeReach - 1 < tested && tested < centre + planeReach + 1;
}

void CenterPointRender::Draw(QPainter& painter, QSize view) const
{
    CenterPoint* centre = renderStore ? renderStore->GetCenterPoint() : nullptr;
    if (!viewPoint || !centre)
        return;
    centre->Draw(painter, view, viewPoint->ProjectToWindow(centre->GetTarget(), true),
                 viewPoint->ProjectToWindow(centre->GetPosition(), true));
}

bool CenterPointRender::HitTest(int x, int y, QSize view) const
{
    const CenterPoint* centre = renderStore ? renderStore->GetCenterPoint() : nullptr;
    if (!viewPoint || !centre)
        return false;
    const Point2DDouble target = viewPoint->ProjectToWindow(centre->GetTarget(), true);
    const bool hit = std::abs(Whole(target.x()) + view.width() / 2 - x) <= centreReach &&
                     std::abs(Whole(target.y()) + view.height() / 2 - y) <= centreReach;
    if (hit)
        SelectCenterPoint();
    return hit;
}

void CenterPointRender::SelectCenterPoint() const
{
    if (CenterPoint* centre = renderStore ? renderStore->GetCenterPoint() : nullptr)
        centre->SetSelected(true);
}

} // namespace quintor
