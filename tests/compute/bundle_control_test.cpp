/*
 * Runs the driver from start to finish on synthetic scenes and checks its outcome, the numbers of
 * the messages it shows, its passes and the project it hands to the host. Settings, counts of
 * points and scripted answers steer each run, and a callback on the progress sink can look on,
 * stop a stage or throw from inside it. The messages, stage titles and solved project gather in
 * the fixture and outlast a run. So a test takes the message numbers or clears the titles before
 * it counts again, and a failure that must leave no solved project cannot follow a success in the
 * same test.
 */
#include "bundle_control_fixture.h"

#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"
#include "support/environment.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/similarity_fit.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Not;
using enum ProcessingOutcome;

// The input project must stay as it was, so the checks come in pairs: no changes and not processed
// on the input, processed on the copy that the host received.
TEST_F(BundleControlTest, HandsOverASolvedCopyWithoutWhatCouldNotBeUsed)
{
    Scene scene = SceneOf(30, 5);
    // Point 35 gets a single ray, and photograph 4 repeats the first one's station without any
    // marks. Neither can be used, but both must still be there in the copy, unsolved.
    scene.marks.push_back({0, scene.pointCount++, {100, 100}});
    scene.photos.push_back(scene.photos.front());
    const auto project = BuildProject(scene);
    ChangeAgent agent;
    project->SetChangeAgent(&agent);
    project->GetPhotoCollection()[4]->GetCameraStation()->SetTwist(5.0);

    ASSERT_EQ(control.ProcessProject(*project), Solved);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343));
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_FALSE(project->GetProcessed());

    const Project& solved = *host.solved;
    EXPECT_TRUE(solved.GetProcessed());
    // The 30 points on four photographs and the 5 on two, but not the one with a single ray.
    EXPECT_EQ(solved.CountFixedAndLocatablePoints().fixed, 35);
    EXPECT_FALSE(solved.GetObjectPointCollection()[35]->GetApproximation());
    EXPECT_TRUE(solved.GetPhotoCollection()[3]->GetCameraStation()->IsProcessed());
    EXPECT_FALSE(solved.GetPhotoCollection()[4]->GetCameraStation()->IsProcessed());
    EXPECT_EQ(StationPositions(solved)[4], StationPositions(*project)[4]);
    // One progress value for each iteration, over both passes together.
    EXPECT_EQ(std::ssize(progress.values), control.GetPasses()[0].iterations + control.GetPasses()[1].iterations);

    // What the windows draw from the solved model falls on the marks.
    for (const auto& mark : solved.GetPhotoCollection()[2]->GetMarkedPoints()) {
        const auto projected = mark->GetObjectPoint()->ProjectOntoPhoto(*mark->GetPhotograph());
        EXPECT_LT(Distance(projected.value(), mark->GetImagePosition().values()), 2.0);
    }
}

// The stored bytes are compared, not positions within a tolerance, so any dependence on the order
// of evaluation or on state left in the driver by the first run would show. Solving the solved
// project again starts from its own result and must end at nearly the same total error.
TEST_F(BundleControlTest, TheSameInputGivesTheSameBitsAndASolvedProjectCanBeSolvedAgain)
{
    ASSERT_EQ(Process(SceneOf(30, 5)), Solved);
    const auto first = host.solved;
    const double firstError = control.GetPasses().back().totalError;
    ASSERT_EQ(Process(SceneOf(30, 5)), Solved);
    EXPECT_TRUE(StoreToBytes(*first) == StoreToBytes(*host.solved));

    ASSERT_EQ(control.ProcessProject(*first), Solved);
    EXPECT_NEAR(control.GetPasses().back().totalError, firstError, 0.05);
}

TEST_F(BundleControlTest, TheCountsOfGoodAndWeakPointsDecideThePasses)
{
    struct Case {
        int good, weak;
        std::vector<int> pointsInEachPass;
    };
    // With 14 good points there is one pass, with 15 there are two. With 16 the first pass can
    // also leave the weak points out: 16 good of 40 is 40 percent and it takes the good ones
    // alone, while 16 of 41 is about 39 percent and it takes all 41.
    for (const Case& row : {Case{14, 3, {17}}, Case{15, 3, {18, 18}}, Case{16, 24, {16, 40}}, Case{16, 25, {41, 41}}}) {
        std::vector<int> pointsInEachPass;
        // Only a probe: it returns false, so it stops nothing, and it notes the count as the stage
        // ends, once a pass. It holds this row's vector by reference, so each row must set it anew
        // before processing.
        progress.quitWhen = [&](const Progress& stage) {
            if (stage.GetTitle() == "Project Marked Points" && stage.GetPercentDone() >= 99.99)
                pointsInEachPass.push_back(stage.GetCount());
            return false;
        };
        // Without this, the titles of earlier rows would spoil the count of "Calc Stats" and could
        // satisfy the check for the second pass.
        progress.titles.clear();
        ASSERT_EQ(Process(SceneOf(row.good, row.weak)), Solved);
        EXPECT_EQ(pointsInEachPass, row.pointsInEachPass);
        EXPECT_THAT(progress.titles, Contains(row.good < 15 ? "3D Process" : "3D Process - #2"));
        EXPECT_THAT(progress.titles, Contains("Calc Stats").Times(1));
    }
}

