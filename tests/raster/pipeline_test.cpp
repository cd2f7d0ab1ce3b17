/*
 * Sends small scenes through projection, culling, clipping, depth sorting, shading, picking and
 * painting, and checks what comes out at the far end. The fixture holds one view and one mesh
 * list; a test changes these, then renders them into a sink or canvas that records each call. Most
 * expected pixels follow from the fixture's view, where a pixel's distance from the middle (100,
 * 100) is 100 times the coordinate divided by the depth. View settings last until the end of a
 * test, so later checks in a test build on earlier changes. The shading tests at the end need no
 * scene and call the light and colour functions directly.
 */
#include "meshes.h"
#include "raster/output/measuring.h"
#include "raster/output/painting.h"
#include "raster/output/picking.h"
#include "raster/pipeline/shading.h"
#include "raster/pipeline/view_projection.h"
#include "raster/scene/render_mesh_list.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <random>

namespace quintor {

// GoogleTest finds this through argument-dependent lookup, which does not look into the unnamed
// namespace below.
void PrintTo(const Pixel& pixel, std::ostream* out)
{
    *out << '(' << pixel.x << ", " << pixel.y << ')';
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

/// The sides of a highlighted surface are recorded with their colour negated.
struct RecordingSink : PolygonSink {
    void BeginFrame() override { ++frames; }
    void DrawRendererPolygon(const ScreenPolygon& polygon) override
    {
        // The points are copied so that they can be examined after the frame is done.
        outlines.emplace_back(polygon.points.begin(), polygon.points.end());
        // A side of colour 0 could not be told from a surface, so tests that look for sides need a
        // colour other than zero.
        colours.push_back(polygon.outlineSide ? -polygon.unshadedColour : polygon.unshadedColour);
    }

    int frames = 0;
    std::vector<std::vector<Pixel>> outlines;
    std::vector<int> colours;
};

// Writes each call as a word and a number and ignores the positions, so a test can compare the
// kind and order of strokes as one string.
struct RecordingCanvas : Canvas {
    void DrawLine(Pixel, Pixel, int tableEntry) override { strokes += fmt::format("line{} ", tableEntry); }
    void FillPolygon(std::span<const Pixel>, Fill fill) override
    {
        // The names must stand in the order of the fill kind's enumerators, because the kind is
        // used as the index.
        constexpr std::array kinds{"solid", "grey", "hatch"};
        strokes += fmt::format("{}{} ", kinds.at(static_cast<int>(fill.kind)), fill.value);
    }

    std::string strokes;
};

/// The eye is at the origin of a 200 x 200 window, and at depth 1000 a unit is a tenth of a pixel.
class Pipeline : public testing::Test {
protected:
    Pipeline()
    {
        view.window = {0, 0, 200, 200};
        view.zoom = ratioOne;
    }

    // Once this returns, the list is what keeps the mesh alive, so the reference must not be used
    // after the list is cleared.
    RenderMesh& Add(const std::vector<RenderPoint>& points, ColourWord colour = 0)
    {
        const auto mesh = MeshOf(points, colour);
        meshes.AddToMeshList(mesh);
        return *mesh;
    }

    RecordingSink Render() const
    {
        RecordingSink sink;
        DrawMeshList(view, meshes, sink);
        return sink;
    }

    /// Of this polygon alone.
    std::vector<Pixel> OutlineOf(const std::vector<RenderPoint>& points)
    {
        // Clearing the list destroys meshes from earlier calls, but the view keeps its settings.
        meshes = {};
        Add(points);
        const RecordingSink sink = Render();
        return sink.outlines.empty() ? std::vector<Pixel>() : sink.outlines.front();
    }

    RenderView view;
    RenderMeshList meshes;
};

TEST_F(Pipeline, AnEmptyListDoesNotReachTheSink)
{
    // Not even BeginFrame is called.
    EXPECT_EQ(Render().frames, 0);
    EXPECT_EQ(MeasureExtents(view, meshes), DrawingExtents{});
}

TEST_F(Pipeline, ProjectsWithZoomAspectOffsetAndMirror)
{
    // 300 and 200 units at depth 1000 are 30 and 20 pixels, and y points up in the scene but down
    // in the window.
    EXPECT_THAT(OutlineOf({{300, 200, 1000}}), ElementsAre(Pixel{130, 80}));
    view.aspect = 2 * ratioOne;
    view.offset = {5, -10};
    // The aspect doubles the height to 40 pixels, and the offset then moves (130, 60) to (135,
    // 50).
    EXPECT_THAT(OutlineOf({{300, 200, 1000}}), ElementsAre(Pixel{135, 50}));
    // A negative zoom makes the size on screen independent of depth: 1000 units across the depth
    // axis always look as they would at depth 1000 with zoom one, so depth 77777 gives the same
    // pixel.
    view.zoom = -1000;
    EXPECT_THAT(OutlineOf({{300, 200, 77777}}), ElementsAre(Pixel{135, 50}));
    // Camera coordinates grow with the depth asked for, so 300 and 200 come back multiplied by
    // 4000 / 1000.
    EXPECT_EQ(ViewProjection(view, view.window).FromScreen({135, 50}, 4000), (CameraPoint{1200, 800, 4000}));
}

TEST_F(Pipeline, TheZoomIsLimitedUnlessItIsALens)
{
    view.zoom = 20 * ratioOne;
    // Ten units at depth 1000 are one pixel at zoom one, so 116 shows a limit of 16 and 120 below
    // shows the full 20.
    EXPECT_THAT(OutlineOf({{10, 0, 1000}}), ElementsAre(Pixel{116, 100}));
    view.limitZoom = false;
    EXPECT_THAT(OutlineOf({{10, 0, 1000}}), ElementsAre(Pixel{120, 100}));
}

TEST_F(Pipeline, OneMirrorReversesThePointsAndTwoDoNot)
{
    view.mirrorHorizontally = true;
    // A mirror turns the winding round, and reversing the point order restores it; a second mirror
    // cancels the first, so the order stays as given.
    EXPECT_THAT(OutlineOf(TriangleAt(1000)), ElementsAre(Pixel{100, 90}, Pixel{90, 110}, Pixel{110, 110}));
    view.mirrorVertically = true;
    EXPECT_THAT(OutlineOf(TriangleAt(1000)), ElementsAre(Pixel{110, 90}, Pixel{90, 90}, Pixel{100, 110}));
}

TEST_F(Pipeline, DropsWhatFacesAwayOrLiesOutOfRange)
{
    EXPECT_THAT(OutlineOf({{-100, -100, 1000}, {0, 100, 1000}, {100, -100, 1000}}), IsEmpty());
    // The near plane lies at depth 100 by default, and the small size keeps the triangle within
    // the window so that only its depth can reject it.
    EXPECT_THAT(OutlineOf(TriangleAt(99, 10)), IsEmpty());
    EXPECT_THAT(OutlineOf(TriangleAt(view.yon + 1)), IsEmpty());
    // This one has the winding of a visible surface, but its corners fall at columns -30, -10 and
    // -20.
    EXPECT_THAT(OutlineOf({{-1300, 0, 1000}, {-1100, 0, 1000}, {-1200, 900, 1000}}), IsEmpty());
}

TEST_F(Pipeline, ClipsSurfacesAtTheNearPlaneAndTheWindow)
{
    // The corner at depth 0 is replaced by two points at depth 100, where 50 units sideways and 20
    // down are as many pixels.
    EXPECT_THAT(OutlineOf({{0, -20, 0}, {100, -20, 200}, {-100, -20, 200}}),
                UnorderedElementsAre(Pixel{150, 120}, Pixel{150, 110}, Pixel{50, 110}, Pixel{50, 120}));
    // The first corner falls at column -50. The cut at column 0 meets the level side at row 100
    // and the slanted side halfway, at row 50.
    EXPECT_THAT(OutlineOf({{-1500, 0, 1000}, {-500, 0, 1000}, {-500, 1000, 1000}}),
                UnorderedElementsAre(Pixel{0, 100}, Pixel{50, 100}, Pixel{50, 0}, Pixel{0, 50}));
}

TEST_F(Pipeline, ALineThatCrossesAnEdgeStaysALine)
{
    EXPECT_THAT(OutlineOf({{-3000, 0, 1000}, {3000, 0, 1000}}), ElementsAre(Pixel{0, 100}, Pixel{200, 100}));
    // The second end is behind the eye, so the line is cut at depth 100, where 50 units are 50
    // pixels.
    EXPECT_THAT(OutlineOf({{50, 0, 1000}, {50, 0, -1000}}), ElementsAre(Pixel{105, 100}, Pixel{150, 100}));
    // The ends fall at (-50, 40) and (40, -50). Neither window edge has both ends outside it, yet
    // the line passes beyond the corner.
    EXPECT_THAT(OutlineOf({{-1500, 600, 1000}, {-600, 1500, 1000}}), IsEmpty());
}

TEST_F(Pipeline, OrdersByDepthWithBlocksAndBackgrounds)
{
    Add(TriangleAt(1500), 1);
    Add(TriangleAt(1500), 2);
    Add(TriangleAt(200), 3).sortFlags.background = true;
    RenderMesh& block = Add(TriangleAt(500), 4);
    AddShape(block, TriangleAt(2000), 5);
    RenderMesh& slanted = Add({{0, 0, 600}, {0, 0, 1600}}, 6);
    // The background comes first although it is nearest, and the rest go from far to near by their
    // farthest point: 2000, 1600, 1500, 1500, 500. Of two meshes at equal depth, the one added
    // later is drawn first.
    EXPECT_THAT(Render().colours, ElementsAre(3, 5, 6, 2, 1, 4));

    block.sortFlags.sortedAsOne = true;
    slanted.sortFlags.averageDepth = true;
    // The block now moves as a unit to between 1500 and 1100, where its middle depth of 1250
    // belongs, and the slanted line counts with its average of 1100.
    EXPECT_THAT(Render().colours, ElementsAre(3, 2, 1, 5, 4, 6));
}

TEST_F(Pipeline, AnEdgeIsDrawnOverTheFacesThatItBordersAndUnderThoseBeforeIt)
{
    // A face leaning towards the eye, whose middle is nearer than its lower edge, and a face in front of both.
    const std::vector<RenderPoint> face{{-100, -100, 1000}, {100, -100, 1000}, {0, 100, 600}};
    // The edge runs against the direction of the face's side, so the two must be matched by their
    // ends and not by point order.
    const std::vector<RenderPoint> edge{{100, -100, 1000}, {-100, -100, 1000}};
    const std::vector<RenderPoint> faceBehind{{-100, -100, 1000}, {0, -300, 1400}, {100, -100, 1000}};
    for (const bool averageDepth : {true, false}) {
        for (const bool edgeFirst : {true, false}) {
            for (const bool oneMesh : {true, false}) {
                SCOPED_TRACE(testing::Message() << averageDepth << edgeFirst << oneMesh);
                meshes = {};
                RenderMesh& first = Add(edgeFirst ? edge : face, edgeFirst ? 2 : 1);
                if (oneMesh)
                    AddShape(first, edgeFirst ? face : edge, edgeFirst ? 1 : 2);
                else
                    Add(edgeFirst ? face : edge, edgeFirst ? 1 : 2);
                Add(faceBehind, 4);
                Add(TriangleAt(500, 2000), 3);
                for (const auto& mesh : meshes)
                    mesh->sortFlags.averageDepth = averageDepth;
                // By average depth the edge at 1000 would come before the face at about 867 and be
                // covered by it. The bordering rule must win here whatever the order of adding.
                EXPECT_THAT(Render().colours, ElementsAre(4, 1, 2, 3));
                // Seen as one, a mesh orders its own edges and faces so too.
                if (oneMesh) {
                    first.sortFlags.sortedAsOne = true;
                    EXPECT_THAT(Render().colours, ElementsAre(4, 1, 2, 3));
                }
            }
        }
    }
}

TEST_F(Pipeline, FiltersMeshesAndChoosesTheirDetailBySize)
{
    RenderMesh& mesh = Add(TriangleAt(1000), 1);
    mesh.SetCurrentRepMinSize(3);
    // The new representation becomes the current one, so the shape added next goes into it and
    // leaves the first as it was.
    mesh.AddMeshRep(10);
    AddShape(mesh, TriangleAt(1000), 2);
    EXPECT_THAT(Render().colours, ElementsAre(2));
    // Doubling the distance halves the size on screen, which drops below 10 but stays above 3, so
    // the coarser representation is used.
    view.eye.z = -1000;
    EXPECT_THAT(Render().colours, ElementsAre(1));
    view.hideUnhighlighted = true;
    EXPECT_THAT(Render().colours, IsEmpty());
    mesh.HighlightMesh();
    constexpr int marked = highlightBit | 1;
    EXPECT_THAT(Render().colours, ElementsAre(marked, -marked, -marked, -marked));
    // At ten times the first distance even the minimum of 3 is missed, and highlighting does not
    // save the mesh.
    view.eye.z = -9000;
    EXPECT_THAT(Render().colours, IsEmpty());
}

TEST_F(Pipeline, CullingNeverLosesAVisiblePointAndRejectsTheFarOutside)
{
    std::mt19937 random(1);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int round = 0; round < 4000; ++round) {
        // Odd rounds use the depth-independent projection and even rounds use perspective.
        view.zoom = round % 2 ? -between(500, 5000) : between(ratioOne / 4, 4 * ratioOne);
        view.aspect = between(ratioOne / 2, 2 * ratioOne);
        view.offset = {between(-150, 150), between(-150, 150)};
        view.mirrorHorizontally = round % 3 == 0;
        view.mirrorVertically = round % 5 == 0;
        const ViewProjection projection(view, view.window);
        const RenderPoint point{between(-2000, 2000), between(-2000, 2000), between(1000, 3000)};
        const ScreenPoint screen = projection.ToScreen(projection.ToCamera(point));
        // Screen points are in quarter pixels, hence the division by 4 before measuring from the
        // middle at 100.
        const std::int64_t fromMiddle = std::max(std::abs(screen.x / 4 - 100), std::abs(screen.y / 4 - 100));
        const bool kept = projection.MeshVisibility(*MeshOf({point})) == Visibility::PotentiallyVisible;
        // A rejected point must be outside the window, while a kept one may lie up to 150 pixels
        // beyond its edge. In the band between, both answers pass, so culling may be cautious but
        // not useless.
        ASSERT_TRUE(kept || fromMiddle > 100) << round;
        ASSERT_TRUE(!kept || fromMiddle < 250) << round;
    }
}

TEST_F(Pipeline, TheOutlineOfAHighlightedSurfaceIsDrawnOverTheSurfacesThatItBorders)
{
    // The highlighted surface lies behind one that leans towards the eye and shares its first side, which is drawn
    // at row 110; a third covers all.
    constexpr int marked = highlightBit | 4;
    for (const bool averageDepth : {true, false}) {
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << averageDepth << mirrored);
            meshes = {};
            Add({{100, -100, 1000}, {-100, -100, 1000}, {0, -300, 1400}}, marked);
            Add({{-100, -100, 1000}, {100, -100, 1000}, {0, 100, 600}}, 1);
            Add(TriangleAt(500, 2000), 3);
            for (const auto& mesh : meshes)
                mesh->sortFlags.averageDepth = averageDepth;
            // Mirroring reverses the points of each outline, and the shared side must still be
            // recognised.
            view.mirrorHorizontally = mirrored;
            const RecordingSink sink = Render();
            // Two sides follow their own surface directly, while the shared one waits until the
            // leaning surface has been drawn.
            EXPECT_THAT(sink.colours, ElementsAre(marked, -marked, -marked, 1, -marked, 3));
            ASSERT_THAT(sink.outlines, SizeIs(6));
            EXPECT_EQ(sink.outlines[4].front().y, 110);
            EXPECT_EQ(sink.outlines[4].back().y, 110);
        }
    }
    // A side that clipping leaves outside is not drawn.
    view.mirrorHorizontally = false;
    meshes = {};
    // The side from the last corner back to the first falls at column -50, and the cut along
    // column 0 that replaces it gets no line.
    Add({{-1500, -1000, 1000}, {-500, 0, 1000}, {-1500, 1000, 1000}}, marked);
    EXPECT_THAT(Render().colours, ElementsAre(marked, -marked, -marked));
}

