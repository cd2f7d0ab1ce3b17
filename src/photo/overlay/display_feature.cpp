/*
 * Works out hits, bounds and drawing for lines and triangles from the positions that their corner
 * points have at the moment of the call, so a moved corner needs no update here. The corners are
 * raw pointers to overlays that DisplayList owns.
 */
#include "photo/overlay/display_feature.h"

#include "photo/geometry/hit_tests.h"
#include "photo/overlay/display_point.h"
#include "photo/overlay/overlay_canvas.h"

#include <algorithm>

namespace quintor {

bool DisplayLine::HitTest(QPointF pointer) const
{
    return HitsLine(pointer, ends[0]->GetPosition(), ends[1]->GetPosition());
}

QRect DisplayLine::GetBounds() const
{
    return FeatureBounds(std::array{ends[0]->GetPosition(), ends[1]->GetPosition()});
}

void DisplayLine::Draw(OverlayCanvas& canvas, const OverlayStyle& style) const
{
    // One hidden corner leaves out the whole line. HitTest and GetBounds don't look at visibility.
    if (std::ranges::all_of(ends, &DisplayPoint::IsVisible))
        canvas.DrawDottedLine(ends[0]->GetPosition(), ends[1]->GetPosition(), GetColour(style));
}

std::array<QPointF, 3> DisplaySEL::BuildPolygon() const
{
    return {corners[0]->GetPosition(), corners[1]->GetPosition(), corners[2]->GetPosition()};
}

bool DisplaySEL::HitTest(QPointF pointer) const
{
    return HitsTriangle(pointer, BuildPolygon());
}

QRect DisplaySEL::GetBounds() const
{
    return FeatureBounds(BuildPolygon());
}

void DisplaySEL::Draw(OverlayCanvas& canvas, const OverlayStyle& style) const
{
    // As for lines, the triangle is drawn whole or not at all.
    if (std::ranges::all_of(corners, &DisplayPoint::IsVisible))
        canvas.FillTriangle(BuildPolygon(), GetColour(style));
}

} // namespace quintor
