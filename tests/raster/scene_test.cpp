/*
 * Checks the tree of segments, the meshes attached to it and the searches through a mesh list. A
 * segment's position and angles are local, and the tests call UpdateSegment before reading world
 * positions that depend on them. Meshes are held by shared pointers and may outlive their segment,
 * whereas a segment belongs to its parent until it is detached.
 */
#include "meshes.h"
#include "raster/scene/render_mesh_list.h"
#include "raster/scene/render_segment.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

TEST(RenderSegment, KeepsItsPlaceInTheWorldWhenItChangesParents)
{
    RenderSegment root;
    RenderSegment& parent = root.NewSegment();
    RenderSegment& child = root.NewSegment();
    parent.SetSegmentPosition({5, 0, 0});
    child.SetSegmentPosition({4, 0, 0});
    child.MoveSegment({6, 0, 0});
    child.name = "roof";
    root.UpdateSegment();

    // Ownership passes from the root to the parent, so the child reference stays valid. The
    // child's world position is 4 + 6 = 10, which leaves 5 relative to the parent at 5.
    parent.AttachSegment(child.DetachSegment());
    EXPECT_EQ(child.GetLocalMatrix().translation, (RenderPoint{5, 0, 0}));
    EXPECT_EQ(child.GetWorldMatrix().translation, (RenderPoint{10, 0, 0}));
    EXPECT_EQ(root.FindSegment("ROOF"), &child);
    EXPECT_EQ(root.FindSegment(""), nullptr);

    parent.SetSegmentAngles({0, 0, quarterTurn});
    root.UpdateSegment();
    // Keeping the returned pointer keeps the child alive for the checks below. The parent's
    // quarter turn has taken its offset from (5, 0, 0) to (0, 5, 0), which gives (5, 5, 0) in the
    // world.
    const auto detached = child.DetachSegment();
    detached->UpdateSegment();
    EXPECT_EQ(child.GetWorldMatrix().translation, (RenderPoint{5, 5, 0}));
    EXPECT_TRUE(parent.GetChildren().empty());
    EXPECT_EQ(root.DetachSegment(), nullptr);
}

TEST(RenderSegment, EverySegmentStaysRigidThroughManyTurns)
{
    RenderSegment root;
    for (int count = 0; count < 6; ++count) {
        RenderSegment& segment = root.NewSegment();
        // 3000 turns of 7.2 degrees make 60 full circles, enough for rounding errors to add up if
        // the axes were not kept at unit length.
        for (int turn = 0; turn < 3000; ++turn)
            segment.RotateSegmentAngles({0, 0, ToFixedAngle(7.2)});
        EXPECT_NEAR(Length(Widened(segment.GetLocalMatrix().Row(0))), fixedOne, 0.001 * fixedOne) << count;
    }
}

TEST(RenderMesh, SphereFollowsVerticesAndSegmentAndOutlivesTheSegment)
{
    const auto mesh = MeshOf({{0, 0, 0}, {10, 0, 0}});
    {
        RenderSegment segment;
        segment.AttachMesh(mesh);
        segment.SetSegmentPosition({0, 1000, 0});
        segment.UpdateSegment();
        mesh->PlaceCurrentRep();
        // The vertex changes after the mesh was placed, so ComputeMesh must renew the sphere in
        // world coordinates: the middle of 0 and 500, raised by the segment's 1000.
        mesh->SetMeshVertex(1, {500, 0, 0});
        mesh->ComputeMesh();
    }
    EXPECT_EQ(mesh->GetMeshBoundingSphere().centre, (RenderPoint{250, 1000, 0}));
    EXPECT_EQ(mesh->GetMeshBoundingSphere().radius, 250);
    // The segment is gone by now, and the mesh must not keep a pointer to it.
    EXPECT_EQ(mesh->GetOwnerSegment(), nullptr);
}

TEST(RenderMesh, RepresentationsDescendAndANewOneGoesBeforeItsEqual)
{
    RenderMesh mesh;
    mesh.AddMeshRep(50);
    mesh.AddMeshRep(50);
    mesh.AddMeshVertex({});
    mesh.AddMeshRep(10);
    std::vector<int> sizes;
    for (const RenderMeshRep& rep : mesh.GetReps())
        sizes.push_back(rep.minimumSize);
    // The 0 belongs to the representation that a new mesh starts with. The vertex went into the
    // second 50, and finding it in front shows that the newcomer precedes its equal.
    EXPECT_THAT(sizes, ElementsAre(50, 50, 10, 0));
    EXPECT_EQ(mesh.GetReps().front().vertices.size(), 1U);

    // This moves from 10 to the representation with minimum 0 and deletes it, so a size of 9 no
    // longer finds a match.
    mesh.SelectNextRep();
    mesh.DeleteCurrentMeshRep();
    EXPECT_FALSE(mesh.SelectMeshRep(9));
    EXPECT_TRUE(mesh.SelectMeshRep(49));
    EXPECT_EQ(mesh.GetCurrentRep().minimumSize, 10);
}

TEST(RenderMesh, APolygonThatStartsOnALineGetsItsNormal)
{
    // The first three points lie on one line and give no normal, so the fourth has to be used.
    const auto mesh = MeshOf({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {50, 30, 0}});
    EXPECT_NEAR(mesh->GetCurrentRep().polygons[0].objectNormal.z, -fixedOne, 0.01 * fixedOne);
}

TEST(RenderMeshList, SearchesLookOnlyInsideTheSpheresOfSearchableMeshes)
{
    RenderMeshList list;
    const auto wide = MeshOf({{-100, 0, 0}, {100, 0, 0}});
    const auto narrow = MeshOf({{40, 0, 0}, {80, 0, 0}});
    list.AddToMeshList(wide);
    list.AddToMeshList(narrow);

    const auto nearest = list.FindNearestVertex({75, 3, 0});
    ASSERT_TRUE(nearest);
    // The vertex at 80 is 5 across and 3 down from the point, a distance of 5.83 that is reported
    // as 5.
    EXPECT_EQ(std::tuple(nearest->mesh, nearest->index, nearest->distance), std::tuple(narrow.get(), 1, 5));
    EXPECT_EQ(list.FindMeshAt({75, 0, 0}), narrow.get());
    // A vertex is only one unit away, but the point is just outside the wide mesh's sphere of
    // radius 100.
    EXPECT_FALSE(list.FindNearestVertex({101, 0, 0}));

    narrow->stateFlags.unsearchable = true;
    EXPECT_EQ(list.FindMeshAt({75, 0, 0}), wide.get());
    list.RemoveFromMeshList(*wide);
    EXPECT_EQ(list.FindMeshAt({75, 0, 0}), nullptr);

    // The callback overrides the sphere: the second point is inside it and still misses. HitTest
    // also ignores the unsearchable flag, which only the list's searches obey.
    narrow->hitTestCallback = [](const RenderMesh&, const RenderPoint& point) { return point.y == 0; };
    EXPECT_TRUE(narrow->HitTest({75, 0, 0}));
    EXPECT_FALSE(narrow->HitTest({75, 1, 0}));
}

} // namespace
} // namespace quintor