TEST_F(Pipeline, AHugeVirtualWindowIsMeasuredWholeButPaintedOnlyWhereVisible)
{
    view.window = {0, 0, 100000, 100000};
    view.zoom = largestZoom;
    Add({{-50000, 25000, 1000000}});
    Add({{50000, -12500, 1000000}});
    // The points land at (10000, 30000) and (90000, 60000): 50000 / 1000000 * 16 * 50000 is 40000
    // from the middle.
    EXPECT_EQ(MeasureExtents(view, meshes), (DrawingExtents{80000, 30000, {50000, 45000}}));

    RecordingCanvas canvas;
    // The second marker's centre is two pixels left of the visible area, but its arms reach in, so
    // its two lines are painted. The first marker is skipped.
    RenderIntoCanvas(view, meshes, canvas, {}, {90002, 59000, 91000, 61000});
    EXPECT_EQ(canvas.strokes, "line0 line0 ");
}

TEST_F(Pipeline, ExtremeViewsAndScenesStayInsideTheWindow)
{
    constexpr Coordinate far = INT32_MAX;
    Add({{-far, -far, far}, {far, -far, -far}, {far, far, far}});
    Add({{-far, -far, -far}, {far, far, far}});
    Add(TriangleAt(1000, far));
    std::size_t drawn = 0;
    for (const int side : {0, 1, 200, far}) {
        for (const int zoom : {-far, -1, 0, far}) {
            for (const Coordinate eye : {-far, 0, far}) {
                // With the eye and the scene at opposite ends of the range, differences exceed 32
                // bits even before the turn mixes the axes.
                view = {.eye = {eye, eye, eye},
                        .pan = 45 * ratioOne,
                        .tilt = -35 * ratioOne,
                        .zoom = zoom,
                        .limitZoom = false,
                        .lighting = {},
                        .window = {0, 0, side, side},
                        .offset = {-side / 2, 0},
                        .hither = 0,
                        .yon = far};
                for (const auto& outline : Render().outlines) {
                    ++drawn;
                    for (const Pixel pixel : outline)
                        ASSERT_TRUE(std::min(pixel.x, pixel.y) >= 0 && std::max(pixel.x, pixel.y) <= side);
                }
            }
        }
    }
    // Without this the test would also pass if nothing were ever drawn.
    EXPECT_GT(drawn, 10U);
}

