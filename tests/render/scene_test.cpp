/*
 * Checks how shapes and projects become lists of integer meshes, and how these lists follow a
 * change of the model. The tests build a store or a render object, change the shape, point or
 * feature behind it, and then read the mesh list again, telling points, lines and triangles apart
 * by the number of points in a mesh's first polygon. Most expected coordinates come from one rule:
 * the largest side of the model's box becomes 250000 units, and y and z change places.
 */
#include "core/errors.h"
#include "model/layout/shape_3d.h"
#include "model/plg/plg_file.h"
#include "model/project/project.h"
#include "render/scene/plg_mesh.h"
#include "render/scene/project_render_store.h"
#include "render/scene/shape_render_store.h"
#include "support/scenes/solved_model.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The meshes that are one polygon of so many points.
std::vector<RenderMesh*> MeshesOf(const RenderStore& store, std::size_t pointCount)
{
    // The pointers are borrowed from the store, so a rebuild or a removal may leave them dangling.
    // A mesh without polygons makes at() throw.
    std::vector<RenderMesh*> found;
    for (const auto& mesh : store.GetRenderList().GetMeshList()) {
        if (mesh->GetCurrentRep().polygons.at(0).points.size() == pointCount)
            found.push_back(mesh.get());
    }
    return found;
}

ColourWord ColourOf(const RenderMesh* mesh)
{
    return mesh->GetCurrentRep().polygons.at(0).colour;
}

TEST(RenderList, ScalesByTheLargestSideAndExchangesYAndZ)
{
    Extents box({0.0, 0.0, 0.0});
    RenderList list;
    // A box of a single point has no side to divide by, and the scale is then the full 250000.
    list.SetLayoutScale(box);
    EXPECT_EQ(list.GetScale(), 250000.0);
    box.AddPoint(Point3DDouble(10.0, 2.0, 4.0));
    list.SetLayoutScale(box);

    PointRenderObject marker({}, {});
    marker.BuildMesh({0.0, 100.9, 0.0});
    // The largest side is 10, so the scale is 250000 / 10 = 25000, and (1, 2, 3) goes to (25000,
    // 75000, 50000). The pose turns the marker's own y towards x, where 100.9 arrives cut to 100.
    list.AddObjectAtPose(marker, {1.0, 2.0, 3.0}, {1.0, 0.0, 0.0});
    EXPECT_EQ(marker.GetMesh()->GetMeshBoundingSphere().centre, (RenderPoint{25100, 75000, 50000}));

    list.RemoveObject(marker);
    EXPECT_TRUE(list.GetMeshList().empty());
    // The list has given up its share of the mesh, and the marker's own is left.
    EXPECT_EQ(marker.GetMesh().use_count(), 1);
}

TEST(ThreeDShapeRenderObject, MarksFlipAndSurviveAReshaping)
{
    const auto shape = ReadPlgShape("box.plg");
    ThreeDShapeRenderObject object(*shape, 1.0);
    EXPECT_EQ(object.GetMesh()->GetCurrentRep().polygons.size(), shape->GetFeatures().size());
    // Face 1 is marked and unmarked again, while -1 and 99 are no faces and change nothing. That
    // leaves 2 and 4.
    for (const int face : {1, 4, 1, 2, -1, 99})
        object.TogglePolygonMark(face);

    const Coordinate radius = object.GetMesh()->GetMeshBoundingSphere().radius;
    shape->Scale({2.0, 2.0, 2.0});
    object.SetShape(*shape);
    // The shape has doubled and its vertices double once more, hence four times the radius, give
    // or take the rounding to whole units.
    object.ScaleVertices(2.0);
    EXPECT_NEAR(object.GetMesh()->GetMeshBoundingSphere().radius, 4 * radius, 4);
    EXPECT_THAT(object.GetMarkedPolygons(), ElementsAre(2, 4));
    EXPECT_FALSE(object.IsSelected());

    // Highlighting twice does not bring back the marks on 2 and 4: it ends with none.
    object.ToggleHighlight();
    object.ToggleHighlight();
    EXPECT_THAT(object.GetMarkedPolygons(), IsEmpty());

    const auto house = ReadPlgShape("house.plg");
    object.SetShape(*house);
    EXPECT_EQ(object.GetMesh()->GetCurrentRep().polygons.size(), house->GetFeatures().size());
}

