/*
 * Paints a view by handing the renderer's polygons to a canvas in the order in which they arrive.
 * The sink tells them apart by outlineSide and then by their number of points: one is a marker,
 * two are a line and more are a surface. FillOf turns the colour word of a surface or a square
 * marker into a fill.
 */
#include "raster/output/painting.h"

namespace quintor {
namespace {

constexpr int outlineEntry = 0;
constexpr int highlightEntry = 15;
/// A marker reaches so far to the left and up, and one pixel less to the right and down.
constexpr int markerReach = 4;

// A highlight replaces both the metallic grey and the table colour with entry 15. Glass stays
// cross-hatched when highlighted, so only its colour changes.
Fill FillOf(ColourWord colour)
{
    const SurfaceType type = SurfaceTypeOf(colour);
    if (type == SurfaceType::Metallic && !IsHighlighted(colour))
        return {Fill::Kind::Grey, BrightnessOf(colour)};
    return {type == SurfaceType::Glass ? Fill::Kind::CrossHatched : Fill::Kind::Solid,
            IsHighlighted(colour) ? highlightEntry : TableEntryOf(colour)};
}

class PaintSink : public PolygonSink {
public:
    PaintSink(Canvas& target, const DrawStyle& drawStyle) : canvas(target), style(drawStyle) {}

    void DrawRendererPolygon(const ScreenPolygon& polygon) override
    {
        // A wireframe outlines every surface in its own colour already.
        if (polygon.outlineSide) {
            // Only the side between the last point and the first is drawn, however many points
            // there are.
            if (!style.wireframe)
                canvas.DrawLine(polygon.points.front(), polygon.points.back(), outlineEntry);
        } else if (polygon.points.size() == 1)
            DrawMarker(polygon.points.front(), polygon.colour);
        else if (polygon.points.size() == 2)
            canvas.DrawLine(polygon.points.front(), polygon.points.back(), TableEntryOf(polygon.colour));
        else if (style.wireframe)
            DrawOutline(polygon.points, TableEntryOf(polygon.unshadedColour));
        else
            canvas.FillPolygon(polygon.points, FillOf(polygon.colour));
    }

private:
    void DrawMarker(Pixel at, ColourWord colour)
    {
        // The box is uneven around its centre: a marker at x = 10 has its left side at 6 and its
        // right side at 13.
        const PixelBox box{at.x - markerReach, at.y - markerReach, at.x + markerReach - 1, at.y + markerReach - 1};
        if (style.markerStyle == MarkerStyle::Square) {
            const std::array<Pixel, 4> square{
                {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}}};
            canvas.FillPolygon(square, FillOf(colour));
            if (IsHighlighted(colour))
                DrawOutline(square, outlineEntry);
        } else {
            canvas.DrawLine({box.right, at.y}, {box.left, at.y}, TableEntryOf(colour));
            canvas.DrawLine({at.x, box.bottom}, {at.x, box.top}, TableEntryOf(colour));
        }
    }

    void DrawOutline(std::span<const Pixel> points, int tableEntry)
    {
        // The modulo adds the closing side from the last point back to the first.
        for (std::size_t index = 0; index < points.size(); ++index)
            canvas.DrawLine(points[index], points[(index + 1) % points.size()], tableEntry);
    }

    Canvas& canvas;
    DrawStyle style;
};

} // namespace

void RenderIntoCanvas(const RenderView& view, const RenderMeshList& meshes, Canvas& canvas, const DrawStyle& style,
                      const PixelBox& visible)
{
    // The margin lets in markers that only reach into view, and keeps the edges that clipping makes out of it.
    constexpr std::int64_t margin = markerReach + 1;
    // The margin has 64 bits, so these sums are formed wide, and a box at the ends of the integer
    // range is limited instead of wrapping round.
    const PixelBox reach{Saturated(visible.left - margin), Saturated(visible.top - margin),
                         Saturated(visible.right + margin), Saturated(visible.bottom + margin)};
    PaintSink sink(canvas, style);
    DrawMeshList(view, meshes, sink, Intersection(view.window, reach));
}

} // namespace quintor