TEST_F(Pipeline, PicksTheNearestSurfaceAndOfEqualsTheLastDrawn)
{
    RenderMesh& wall = Add(TriangleAt(1000, 500));
    AddShape(wall, TriangleAt(1000));
    Add(TriangleAt(2000, 2000));
    // This line is nearer than the surfaces and passes through the picked pixel, but only surfaces
    // can be picked.
    Add({{-500, 0, 500}, {500, 0, 500}});

    const auto door = PickAt(view, meshes, {100, 100});
    ASSERT_TRUE(door);
    EXPECT_EQ(std::pair(door->mesh, door->index), std::pair(&wall, 1));
    EXPECT_THAT(door->outline, SizeIs(3));
    // Row 140 is below the smaller triangle, which ends at row 110, but inside the larger one,
    // which reaches row 150.
    EXPECT_EQ(PickAt(view, meshes, {100, 140}).value().index, 0);
    EXPECT_FALSE(PickAt(view, meshes, {5, 5}));
}

TEST_F(Pipeline, PaintsEachKindOfPolygonInItsOwnWay)
{
    // The light comes along y and the triangles face along z, so only the ambient part
    // contributes.
    view.lighting = {.light = {0, 1000, 0}, .directional = true, .ambient = 85};
    const std::vector<RenderPoint> marker{{0, 0, 1000}};
    const std::vector<RenderPoint> line{{0, 0, 1000}, {100, 0, 1000}};
    const DrawStyle wireframe{.wireframe = true};
    const struct {
        std::vector<RenderPoint> points;
        ColourWord colour;
        DrawStyle style;
        const char* strokes;
    } cases[] = {
        {marker, 5, {}, "line5 line5 "},
        {marker, 5, {.markerStyle = MarkerStyle::Square}, "solid5 "},
        {line, 4, wireframe, "line4 "},
        {TriangleAt(1000), 0x24B9, {}, "grey173 "},
        {TriangleAt(1000), 0x3007, {}, "hatch7 "},
        {TriangleAt(1000), 0xA4B9, {}, "solid15 line0 line0 line0 "},
        {TriangleAt(1000), 0xA4B9, wireframe, "line9 line9 line9 "},
    };
    // The grey of 173 is the 0xAD that the shading test expects for 0x24B9 without light. Adding
    // 0x8000 highlights the triangle, which brings a solid fill with three sides, or just the
    // sides in wireframe.
    for (const auto& test : cases) {
        meshes = {};
        Add(test.points, test.colour);
        RecordingCanvas canvas;
        RenderIntoCanvas(view, meshes, canvas, test.style, view.window);
        EXPECT_EQ(canvas.strokes, test.strokes);
    }
}