TEST(ThreeDShapeRenderObject, LeavesOutPointsThatTheShapeDoesNotHold)
{
    ThreeDShape shape("drawn by hand");
    const auto line = std::make_shared<GeomLine>();
    line->AddPoint(Point3DDouble(0.0, 0.0, 0.0));
    line->AddPoint(Point3DDouble(5.0, 0.0, 0.0));
    shape.AddLine(line);
    shape.CreateMissingPointFeatures();
    // The line now ends in a point that the shape does not list, so there is no vertex index for
    // it. The line's polygon keeps index 0 alone, and the two point features make up the three
    // polygons.
    line->ReplacePoint(1, std::make_shared<ShapePoint>());

    const ThreeDShapeRenderObject object(shape, 1.0);
    const auto& polygons = object.GetMesh()->GetCurrentRep().polygons;
    ASSERT_EQ(polygons.size(), 3U);
    EXPECT_THAT(polygons[0].points, ElementsAre(0));
}

TEST(ShapeRenderStore, ShowsWhatIsAskedForAndColoursPointsByState)
{
    const auto shape = ReadPlgShape("box.plg");
    shape->AddLine(std::make_shared<GeomLine>());
    ShapeRenderStore store(shape);
    EXPECT_EQ(store.GetRenderList().GetMeshList().size(), shape->GetPoints().size() + shape->GetFeatures().size());

    store.SetShowFeatures(false);
    store.Rebuild();
    const std::vector<RenderMesh*> markers = MeshesOf(store, 1);
    ASSERT_EQ(store.GetRenderList().GetMeshList().size(), shape->GetPoints().size());
    const GeomPoint& point = *shape->GetPointFeatures().back();
    // The first marker in the list is read while the state is set on the last point feature, so
    // the test relies on the list holding the points in reverse.
    std::vector<ColourWord> colours{ColourOf(markers.front())};
    // The first pair gives the list its type, which the braces after it take over.
    for (const auto& [state, set] : {std::pair(PointState::Selected, true),
                                     {PointState::Reference, true},
                                     {PointState::Selected, false},
                                     {PointState::Reference, false}}) {
        store.SetPointState(point, state, set);
        colours.push_back(ColourOf(markers.front()));
    }
    // Selecting turns 5 into 7. Reference gives 1 and outranks the selection, so dropping the
    // selection shows no change. With neither state left the colour is 0, not the 5 of the
    // beginning.
    EXPECT_THAT(colours, ElementsAre(5, 7, 1, 1, 0));
}

TEST(PlgMesh, LoadsAllRepresentationsAndSavesWhatItCanLoad)
{
    const std::string triangle = " 3 1\n0 0 0\n9 0 0\n0 9.7 0\n0x11F0 3 0 1 2\n";
    const std::string text = "#MULTI\nhouse_200" + triangle + "#MULTI\nhouse_20" + triangle;
    PlgParser parser(text);
    const auto mesh = LoadAllPlgRepresentations(parser);
    ASSERT_EQ(mesh->GetReps().size(), 2U);
    // The number behind the name's underscore becomes the minimum size, and the larger one stands
    // in front.
    EXPECT_EQ(mesh->GetReps().front().minimumSize, 200);
    // The first call has used up the text.
    EXPECT_EQ(LoadPlg(parser), nullptr);

    mesh->HighlightMesh();
    mesh->SetPlacement({.translation = {1, 0, 0}});
    // The placement is added to the vertices, so 0 and 9 become 1 and 10 in x. The 9.7 was cut to
    // 9 on loading, and the highlight does not reach the saved colour.
    EXPECT_EQ(SavePlg(*mesh), "SAVED 3 1\n1 0 0\n10 0 0\n1 9 0\n0x11F0 3 0 1 2\n");
}

class ProjectStore : public testing::Test {
protected:
    ProjectStore() { project->GetFeatureCollection().Append(surface); }

