/*
 * Drives the point manager through merges, splits, lines, surfaces and removals on a project of
 * three photographs, and compares the features and photograph lists that remain. Several tests
 * clear the recorded changes before the step they examine, so that the undo list or the modified
 * flag reflects that step alone. Point ids and photograph numbers start at one, but the photo
 * arguments of the fixture are indices from zero.
 */
#include "model/layout/camera_layout.h"
#include "model/layout/shape_geometry.h"
#include "model/open_project.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

#include <array>

namespace quintor {
namespace {

using testing::ElementsAre;

class Referencing : public testing::Test, protected OpenProject {
protected:
    Referencing() : OpenProject({.photos = 3, .points = 0}) {}

    /// A new point with a mark on each of these photographs.
    std::shared_ptr<ObjectPoint> PointOn(std::initializer_list<int> photos) const
    {
        std::shared_ptr<ObjectPoint> point;
        // The first mark is made without a point and brings a new one, which the following marks
        // then share. An empty list would return null.
        for (const int photo : photos)
            point = Mark(photo, point)->GetObjectPoint();
        return point;
    }

    void Join(int from, int to) const { manager.AddFeature(std::make_shared<Line>(Point(from), Point(to))); }
    // The point must exist and have a mark on that photograph, as both results are dereferenced
    // unchecked.
    MarkedPoint& MarkOf(int id, int photo) const { return *Point(id)->GetMarkedPointOnPhoto(Photo(photo)); }