// The camera's focal length shows whether it was calibrated: 24 good points leave it at the given
// 0.035 m even with 10 weak ones beside them, and 25 good ones move it.
TEST_F(BundleControlTest, SelfCalibrationNeedsEnoughGoodPointsAndPlacingThreeControlPoints)
{
    const auto focalLength = [&] {
        return host.solved->GetDefaultCamera()->GetFocalLength(CameraUnit::Metres).Value();
    };
    ASSERT_EQ(Process(SceneOf(24, 10)), Solved);
    const double given = focalLength();
    EXPECT_DOUBLE_EQ(given, 0.035);
    ASSERT_EQ(Process(SceneOf(25)), Solved);
    EXPECT_GT(std::abs(focalLength() - given), 1e-12);

    for (const int controlPoints : {2, 3}) {
        ASSERT_EQ(Process(MakeScene({.points = 12, .controlPoints = controlPoints}).input), Solved);
        EXPECT_EQ(host.solved->IsControlBased(), controlPoints == 3);
    }
}

TEST_F(BundleControlTest, TooFewPointsAndStationsThatCoincideFail)
{
    ExpectFailureWithoutHarm(SceneOf(2));
    ExpectFailureWithoutHarm(Scene{.size = {1, 1, 1}});

    // There are points enough here, but with all stations in one place the rays to a point have no
    // baseline between them.
    Scene scene = SceneOf(30);
    for (ScenePhoto& photo : scene.photos)
        photo.station.position = scene.photos.front().station.position;
    ExpectFailureWithoutHarm(scene);
}

TEST_F(BundleControlTest, ATotalErrorAbove5000AndTooFewIterationsFail)
{
    {
        // Deviations this small weigh the marks and stations so heavily that the first total error
        // already exceeds 5000, and the run ends after that one iteration. The inner block drops
        // these settings before the next ones are made.
        const ScopedSettings settings("[Process]\nMarkedXDev=0.00005\nMarkedYDev=0.00005\nXoDev=0.0001\n"
                                      "XcDev=0.00001\nYcDev=0.00001\nZcDev=0.00001\n");
        ExpectFailureWithoutHarm(SceneOf(30));
        ASSERT_EQ(progress.values.size(), 1u);
        EXPECT_GT(progress.values.back(), 5000.0);
    }
    // The first pass still counts as converged after its single iteration, so it is the second
    // that fails the run.
    const ScopedSettings settings("[Process]\nIterations=1\n");
    ExpectFailureWithoutHarm(SceneOf(30));
    EXPECT_THAT(control.GetPasses(),
                ElementsAre(Field(&PassSummary::converged, true), Field(&PassSummary::converged, false)));
}

TEST_F(BundleControlTest, AStopInAnyStageOfEitherPassFails)
{
    // 26 good points are enough for two passes, without which the stage titled "3D Process - #2"
    // would not come up.
    const Scene scene = SceneOf(26);
    for (const std::string stage : {"3D Process - #1", "Project Marked Points", "Build Equations", "Solve Eqns",
                                    "Point Corrections", "Calculate Errors", "3D Process - #2", "Point Stats"}) {
        SCOPED_TRACE(stage);
        progress.quitWhen = [&](const Progress& task) { return task.GetTitle() == stage; };
        ExpectFailureWithoutHarm(scene);
    }

    // The statistic between the passes has a stage of its own.
    progress.titles.clear();
    // A stage titled "Points" also runs before the first pass, so the stop waits until an
    // "Attempt" has been seen. That is why the titles are cleared first: the runs above left
    // theirs behind.
    progress.quitWhen = [&](const Progress& task) {
        return task.GetTitle() == "Points" && std::ranges::count(progress.titles, "Attempt") > 0;
    };
    ExpectFailureWithoutHarm(scene);
}