TEST(Shading, FollowsTheSurfaceTypeAndTheDisplay)
{
    const struct {
        int bitsPerPixel;
        ColourWord colour;
        int light;
        ColourWord shaded;
    } cases[] = {{4, 0x0105, 0, 0x0005},  {4, 0x001F, 0, 0x000F},   {4, 0x1FFF, 128, 0x100D}, {4, 0x24B9, 64, 0x2006},
                 {24, 0x24B9, 0, 0x20AD}, {8, 0x24FF, 128, 0x20FF}, {1, 0x0372, 0, 0x0037},   {32, 0x91F0, 0, 0x91F0}};
    for (const auto& test : cases) {
        // The light value is passed in directly, so the light's position plays no part.
        const Lighting lighting{.light = {}, .ambient = 85, .colourCapacity = ColourCapacityOfDepth(test.bitsPerPixel)};
        EXPECT_EQ(ShadeSurfaceColour(test.colour, test.light, lighting), test.shaded) << std::hex << test.colour;
    }
}

TEST(Shading, TheLightIsTheCosineAtAnyDistance)
{
    const FixedVector up{0, fixedOne, 0};
    for (const Coordinate size : {1, 1000, 400000000}) {
        // The light lies along a 3-4-5 triangle, so its cosine with the normal is 4 / 5, whether
        // it is 5 units away or two thousand million.
        EXPECT_NEAR(PolygonLight(up, {}, {.light = {3 * size, 4 * size, 0}}), 0.8 * 128, 2) << size;
        // A light straight behind the surface gives a negative value, which is not cut off at
        // zero.
        EXPECT_NEAR(PolygonLight(up, {0, size, 0}, {}), -128, 2) << size;
    }
    // With the light on the surface point itself there is no direction, and the result is the full
    // 127.
    EXPECT_EQ(PolygonLight(up, {}, {}), 127);
}

} // namespace
} // namespace quintor