    ScriptedMessages messages;
};

TEST_F(Referencing, AMergeMovesMarksAndFeaturesAndDropsThoseThatWouldRepeat)
{
    const auto a = PointOn({0});
    const auto b = PointOn({1, 2});
    PointOn({0, 1});
    PointOn({0});
    Join(1, 3);
    Join(3, 2);
    Join(4, 1);

    EXPECT_TRUE(manager.ReferencePoints(*a, *b));
    EXPECT_EQ(Point(1), nullptr);
    EXPECT_EQ(ObjectPoint::FormatPhotoList(b->GetPhotos()), "2,3,1");
    EXPECT_EQ(FeatureList(*project), "3-2 4-2");
    // Id 1 is free again but is not given out a second time.
    EXPECT_EQ(manager.NewObjectPoint()->GetId(), 5);
}

TEST_F(Referencing, ControlPassesToThePointThatStaysButNotWhenTheMergeIsRefused)
{
    const auto definition = std::make_shared<GeomPoint>(Point3DDouble(1, 2, 3));
    const auto control = PointOn({0, 2});
    const auto neighbour = PointOn({1, 2});
    const auto otherControl = PointOn({1});
    const auto plain = PointOn({1});
    control->SetControl(true, definition);
    otherControl->SetControl(true, std::make_shared<GeomPoint>(Point3DDouble()));
    manager.ClearChanges();

    // The first pair shares the photograph with index 2. The second pair shares none, but both are
    // control points, and a point can take over only one definition.
    EXPECT_FALSE(manager.ReferencePoints(*control, *neighbour));
    EXPECT_FALSE(manager.ReferencePoints(*control, *otherControl));
    EXPECT_THAT(messages.ids, ElementsAre(332, 569));
    EXPECT_EQ(messages.texts[0], "Points 1 and 2 cannot be referenced\nbecause they both appear on photograph 3.");
    EXPECT_TRUE(agent.HasNoChanges());

    EXPECT_TRUE(manager.ReferencePoints(*control, *plain));
    EXPECT_EQ(plain->GetControlPoint(), definition);
    EXPECT_EQ(plain->GetApproximation().value().values(), Point3DDouble(1, 2, 3));
    agent.UndoChanges();
    // The point is back to a single ray, so a position could only be a leftover of the merge.
    EXPECT_FALSE(plain->GetApproximation()) << "the control position must not linger";
}

TEST_F(Referencing, UnreferencingRemovesOnlyTheFeaturesThatNoOtherPhotographShows)
{
    PointOn({0, 1});
    PointOn({0, 1});
    PointOn({0, 2});
    PointOn({1});
    Join(1, 2);
    Join(1, 3);
    Join(1, 4);

    manager.UnreferenceMark(MarkOf(4, 1));
    EXPECT_EQ(manager.CountObjectPoints(), 4);
    EXPECT_EQ(manager.FindFeatureBrokenByUnreference(MarkOf(1, 0)), project->GetFeatureCollection()[1]);
    manager.UnreferenceMark(MarkOf(1, 0));
    EXPECT_EQ(FeatureList(*project), "1-2 1-4");
    EXPECT_EQ(ObjectPoint::FormatPhotoList(Point(5)->GetPhotos()), "1");
}

TEST_F(Referencing, AChainOfLinesRepeatsNoLineAndForgetsAnUndoneMark)
{
    const std::array marks{Mark(0), Mark(0), Mark(0)};
    for (const int click : {0, 1, 1, 2, 1})
        manager.AddLineMark(*marks[click]);
    EXPECT_EQ(FeatureList(*project), "1-2 2-3");

    manager.ClearChanges();
    manager.AddLineMark(*Mark(0));
    agent.UndoChanges();
    // Had the chain kept the undone mark as its end, this click would draw a line from it to point
    // 1.
    manager.AddLineMark(*marks[0]);
    EXPECT_EQ(FeatureList(*project), "1-2 2-3");
}

TEST_F(Referencing, ANewSurfaceFacesThePhotographItIsDrawnOn)
{
    for (const Point2DDouble& pixel : {Point2DDouble(0, 0), Point2DDouble(100, 0), Point2DDouble(0, 100)})
        manager.AddMark(Photo(0), pixel);
    const auto surface = std::make_shared<SurfaceElement>(project->GetObjectPointCollection().Elements(), Photo(0));
    EXPECT_TRUE(manager.AddFeature(surface));
    EXPECT_FALSE(manager.AddFeature(std::make_shared<SurfaceElement>(Point(3), Point(1), Point(2))));
    // The points were given as 1, 2, 3; the surface has turned their order to face the photograph.
    // The refused one has the same corners in the opposite sense.
    EXPECT_EQ(FeatureList(*project), "1-3-2");
    EXPECT_EQ(surface->IsFacingPhoto(Photo(0)), true);
    EXPECT_EQ(surface->IsFacingPhoto(Photo(1)), std::nullopt);
}

TEST_F(Referencing, ARemovedPhotographTakesWhatOnlyItShowedAndCannotBeUndone)
{
    PointOn({0, 1});
    PointOn({0, 1});
    PointOn({1});
    Join(1, 2);
    Join(2, 3);
    // A weak pointer, so that the test itself does not keep the photograph alive. Its expiry shows
    // that no undo step holds it either.
    const std::weak_ptr<Photograph> removed = project->GetPhotoCollection()[1];
    const auto station = Photo(1).GetCameraStation();
    agent.ClearModified();

    EXPECT_TRUE(manager.RemovePhotograph(Photo(1)));
    EXPECT_TRUE(removed.expired());
    EXPECT_TRUE(agent.HasNoChanges() && agent.IsModified());
    EXPECT_EQ(FeatureList(*project), "1-2");
    EXPECT_EQ(manager.CountObjectPoints(), 2);
    EXPECT_EQ(project->GetCameraLayout()->GetStation(1), station);

    project->GetPhotoCollection().AddPhotograph(std::make_shared<Photograph>("next.jpg"));
    // Only two photographs are left, yet the new one gets 4 and not a number that was in use.
    EXPECT_EQ(project->GetPhotoCollection().FindPhotographByPath("next.jpg")->GetNumber(), 4);
}

TEST_F(Referencing, APointThatDefinesTheScaleKeepsItsLastMarkAndPhotograph)
{
    PointOn({0, 1})->UpdateTransformUseCount(true);
    PointOn({0});
    Join(1, 2);
    EXPECT_TRUE(manager.RemoveMark(MarkOf(1, 1)));
    // Removing the first mark was allowed and left changes behind, which would hide whether the
    // refusals below leave none.
    agent.ClearChanges();
    agent.ClearModified();
    const std::string before = Describe(*project);

    EXPECT_FALSE(manager.RemoveMark(MarkOf(1, 0)));
    EXPECT_FALSE(manager.RemovePhotograph(Photo(0)));
    EXPECT_THAT(messages.TakeIds(), ElementsAre(356, 356));
    EXPECT_EQ(Describe(*project), before);
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_FALSE(agent.IsModified());
}

} // namespace
} // namespace quintor