// A shape of zero size and no shape at all are separate cases, and both must fall back on the
// spread of the points. No control points fix the frame, so the stations are compared after a fit.
TEST_F(BundleControlTest, WithoutAShapeThePointsGiveTheObjectItsSize)
{
    const SyntheticScene scene =
        MakeScene({.photos = 5, .points = 30, .noise = 0.5, .positionError = 0.05, .angleError = 5.0});
    const std::vector<Point3DDouble> trueStations = StationPositions(scene.trueStations);
    Scene flat = scene.input;
    flat.size = {};
    const auto withoutShape = BuildProject(scene.input);
    withoutShape->GetCameraLayout()->SetWorldObject(nullptr);

    ASSERT_EQ(Process(scene.input), Solved);
    const double withShape = RmsDistanceAfterFit(StationPositions(*host.solved), trueStations);
    for (const auto& project : {BuildProject(flat), withoutShape}) {
        EXPECT_NEAR(project->GetObjectSize(), 10.0, 3.0);
        ASSERT_EQ(control.ProcessProject(*project), Solved);
        EXPECT_NEAR(RmsDistanceAfterFit(StationPositions(*host.solved), trueStations), withShape, 0.1 * withShape);
    }
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343, 343, 343));
}

// Three control points fix the frame and scale, so positions are compared with the truth directly,
// without a fit. A shape set aside must give the same model as no shape, to within 1e-9, while the
// report still holds the size as typed.
TEST_F(BundleControlTest, AShapeOfTheWrongSizeGivesWayToThePoints)
{
    const SyntheticScene scene = MakeScene(
        {.photos = 5, .points = 30, .controlPoints = 3, .noise = 0.5, .positionError = 0.05, .angleError = 5.0});
    ASSERT_EQ(Process(scene.input), Solved);
    const double rightShape = RmsDistance(PointPositions(*host.solved), scene.truePoints);
    Scene withoutShape = scene.input;
    withoutShape.size = {};
    ASSERT_EQ(Process(withoutShape), Solved);
    const auto expected = host.solved;
    EXPECT_NEAR(RmsDistance(PointPositions(*expected), scene.truePoints), rightShape, 0.1 * rightShape);

    // As if typed in kilometres or in millimetres.
    for (const double factor : {0.001, 1000.0}) {
        SCOPED_TRACE(factor);
        Scene typed = scene.input;
        typed.size = typed.size * factor;
        ASSERT_EQ(Process(typed), Solved);
        const ObjectSize& size = host.report->objectSize;
        EXPECT_TRUE(size.shapeSetAside);
        EXPECT_LT(Distance(size.shape, typed.size), 1e-9 * typed.size.length());
        EXPECT_NEAR(size.size, 10.0, 3.0);
        ExpectTheSameModel(*host.solved, *expected);
    }
    // Within a factor of ten the shape stands.
    Scene close = scene.input;
    // A fifth of the true size is off by a factor of five, so the size used is the length of the
    // typed shape itself.
    close.size = close.size * 0.2;
    ASSERT_EQ(Process(close), Solved);
    EXPECT_FALSE(host.report->objectSize.shapeSetAside);
    EXPECT_DOUBLE_EQ(host.report->objectSize.size, close.size.length());
}

TEST_F(BundleControlTest, RefusesADeviationThatIsNotAPositiveNumberBeforeAnyPass)
{
    const std::pair<std::string, std::string> cases[] = {{"XcDev", "0"},    {"ZcDev", "-0.7"}, {"KappaDev", "none"},
                                                         {"XoDev", "-0.3"}, {"YcoDev", "0"},   {"MarkedYDev", ""}};
    for (const auto& [key, value] : cases) {
        const ScopedSettings settings("[Process]\n" + key + "=" + value + "\n");
        const auto project = BuildProject(SceneOf(12));
        // The audit sets statuses in the project. Running it before the bytes are stored leaves
        // the comparison to show only what the refused run changed.
        ASSERT_TRUE(control.AuditProject(*project, AuditPurpose::Processing));
        const std::string before = StoreToBytes(*project);
        progress.titles.clear();
        EXPECT_EQ(control.ProcessProject(*project), Refused);
        EXPECT_THAT(messages.texts, ElementsAre("Processing is not allowed.\nThe setting " + key +
                                                " in section [Process] of qnkv.ini must be a positive number."));
        EXPECT_THAT(messages.TakeIds(), ElementsAre(712));
        EXPECT_THAT(progress.titles, Not(Contains("Attempt")));
        EXPECT_TRUE(StoreToBytes(*project) == before);
    }
    // A camera's deviation may be negative: it holds that parameter fixed.
    const ScopedSettings settings("[Process]\nFocalDev=-0.01\n");
    EXPECT_EQ(Process(SceneOf(12)), Solved);
}

