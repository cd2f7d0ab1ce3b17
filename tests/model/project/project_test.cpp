/*
 * Checks what a project does as a whole: exchanging cameras, choosing the active transform, and
 * judging its photographs and points. The statistics both report and act: several of them demote
 * what reaches a threshold, so a later call sees the statuses that an earlier one left, and the
 * tests reset them where that matters. For the tests on blocks of photographs,
 * ClassifyByUsablePoints turns a list of point groups into a project and returns the outcome as
 * letters and numbers.
 */
#include "model/cameras/camera.h"
#include "model/cameras/camera_types.h"
#include "model/files/project_file.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/open_project.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace quintor {
namespace {

using testing::ElementsAre;

/// Adds points that are marked on the first `rays` photographs.
void AddPoints(const OpenProject& open, int count, int rays)
{
    // The number of rays must not exceed the number of photographs, since it runs over their
    // indices.
    for (int i = 0; i < count; ++i) {
        const auto point = open.manager.NewObjectPoint();
        point->SetStatus(AuditStatus::Good);
        for (int photo = 0; photo < rays; ++photo)
            open.Mark(photo, point);
    }
}

TEST(Project, ACameraIsReplacedEverywhereAndOnlyAnUnusedOneRemoved)
{
    const OpenProject open({.photos = 2, .points = 1, .camera = {.fiducials = true}});
    Project& project = *open.project;
    const auto original = project.GetDefaultCamera();
    const auto spare = MakeBuiltInCamera(CameraType::FrameEdgeFiducials35mm);
    const auto replacement = MakeBuiltInCamera(CameraType::FrameEdgeFiducials35mm);
    EXPECT_TRUE(project.AddCamera(spare));
    EXPECT_FALSE(project.AddCamera(spare));
    open.Photo(1).GetCameraStation()->SetCamera(spare);
    open.Photo(1).SetCamera(spare);
    // Each photograph uses one of the two cameras, so neither may go.
    EXPECT_FALSE(project.RemoveCamera(*spare) || project.RemoveCamera(*original));

    EXPECT_TRUE(project.ReplaceProjectCamera(*original, replacement));
    // The replacement takes the original's place in the list instead of joining at the end.
    EXPECT_THAT(project.GetCameras(), ElementsAre(replacement, spare));
    EXPECT_EQ(project.GetDefaultCamera(), replacement);
    EXPECT_EQ(open.Photo(0).GetCameraStation()->GetCamera(), replacement);
    // This fiducial belongs to the replacement, so the mark set for the old camera must have been
    // handed over to it.
    EXPECT_TRUE(open.Photo(0).HasFiducialMark(*replacement->GetFiducials()[3]));

    project.UseSingleCamera(spare);
    EXPECT_THAT(project.GetCameras(), ElementsAre(spare));
    EXPECT_EQ(project.GetStationsUsingCamera(*spare).size(), 2U);
    // The second photograph used the spare already, and giving it the same camera again must not
    // add an entry.
    EXPECT_EQ(spare->GetUsers().size(), 2U);
}

TEST(Project, ReplacingACameraByAnotherOfTheProjectListsItOnceAndTheFileOpens)
{
    const TemporaryFolder folder;
    OpenProject open({.photos = 2, .points = 2});
    Project& project = *open.project;
    const auto original = project.GetDefaultCamera();
    const auto spare = MakeBuiltInCamera(CameraType::Digital);
    project.AddCamera(spare);
    open.Photo(1).SetCamera(spare);

    // Old and new are the same object here; taking the old one out after the exchange would lose
    // the camera altogether.
    EXPECT_TRUE(project.ReplaceProjectCamera(*spare, spare));
    EXPECT_THAT(project.GetCameras(), ElementsAre(original, spare));
    EXPECT_TRUE(project.ReplaceProjectCamera(*original, spare));
    // The spare was listed before the exchange, so merely putting it in the original's place would
    // list it twice.
    EXPECT_THAT(project.GetCameras(), ElementsAre(spare));
    EXPECT_EQ(project.GetDefaultCamera(), spare);
    EXPECT_EQ(spare->GetUsers().size(), 2U);
    EXPECT_EQ(project.GetStationsUsingCamera(*spare).size(), 2U);

    open.agent.ClearChanges();
    WriteProjectFile(project, folder / "one camera.qnp");
    EXPECT_EQ(Describe(*ReadProjectFile(folder / "one camera.qnp")), Describe(project));
}

TEST(Project, AnotherCameraMovesThePointsAsAChangeOfInteriorOrientationDoes)
{
    const std::pair<const char*, std::function<void(Project&, std::shared_ptr<Camera>)>> operations[] = {
        {"single camera", [](Project& project, auto camera) { project.UseSingleCamera(std::move(camera)); }},
        {"replacement",
         [](Project& project, auto camera) {
             EXPECT_TRUE(project.ReplaceProjectCamera(*project.GetDefaultCamera(), std::move(camera)));
         }},
    };
    for (const auto& [name, giveCamera] : operations) {
        const OpenProject open({.photos = 3, .points = 4, .camera = {.focalLength = 40.0}});
        Project& project = *open.project;
        const auto shorter = std::make_shared<Camera>();
        shorter->CopyCamera(*project.GetDefaultCamera());
        // With 35 instead of 40 mm the same marks give rays at other angles, so the points have to
        // move.
        shorter->SetFocalLength(RandomVariable(35.0), CameraUnit::Millimetres);

        // As a viewer does, each point is read again when it says that its approximation has gone.
        std::map<const ObjectPoint*, Point3DDouble> seen;
        // The cast to a reference throws if the sender is not an ObjectPoint, but the viewer
        // registers with points alone. A later notice overwrites an earlier one, so the map ends
        // with the last reading of each point.
        RegisteredObject viewer([&](Observable& sender, const RegisteredChange*) {
            const auto& point = dynamic_cast<const ObjectPoint&>(sender);
            seen[&point] = point.GetApproximation().value().values();
        });
        std::map<const ObjectPoint*, Point3DDouble> before;
        for (const auto& point : project.GetObjectPointCollection()) {
            before[point.get()] = point->GetApproximation().value().values();
            viewer.RegisterWith(*point);
        }

        giveCamera(project, shorter);
        // The map is keyed by point, so four entries mean that all four points gave notice,
        // however often each did.
        ASSERT_EQ(seen.size(), 4U) << name;
        for (const auto& point : project.GetObjectPointCollection()) {
            // Computed afresh from the present cameras, as the measure for both the stored
            // approximation and what the viewer read. A last notice sent while some photographs
            // still had the old camera would leave the viewer with a different position.
            const Point3DDouble now = point->ComputeRayIntersection().value().position;
            EXPECT_GT(Distance(now, before[point.get()]), 1e-3) << name;
            EXPECT_LT(Distance(point->GetApproximation().value().values(), now), 1e-12) << name;
            EXPECT_LT(Distance(seen[point.get()], now), 1e-12) << name;
        }
    }
}

TEST(Project, TheAxesTransformSaysWhichTransformIsActive)
{
    Project project;
    const auto axes = std::make_shared<Affine>();
    const auto threePoint = std::make_shared<Affine3Point>();
    threePoint->SetType(TransformType::ThreePoint);
    project.SetThreePointTransform(threePoint);
    // As long as no axes transform is set, the three-point transform is active by itself.
    EXPECT_EQ(project.GetActiveTransform(), threePoint);

    project.SetAxesTransform(axes);
    const std::pair<TransformType, std::shared_ptr<BasicAffine>> cases[] = {
        {TransformType::None, nullptr}, {TransformType::ScaleOnly, axes}, {TransformType::ThreePoint, threePoint}};
    for (const auto& [type, active] : cases) {
        // The type changes after the project has received the transform, so the answer has to
        // follow the type at the time of the call. None also switches off the three-point
        // transform, although it is still set.
        axes->SetType(type);
        EXPECT_EQ(project.GetActiveTransform(), active);
    }
}

TEST(Project, OnlyGoodPointsAndTheStationsOfGoodPhotographsCountAsProcessed)
{
    const OpenProject open({.photos = 3, .points = 3, .processed = true});
    open.Point(1)->SetStatus(AuditStatus::Weak);
    open.Photo(0).SetStatus(AuditStatus::Weak);
    // The statuses are set beforehand because they decide which points and stations this call
    // marks as processed.
    open.project->SetProcessed(true);
    // Point 1 is weak, so two fixed points remain and one that can still be located.
    EXPECT_THAT(open.project->CountFixedAndLocatablePoints(), testing::FieldsAre(2, 1));
    EXPECT_FALSE(open.Photo(0).GetCameraStation()->IsProcessed());
    EXPECT_TRUE(open.Photo(1).GetCameraStation()->IsProcessed());
}

TEST(Statistics, AnEmptyProjectHasNothingToReport)
{
    Project project;
    EXPECT_EQ(project.ClassifyPhotosByPoints(4, 5).statistic, (Statistic{0, 0, 0}));
    EXPECT_EQ(project.GetProcessedPointsPerPhotoStats(), (Statistic{0, 0, 0}));
    for (const Statistic& statistic :
         {project.ClassifyPhotosByCoverage(2, 8).statistic, project.GetAngleStats(10).statistic,
          project.GetTightnessStats(20).statistic, project.GetRaysPerPointStats(), project.GetFiducialsPerPhotoStats()})
        EXPECT_EQ(statistic, Statistic());
    EXPECT_EQ(project.GetObjectSize(), 0.0);
}

TEST(Statistics, PhotographsAtAThresholdAreDemotedButNeverPromoted)
{
    const OpenProject open({.photos = 4, .points = 0});
    AddPoints(open, 4, 4);
    AddPoints(open, 1, 3);
    AddPoints(open, 1, 1);
    open.Photo(2).SetStatus(AuditStatus::Unused);

    // The photographs show 6, 5, 5 and 4 points: lowest 4, highest 6, average 20 / 4 = 5. At the
    // thresholds 4 and 5 the second becomes weak and the fourth unused. The third also shows 5,
    // but it was unused before, and weak would be a promotion.
    EXPECT_THAT(open.project->ClassifyPhotosByPoints(4, 5), testing::FieldsAre(Statistic{4, 6, 5}, 1));
    EXPECT_EQ(open.Photo(1).GetStatus(), AuditStatus::Weak);
    EXPECT_THAT(open.project->CountByStatus().photos, testing::FieldsAre(1, 1, 2));
    // The two unused photographs become good again, while the weak one stays weak.
    open.project->ResetUnusedToGood();
    EXPECT_THAT(open.project->CountByStatus().photos, testing::FieldsAre(3, 1, 0));
}

TEST(Statistics, AveragesRoundAHalfDownAndPercentagesLoseNothing)
{
    const OpenProject open({.photos = 3, .points = 0, .camera = {.fiducials = true}});
    AddPoints(open, 1, 2);
    AddPoints(open, 1, 3);
    // The average 5 / 2 = 2.5 goes down to 2; with the next point it is 8 / 3 = 2.67 and goes up
    // to 3.
    EXPECT_EQ(open.project->GetRaysPerPointStats(), (Statistic{2, 3, 2}));
    AddPoints(open, 1, 3);
    EXPECT_EQ(open.project->GetRaysPerPointStats(), (Statistic{2, 3, 3}));

    AddPoints(open, 29, 1);
    AddPoints(open, 56, 2);
    AddPoints(open, 12, 3);
    open.Point(1)->SetStatus(AuditStatus::Weak);
    // Of the 100 points 29 have one ray and 57 have two, so counts and percentages agree. In
    // doubles, 0.29 * 100 and 0.57 * 100 fall just short of 29 and 57, and cutting them off would
    // lose one. The last number is 56 because point 1 was weak already.
    EXPECT_THAT(open.project->CountFewRayPoints(true), testing::FieldsAre(29, 29, 57, 57, 56));
    // The call above has also set the statuses, which leaves 100 - 57 - 29 = 14 good points.
    EXPECT_THAT(open.project->CountByStatus().points, testing::FieldsAre(14, 57, 29));

    open.Photo(0).RemoveFiducialMark(*open.Photo(0).GetFiducialMarks()[0]);
    // Three marks of four are 75 %, and (75 + 100 + 100) / 3 = 91.7 rounds to 92.
    EXPECT_EQ(open.project->GetFiducialsPerPhotoStats(), (Statistic{75, 100, 92}));
}

TEST(Statistics, AnglesAndMissesAtTheirThresholdMakeAPointWeak)
{
    const OpenProject open({.photos = 2, .points = 1, .noise = 100.0, .processed = true});
    Project& project = *open.project;
    const auto point = open.Point(1);
    // This point has a single ray and so no angle: it must stay out of the averages and end as
    // unused.
    AddPoints(open, 1, 1);

    const int angle = point->RayAngle();
    // One degree below the angle the point stays good, which the next call needs: there the
    // threshold equals the angle and demotes it.
    EXPECT_THAT(project.GetAngleStats(angle - 1), testing::FieldsAre(Statistic{angle, angle, angle}, 0));
    EXPECT_EQ(open.Point(2)->GetStatus(), AuditStatus::Unused);
    EXPECT_EQ(project.GetAngleStats(angle).weakCount, 1);

    // The angle has just made the point weak, and the tightness can only demote a point that is
    // good.
    project.ResetWeakToGood();
    const double percent = project.GetPointTightness(*point);
    // The miss is given as a share of the object's size: 0.05 m on 10 m would be 0.05 / 10 * 100 =
    // 0.5 %.
    EXPECT_NEAR(percent, point->GetIntersectionError() * 10.0, 1e-9) << "of an object of 10 m";
    // A threshold just above the value spares the point, so that the next call, exactly at the
    // value, still finds it good.
    EXPECT_EQ(project.GetTightnessStats(percent + 0.001).weakCount, 0);
    EXPECT_EQ(project.GetTightnessStats(percent).weakCount, 1);

    project.ResetWeakToGood();
    project.GetCameraLayout()->SetWorldObject(nullptr);
    // Without a world object the miss has nothing to be measured against, so the point gets -1 and
    // is not judged.
    EXPECT_EQ(project.GetPointTightness(*point), -1.0);
    EXPECT_EQ(project.GetTightnessStats(20).statistic, Statistic());
    EXPECT_EQ(point->GetStatus(), AuditStatus::Good);
}

/// Some points, all marked on the same photographs.
struct PointGroup {
    int count;
    // Indices from zero, whereas the numbers of the photographs found apart start at one.
    std::vector<int> photos;
    int controlPoints = 0; ///< The first of them.
    bool unused = false;   ///< As the audit makes a point whose rays miss each other.
};

/// What the classification by usable points did: the status of each of the six photographs, G, W or U, and the numbers
/// of those that it found apart from the rest. `weakPhoto` starts weak.
std::pair<std::string, std::vector<int>> ClassifyByUsablePoints(const std::vector<PointGroup>& groups, int badThreshold,
                                                                int weakPhoto = -1)
{
    int total = 0;
    for (const PointGroup& group : groups)
        total += group.count;
    const SyntheticScene made = MakeScene({.photos = 6, .points = total});
    Scene scene = made.input;
    // Holds the group of each point by the index of the point. The pointers stay valid because the
    // caller's list is not changed here.
    std::vector<const PointGroup*> groupOf;
    for (const PointGroup& group : groups) {
        for (int i = 0; i < group.count; ++i) {
            // The size of groupOf is the index of the point about to be added, so the control
            // point gets its own true position.
            if (i < group.controlPoints)
                scene.controlPoints[static_cast<int>(groupOf.size())] = made.truePoints[groupOf.size()];
            groupOf.push_back(&group);
        }
    }
    // The scene starts with marks for all its photographs; those outside the point's group are
    // taken away before the project is built.
    std::erase_if(scene.marks,
                  [&](const SceneMark& mark) { return !std::ranges::count(groupOf[mark.point]->photos, mark.photo); });

    const auto project = BuildProject(scene);
    project->ResetUnusedToGood();
    project->CountFewRayPoints(true); // Points on two photographs become weak.
    // Comes after the reset and the count of rays, so that neither can change the status given
    // here.
    for (std::size_t i = 0; i < groupOf.size(); ++i)
        if (groupOf[i]->unused)
            project->GetObjectPointCollection()[static_cast<int>(i)]->SetStatus(AuditStatus::Unused);
    if (weakPhoto >= 0)
        project->GetPhotoCollection()[weakPhoto]->SetStatus(AuditStatus::Weak);
    std::vector<int> apart = project->ClassifyPhotosByUsablePoints(badThreshold);
    std::string statuses;
    // The letters rely on the values of AuditStatus: 0 is unused, 1 weak and 2 good.
    for (const auto& photograph : project->GetPhotoCollection())
        statuses += "UWG"[static_cast<int>(photograph->GetStatus())];
    return {statuses, apart};
}

TEST(Statistics, APhotographWithTooFewUsablePointsLeavesOthersWithTooFew)
{
    // The first photograph keeps five usable points only while the fourth, which shows one of them besides, takes part.
    // The last two show nothing.
    const auto [statuses, apart] =
        ClassifyByUsablePoints({{10, {1, 2}}, {4, {0, 1, 2}}, {1, {0, 3}}, {3, {1, 2, 3}}}, 4);
    // The fourth photograph shows 1 + 3 = 4 points, too few at a threshold of 4, and drops out.
    // The point it shares with the first then has one ray left, so the first falls from 5 to 4 and
    // follows.
    EXPECT_EQ(statuses, "UGGUUU");
    // Dropping out for want of points is not the same as standing apart, so no number is reported.
    EXPECT_THAT(apart, testing::IsEmpty());
}

TEST(Statistics, AnyUsablePointTiesPhotographsAndOnlyThePlacedBlocksOrTheLargestStay)
{
    // Photographs 1 and 2 are a block, and 3 to 6 another, as a chain of pairs.
    const std::vector<PointGroup> firstSmaller{{8, {0, 1}}, {8, {2, 3}}, {8, {3, 4}}, {8, {4, 5}}};
    // Photograph 3 ties 1 and 2, which nothing else ties, into one block as large as that of 4 to 6.
    const std::vector<PointGroup> joinedByThird{{6, {0, 2}}, {6, {1, 2}}, {6, {3, 4}}, {6, {4, 5}}};
    // Three photographs, and a pair with two control points.
    const auto withPair = [](int mainControl, std::vector<PointGroup> more) {
        // These two groups go in front of those of the case. The sixth photograph shows no point
        // in these cases: it ends unused but is not listed as apart.
        more.insert(more.begin(), {{8, {0, 1, 2}, mainControl}, {8, {3, 4}, 2}});
        return more;
    };
    // Three usable control points place a block. The pair has two, so one more on both its
    // photographs places it, and the larger block without control gives way. If no block is placed
    // the larger one stays, and of two equal ones the first, as in the second case with three
    // photographs against three.
    const struct {
        const char* what;
        std::vector<PointGroup> groups;
        std::string statuses;
        std::vector<int> apart;
        // An index from zero; -1 leaves all photographs as they are.
        int weakPhoto = -1;
    } cases[] = {
        {"the larger block stays, not the first", firstSmaller, "UUGGGG", {1, 2}},
        {"a photograph joins two blocks", joinedByThird, "GGGUUU", {4, 5, 6}},
        // The tie of 3 and 4 joins the block of 1 and 3 to that of 2 and 4, whichever photograph each came through.
        {"a join reaches the root of each block", {{8, {0, 2}}, {8, {1, 3}}, {8, {2, 3}}}, "GGGGUU", {}},
        {"a single point of four rays ties all", withPair(0, {{1, {1, 2, 3, 4}}}), "GGGGGU", {}},
        {"a point unused ties nothing", withPair(0, {{5, {2, 3}, 0, true}}), "GGGUUU", {4, 5}},
        {"two control points place nothing", withPair(0, {}), "GGGUUU", {4, 5}},
        {"an unused control point places nothing", withPair(0, {{1, {3}, 1}}), "GGGUUU", {4, 5}},
        {"three control points place the pair", withPair(0, {{1, {3, 4}, 1}}), "UUUGGU", {1, 2, 3}},
        {"three in each place both", withPair(3, {{1, {3, 4}, 1}}), "GGGGGU", {}},
        // The last pass takes the weak points and photographs too.
        {"weak points of two rays tie", {{8, {0, 1, 2}}, {8, {3, 4, 5}}, {5, {2, 3}}}, "GGGGGG", {}},
        {"a weak control point places", {{8, {0, 1, 2}, 3}, {8, {3, 4, 5}, 2}, {1, {3, 4}, 1}}, "GGGGGG", {}},
        {"a weak photograph ties", {{8, {0, 1}}, {8, {3, 4, 5}}, {5, {0, 1, 2}}, {5, {2, 3, 4}}}, "GGWGGG", {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A photograph that shows points at all shows at least six in these cases, so the
        // threshold of 4 removes none of them and the ties between blocks decide.
        const auto [statuses, apart] = ClassifyByUsablePoints(c.groups, 4, c.weakPhoto);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(apart, c.apart);
    }
}

TEST(Statistics, ThePointsGiveTheObjectItsSizeWhenTheShapeIsTenTimesOff)
{
    // The points lie in the shape, a box of 10 m across; the middle 80 % of them span some 7 m.
    const Scene scene = MakeScene({.points = 30}).input;
    // The factors give shapes of 10, 2, 0.5, 50 and 200 m against a span of some 7 m. At 2 and 50
    // m the two differ by less than ten times and the shape is kept; at 0.5 and 200 m it is set
    // aside.
    const struct {
        double shapeFactor;
        bool strayPoint; ///< A control point typed 500 m off.
        bool setAside;
    } cases[] = {{1.0, false, false}, {1.0, true, false},  {0.2, false, false}, {0.05, false, true},
                 {0.05, true, true},  {5.0, false, false}, {20.0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shapeFactor << (c.strayPoint ? " with a stray point" : ""));
        Scene input = scene;
        input.size = input.size * c.shapeFactor;
        // One point of 30 falls outside the middle 80 %, so the span hardly changes. The full
        // extent would grow to some 500 m and discredit a sound shape.
        if (c.strayPoint)
            input.controlPoints[0] = {500.0, 0.0, 0.0};
        const ObjectSize measured = BuildProject(input)->MeasureObject();
        EXPECT_EQ(measured.shapeSetAside, c.setAside);
        EXPECT_NEAR(measured.size, c.setAside ? measured.ofPoints : input.size.length(), 1e-9);
    }
}

TEST(Statistics, TheModelsExtentsLeaveOutPointsWithoutAPositionAndCanBeStopped)
{
    const OpenProject open({.photos = 2, .points = 1, .processed = true});
    AddPoints(open, 1, 1);
    // The second point has one ray and no position. Counting it at a default position would
    // stretch the box, which here shrinks to the first point alone.
    const Extents extents = open.project->ComputeModelExtents();
    EXPECT_EQ(extents.GetMinCorner(), open.Point(1)->GetPosition().values());
    EXPECT_EQ(extents.GetDiagonal(), 0.0);

    // Created after the first computation, which has to run to its end. This one asks to quit as
    // soon as it is consulted, and the computation must then throw instead of returning extents of
    // a part of the points.
    ScriptedProgress progress;
    progress.quitWhen = [](const Progress&) { return true; };
    EXPECT_THROW(open.project->ComputeModelExtents(), UserTerminatedException);
    EXPECT_THAT(progress.titles, ElementsAre("Size"));
}

} // namespace
} // namespace quintor