    // The order of these members matters: the collection belongs to the project, and the surface
    // takes its corners from the collection. The constructor's body appends the surface last,
    // behind the cube's 12 lines.
    std::shared_ptr<Project> project = MakeCube(10.0);
    ObjectPointCollection& points = project->GetObjectPointCollection();
    std::shared_ptr<Feature> surface = std::make_shared<SurfaceElement>(points[0], points[1], points[4]);
};

TEST_F(ProjectStore, SurfacesAreOffAtFirstAndEachKindHasItsSwitch)
{
    ProjectRenderStore store(project);
    EXPECT_EQ(store.GetRenderList().GetMeshList().size(), 8U + 12U);
    EXPECT_EQ(ColourOf(MeshesOf(store, 2).at(0)), 4);

    store.SetShowPoints(false);
    store.SetShowLines(false);
    store.SetShowSurfaces(true);
    store.Rebuild();
    EXPECT_FALSE(store.AddFeature(project->GetFeatureCollection()[0]));
    // The rebuild has already shown this surface. Adding it again succeeds but must not leave a
    // second mesh.
    EXPECT_TRUE(store.AddFeature(surface));
    ASSERT_EQ(store.GetRenderList().GetMeshList().size(), 1U);
    EXPECT_EQ(ColourOf(MeshesOf(store, 3).at(0)), 0x24B9);
}

TEST_F(ProjectStore, APointTakesItsFeaturesAlongAndOutAndBackIn)
{
    ProjectRenderStore store(project);
    MovePoint(*points[0], {-15.0, 0.0, 0.0});
    EXPECT_TRUE(store.UpdatePoint(points[0]));
    // The store keeps the centre (5, 5, 5) and the scale 25000 that it was built with, though the
    // model has grown: (-15 - 5) * 25000 = -500000 and (0 - 5) * 25000 = -125000.
    EXPECT_EQ(store.GetRenderList().GetMeshList().FindMeshAt({-500000, -125000, -125000}), MeshesOf(store, 1).back());
    // Tests a spot slightly inwards from the corner, as the end of a line lies on the very edge of
    // the smallest sphere around it.
    const auto reachesIt = [](RenderMesh* line) { return line->SphereContains({-499990, -124998, -124998}); };
    EXPECT_EQ(std::ranges::count_if(MeshesOf(store, 2), reachesIt), 3);

    points[0]->ClearApproximation();
    EXPECT_TRUE(store.UpdatePoint(points[0]));
    // A point without a position takes its three lines out with it. A second update finds nothing
    // to do and says so.
    EXPECT_EQ(store.GetRenderList().GetMeshList().size(), 7U + 9U);
    EXPECT_FALSE(store.UpdatePoint(points[0]));

    points[0]->SetProcessed(true);
    EXPECT_TRUE(store.UpdatePoint(points[0]));
    EXPECT_EQ(store.GetRenderList().GetMeshList().size(), 8U + 12U);
}

TEST_F(ProjectStore, AFeatureThatGainsAPositionGainsAVertex)
{
    const auto growing = std::make_shared<SurfaceElement>();
    growing->AppendElement(points[0]);
    growing->AppendElement(points[1]);
    ObjectPointFeatureRO object(growing, {}, SceneColours::FromSettings());
    // The object was built with two corners, so the update has to add a vertex and not just move
    // those it has.
    growing->AppendElement(points[2]);
    EXPECT_TRUE(object.UpdateFromModel());
    EXPECT_EQ(object.GetMesh()->GetCurrentRep().vertices.size(), 3U);
    EXPECT_EQ(ColourOf(object.GetMesh().get()), 0x24B9);
}

TEST_F(ProjectStore, AStoppedBuildKeepsWhatWasAdded)
{
    // The store has to be built before the progress script exists, or the titles would list that
    // build too.
    ProjectRenderStore store(project);
    ScriptedProgress progress;
    progress.quitWhen = [](const Progress& task) { return task.GetTitle() == "Features"; };
    EXPECT_THROW(store.Rebuild(), UserTerminatedException);
    EXPECT_THAT(progress.titles, ElementsAre("Build 3D Viewer", "Size", "Points", "Features"));
    // The request to quit takes effect after the first feature is in, and the eight points stay.
    EXPECT_EQ(store.GetRenderList().GetMeshList().size(), 8U + 1U);
}

} // namespace
} // namespace quintor