TEST_F(BundleControlTest, OffersToSaveAModifiedProject)
{
    struct Case {
        Answer answer;
        bool canSave;
        int saves;
        ProcessingOutcome outcome;
    };
    host.modified = true;
    // Only Yes saves, and a save that fails cancels the run instead of solving an unsaved project.
    // The question, 341, comes before any message about the result, hence the look at the first
    // number alone.
    for (const Case& row : {Case{Answer::Cancel, true, 0, Cancelled}, Case{Answer::No, true, 0, Solved},
                            Case{Answer::Yes, true, 1, Solved}, Case{Answer::Yes, false, 1, Cancelled}}) {
        messages.answers = {row.answer};
        host.canSave = row.canSave;
        host.saves = 0;
        EXPECT_EQ(Process(SceneOf(12)), row.outcome);
        EXPECT_EQ(host.saves, row.saves);
        EXPECT_EQ(messages.TakeIds().at(0), 341);
    }
}

// The limit itself is allowed and half a metre more is not, in the negative direction too. The
// photograph has no marks, so the limit also holds for one that the adjustment would leave out.
TEST_F(BundleControlTest, RefusesAStationBeyondAMillionMetres)
{
    Scene scene = SceneOf(12);
    scene.photos.push_back(scene.photos.front());
    scene.photos.back().station.position.x() = -1'000'000.0;
    EXPECT_EQ(Process(scene), Solved);
    scene.photos.back().station.position.x() = -1'000'000.5;
    EXPECT_EQ(Process(scene), Refused);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343, 491));
}

TEST_F(BundleControlTest, TheAuditsStatusesStayOnlyWhenTheUserProceeds)
{
    const ScopedSettings settings("[Audit]\nImageCoverWeakThr=0\n");
    const auto project = BuildProject(SceneOf(12, 3));
    EXPECT_TRUE(control.AuditProject(*project, AuditPurpose::Statistics));
    EXPECT_EQ(project->CountByStatus().points.weak, 3);

    host.proceed = false;
    EXPECT_EQ(control.ProcessProject(*project), Cancelled);
    // The three weak points of the earlier audit count as good again too: declining clears the
    // statuses, and does not return to those of the audit before.
    EXPECT_EQ(project->CountByStatus().points.good, 15);
    EXPECT_THAT(messages.TakeIds(), IsEmpty());

    host.proceed = true;
    // A stop by the user needs no message; running out of memory and a failed calculation each
    // have their own.
    const std::pair<std::function<void()>, std::vector<int>> failures[] = {
        {[] { throw UserTerminatedException(); }, {}},
        {[] { throw std::bad_alloc(); }, {442}},
        {[] { throw MathException(MathException::Code::Overflow); }, {454}},
    };
    // The report of a failed audit says that nothing was modified, which must be true while it shows.
    messages.onShow = [&] {
        if (messages.ids.back() == 454) {
            EXPECT_EQ(project->CountByStatus().points.weak, 0);
        }
    };
    for (const auto& failure : failures) {
        progress.quitWhen = [&](const Progress& task) {
            // Throwing only once weak points are marked makes sure that the audit has statuses to
            // take back.
            if (task.GetTitle() == "Auditing" && project->CountByStatus().points.weak > 0)
                failure.first();
            return false;
        };
        EXPECT_EQ(control.ProcessProject(*project), Cancelled);
        EXPECT_EQ(project->CountByStatus().points.good, 15);
        EXPECT_EQ(messages.TakeIds(), failure.second);
    }
    EXPECT_THAT(progress.titles, Not(Contains("Attempt")));
}

TEST_F(BundleControlTest, WarnsOfFilmWithoutEnoughFiducialsAndSolvesTheRest)
{
    Scene scene = MakeScene({.camera = {.fiducials = true}}).input;
    // Two fiducial marks are too few for this photograph. The warning, 527, comes before the
    // result, and the photograph is not among the five used.
    scene.photos[2].fiducialMarks.resize(2);
    EXPECT_EQ(Process(scene), Solved);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(527, 343));
    EXPECT_EQ(host.solved->CountUsedPhotos(), 5);
}

} // namespace
} // namespace quintor
