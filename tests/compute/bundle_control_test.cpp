#include "compute/bundle_control.h"

#include "compute/bundle/prior_response.h"

#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"
#include "support/environment.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/scene_edits.h"
#include "support/scenes/scene_splits.h"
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

struct ScriptedHost : AgreeableHost {
    bool IsModified() const override { return modified; }
    bool SaveProject() override { return ++saves, canSave; }
    bool ConfirmAudit(const AuditReport& shown, AuditPurpose) override
    {
        report = shown;
        return proceed;
    }
    void SuspendChildUpdates() override { ++suspensions; }
    void ResumeChildUpdates() override { --suspensions; }
    void SetProject(std::shared_ptr<Project> project) override
    {
        EXPECT_EQ(suspensions, 1);
        solved = std::move(project);
    }

    bool modified = false;
    bool canSave = true;
    bool proceed = true;
    int saves = 0;
    int suspensions = 0;
};

/// Lets a test look at the project at the moment that a message appears.
struct WatchedMessages : ScriptedMessages {
    void Show(const Message& message) override
    {
        ScriptedMessages::Show(message);
        if (onShow)
            onShow();
    }

    std::function<void()> onShow;
};

/// The first `good` points are on all four photographs, the `weak` ones after them on two.
Scene SceneOf(int good, int weak = 0)
{
    Scene scene =
        MakeScene({.photos = 4, .points = good + weak, .noise = 0.5, .positionError = 0.02, .angleError = 1.0}).input;
    std::erase_if(scene.marks, [&](const SceneMark& mark) { return mark.point >= good && mark.photo % 2 == 1; });
    return scene;
}

/// Two more photographs at the rough stations of the second and third, with the marks of their first 20 points, which
/// are new points, numbered on from the scene's, that nothing else shows: the pair sees only itself.
Scene WithAPairApart(const Scene& scene)
{
    constexpr int copiedPoints = 20;
    Scene apart = scene;
    for (const int copied : {1, 2}) {
        const int photo = static_cast<int>(apart.photos.size());
        apart.photos.push_back(scene.photos[copied]);
        for (const SceneMark& mark : scene.marks)
            if (mark.photo == copied && mark.point < copiedPoints)
                apart.marks.push_back({photo, scene.pointCount + mark.point, mark.position});
    }
    apart.pointCount += copiedPoints;
    return apart;
}

/// Photographs 1 to 6 and 7 to 11 of the arc, counted from 1, tied only by `count` points that these photographs show.
Scene TiedBy(const Scene& arc, int count, const std::vector<int>& photos)
{
    std::vector<int> fromZero;
    for (const int photo : photos)
        fromZero.push_back(photo - 1);
    EXPECT_EQ(std::ssize(PointsOnAll(arc, fromZero, count)), count);
    return TiedBlocks(arc, count, fromZero);
}

/// The stations and points of `expected`, which may have fewer, stand in `found` too.
void ExpectTheSameModel(const Project& found, const Project& expected)
{
    for (const auto& [inFound, inExpected] : {std::pair(StationPositions(found), StationPositions(expected)),
                                              std::pair(PointPositions(found), PointPositions(expected))})
        for (std::size_t i = 0; i < inExpected.size(); ++i)
            EXPECT_LT(Distance(inFound[i], inExpected[i]), 1e-9) << i;
}

/// Every figure and rating of the audit's details but the totals and the counts of statuses.
std::vector<int> Figures(const AuditReport& report)
{
    std::vector<int> figures;
    for (const RatedRange& range : {report.pointsPerPhoto, report.fiducialsPerPhoto, report.photoCoverage,
                                    report.raysPerPoint, report.angleAverage, report.tightness})
        figures.insert(figures.end(), {range.minimum, range.maximum, range.average, static_cast<int>(range.rating)});
    for (const RatedShare& share : {report.onePhotoPoints, report.twoPhotoPoints})
        figures.insert(figures.end(), {share.count, share.percent, static_cast<int>(share.rating)});
    return figures;
}

class BundleControlTest : public testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(host.suspensions, 0);
        EXPECT_EQ(progress.activeTasks, 0);
    }

    ProcessingOutcome Process(const Scene& scene) { return control.ProcessProject(*BuildProject(scene)); }

    /// Returns the text of the message.
    std::string ExpectFailureWithoutHarm(const Scene& scene, int message = 345)
    {
        const auto project = BuildProject(scene);
        const auto points = PointPositions(*project);
        const auto stations = StationPositions(*project);
        EXPECT_EQ(control.ProcessProject(*project), Failed);
        const std::string text = messages.texts.empty() ? "" : messages.texts.back();
        EXPECT_THAT(messages.TakeIds(), ElementsAre(message));
        EXPECT_EQ(host.solved, nullptr);
        EXPECT_FALSE(project->GetProcessed());
        EXPECT_EQ(PointPositions(*project), points);
        EXPECT_EQ(StationPositions(*project), stations);

        progress.quit = false;
        for (const auto& point : project->GetObjectPointCollection()) {
            const auto shown = point->GetApproximation();
            EXPECT_FALSE(shown && shown->values() == Point3DDouble()) << "a point shows at the origin";
        }
        return text;
    }

    WatchedMessages messages;
    ScriptedProgress progress;
    ScriptedHost host;
    BundleControl control{host};
};

TEST_F(BundleControlTest, HandsOverASolvedCopyWithoutWhatCouldNotBeUsed)
{
    Scene scene = SceneOf(30, 5);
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
    EXPECT_EQ(solved.CountFixedAndLocatablePoints().fixed, 35);
    EXPECT_FALSE(solved.GetObjectPointCollection()[35]->GetApproximation());
    EXPECT_TRUE(solved.GetPhotoCollection()[3]->GetCameraStation()->IsProcessed());
    EXPECT_FALSE(solved.GetPhotoCollection()[4]->GetCameraStation()->IsProcessed());
    EXPECT_EQ(StationPositions(solved)[4], StationPositions(*project)[4]);
    EXPECT_EQ(std::ssize(progress.values), control.GetPasses()[0].iterations + control.GetPasses()[1].iterations);

    // What the windows draw from the solved model falls on the marks.
    for (const auto& mark : solved.GetPhotoCollection()[2]->GetMarkedPoints()) {
        const auto projected = mark->GetObjectPoint()->ProjectOntoPhoto(*mark->GetPhotograph());
        EXPECT_LT(Distance(projected.value(), mark->GetImagePosition().values()), 2.0);
    }
}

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
    for (const Case& row : {Case{14, 3, {17}}, Case{15, 3, {18, 18}}, Case{16, 24, {16, 40}}, Case{16, 25, {41, 41}}}) {
        std::vector<int> pointsInEachPass;
        progress.quitWhen = [&](const Progress& stage) {
            if (stage.GetTitle() == "Project Marked Points" && stage.GetPercentDone() >= 99.99)
                pointsInEachPass.push_back(stage.GetCount());
            return false;
        };
        progress.titles.clear();
        ASSERT_EQ(Process(SceneOf(row.good, row.weak)), Solved);
        EXPECT_EQ(pointsInEachPass, row.pointsInEachPass);
        EXPECT_THAT(progress.titles, Contains(row.good < 15 ? "3D Process" : "3D Process - #2"));
        EXPECT_THAT(progress.titles, Contains("Calc Stats").Times(1));
    }
}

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

    Scene scene = SceneOf(30);
    for (ScenePhoto& photo : scene.photos)
        photo.station.position = scene.photos.front().station.position;
    ExpectFailureWithoutHarm(scene);
}

TEST_F(BundleControlTest, ATotalErrorAbove5000AndTooFewIterationsFail)
{
    {
        const ScopedSettings settings("[Process]\nMarkedXDev=0.00005\nMarkedYDev=0.00005\nXoDev=0.0001\n"
                                      "XcDev=0.00001\nYcDev=0.00001\nZcDev=0.00001\n");
        ExpectFailureWithoutHarm(SceneOf(30));
        ASSERT_EQ(progress.values.size(), 1u);
        EXPECT_GT(progress.values.back(), 5000.0);
    }
    const ScopedSettings settings("[Process]\nIterations=1\n");
    ExpectFailureWithoutHarm(SceneOf(30));
    EXPECT_THAT(control.GetPasses(),
                ElementsAre(Field(&PassSummary::converged, true), Field(&PassSummary::converged, false)));
}

TEST_F(BundleControlTest, AStopInAnyStageOfEitherPassFails)
{
    const Scene scene = SceneOf(26);
    for (const std::string stage : {"3D Process - #1", "Project Marked Points", "Build Equations", "Solve Eqns",
                                    "Point Corrections", "Calculate Errors", "3D Process - #2", "Point Stats"}) {
        SCOPED_TRACE(stage);
        progress.quitWhen = [&](const Progress& task) { return task.GetTitle() == stage; };
        ExpectFailureWithoutHarm(scene);
    }

    // The statistic between the passes has a stage of its own.
    progress.titles.clear();
    progress.quitWhen = [&](const Progress& task) {
        return task.GetTitle() == "Points" && std::ranges::count(progress.titles, "Attempt") > 0;
    };
    ExpectFailureWithoutHarm(scene);
}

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

TEST_F(BundleControlTest, TightHonestDeviationsOfTheStationsSolve)
{
    // Surveyed stations, 5 mm and 0.05 degrees off, and settings that say so. However heavy their priors are beside
    // what the marks tell, the marks fix the stations too; and the honest priors make them better than the defaults.
    const SyntheticScene made = MakeScene({.photos = 5,
                                           .points = 12,
                                           .noise = 0.5,
                                           .positionError = 0.0005,
                                           .angleError = 0.05,
                                           .imageWidth = 640,
                                           .imageHeight = 480});
    const std::vector<Point3DDouble> truth = StationPositions(made.trueStations);
    ASSERT_EQ(Process(made.input), Solved);
    const double withDefaults = RmsDistanceAfterFit(StationPositions(*host.solved), truth);
    for (const char* settings :
         {"[Process]\nXcDev=0.001\nYcDev=0.001\nZcDev=0.001\n",
          "[Process]\nOmegaDev=0.05\nPhiDev=0.05\nKappaDev=0.05\n",
          "[Process]\nXcDev=0.003\nYcDev=0.003\nZcDev=0.003\nOmegaDev=0.1\nPhiDev=0.1\nKappaDev=0.1\n"}) {
        SCOPED_TRACE(settings);
        const ScopedSettings deviations(settings);
        ASSERT_EQ(Process(made.input), Solved);
        EXPECT_LT(RmsDistanceAfterFit(StationPositions(*host.solved), truth), withDefaults / 2.0);
    }
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343, 343, 343, 343));
}

TEST_F(BundleControlTest, BlocksThatOnlyThePriorsPlaceFailNamingThem)
{
    // Five ties fix the relative orientation of one pair, not the scale between the blocks; a photograph that both
    // blocks fix ties six of their seven degrees of freedom, and only ties that both blocks fix tie all. The part with
    // more photographs stands, and the other is named.
    const SyntheticScene arc = MakeScene(ArcOfEleven(2));
    const struct {
        int ties;
        std::vector<int> photos;
        const char* named; ///< Empty where it must solve.
    } cases[] = {
        {5, {6, 7}, "station(s) of photograph(s) 7, 8, 9, 10, 11 and the 3D point(s) "},
        {20, {6, 7}, "station(s) of photograph(s) 7, 8, 9, 10, 11 and the 3D point(s) "},
        {5, {5, 6, 7}, "station(s) of photograph(s) 8, 9, 10, 11 and the 3D point(s) "},
        {5, {6, 7, 8}, "station(s) of photograph(s) 7, 8, 9, 10, 11 and the 3D point(s) "},
        {5, {5, 6, 7, 8}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ties << " ties on " << testing::PrintToString(c.photos));
        const Scene scene = TiedBy(arc.input, c.ties, c.photos);
        if (*c.named != 0) {
            EXPECT_THAT(ExpectFailureWithoutHarm(scene, 715), testing::HasSubstr(c.named));
            continue;
        }
        ASSERT_EQ(Process(scene), Solved);
        EXPECT_THAT(messages.TakeIds(), ElementsAre(343));
        EXPECT_EQ(host.solved->CountUsedPhotos(), 11);
        EXPECT_LT(RmsDistanceAfterFit(StationPositions(*host.solved), StationPositions(arc.trueStations)), 0.02);
    }

    // The larger block may be the second: the part that stands is not the one of the first photograph.
    const std::vector<int> ties = PointsOnAll(arc.input, {4, 5}, 5);
    const Scene firstLoose = SplitIntoBlocks(MarkOnlyOn(arc.input, ties, {4, 5}), 5, ties);
    host.solved = nullptr;
    EXPECT_THAT(ExpectFailureWithoutHarm(firstLoose, 715),
                testing::HasSubstr("station(s) of photograph(s) 1, 2, 3, 4, 5 and the 3D point(s) "));
}

TEST_F(BundleControlTest, AWeakRingWithAPhotographOnFivePointsSolves)
{
    // Fifteen photographs of 640 x 480 pixels, 0.57 m from a small object, four rays a point, the stations 5 cm and 3
    // degrees off; the seventh keeps five points picked at random among those that two or more others show. The marks
    // place its station, weakly, and the check reads that far below any threshold.
    const SceneOptions ring{
        .size = 0.185,
        .photos = 15,
        .stationDistance = 3.1,
        .points = 30,
        .marksPerPoint = 4,
        .noise = 0.3,
        .positionError = 0.27,
        .angleError = 3.0,
        .camera = {.focalLength = 11.25, .principalPoint = {2.368, 1.776}, .formatSize = {4.736, 3.552}},
        .imageWidth = 640,
        .imageHeight = 480};
    for (const unsigned seed : {2u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        SceneOptions options = ring;
        options.errorSeed = seed;
        const SyntheticScene made = MakeScene(options);
        Scene thinned = made.input;
        const std::vector<std::vector<int>> photosOf = PhotosOfPoints(thinned);
        std::vector<int> candidates;
        for (int point = 0; point < thinned.pointCount; ++point)
            if (std::ranges::binary_search(photosOf[point], 6) && photosOf[point].size() >= 3)
                candidates.push_back(point);
        std::vector<int> five;
        for (std::uint64_t state = seed; five.size() < 5;) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const int picked = candidates[(state >> 33) % candidates.size()];
            if (std::ranges::find(five, picked) == five.end())
                five.push_back(picked);
        }
        std::ranges::sort(five);
        KeepOnPhoto(thinned, 6, five);

        ASSERT_EQ(Process(thinned), Solved);
        EXPECT_THAT(messages.TakeIds(), ElementsAre(343));
        EXPECT_LT(control.GetPasses().back().largestPriorShare, sizeableShare / 10.0);
        EXPECT_TRUE(host.solved->GetPhotoCollection()[6]->GetCameraStation()->IsProcessed());
        const std::vector<Point3DDouble> solved = StationPositions(*host.solved);
        const std::vector<Point3DDouble> truth = StationPositions(made.trueStations);
        EXPECT_LT(Distance(FitSimilarity(solved, truth)(solved[6]), truth[6]), 0.02);
    }
}

TEST_F(BundleControlTest, APhotographWithoutPointsToUseSitsOutAndTheRestIsSolvedAsBefore)
{
    const Scene scene = SceneOf(30);
    ASSERT_EQ(Process(scene), Solved);
    const auto before = host.solved;

    // Nine points on the new photograph alone, and one also on the first photograph, where their rays meet. With the
    // new photograph out, that point has a single ray left, and must go too.
    Scene extra = scene;
    extra.photos.push_back(scene.photos[1]);
    const int photo = std::ssize(extra.photos) - 1;
    for (int i = 0; i < 9; ++i)
        extra.marks.push_back({photo, extra.pointCount++, {300.0 + 250.0 * i, 200.0 + 180.0 * i}});
    const auto markOf = [&](int onPhoto) {
        return std::ranges::find_if(scene.marks, [&](const SceneMark& m) { return m.photo == onPhoto && m.point == 0; })
            ->position;
    };
    extra.marks.push_back({0, extra.pointCount, markOf(0)});
    extra.marks.push_back({photo, extra.pointCount++, markOf(1)});

    ASSERT_EQ(Process(extra), Solved);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343, 343));
    EXPECT_THAT(host.report->photos, testing::FieldsAre(4, 0, 1));
    EXPECT_THAT(host.report->points, testing::FieldsAre(30, 0, 10));
    EXPECT_FALSE(host.solved->GetPhotoCollection()[photo]->GetCameraStation()->IsProcessed());

    ExpectTheSameModel(*host.solved, *before);
}

TEST_F(BundleControlTest, ABlockOfPhotographsThatNoPointTiesToTheRestIsLeftOutAndNamed)
{
    // Five points on two photographs, so that a share of few-ray points would show a wrong denominator.
    const Scene scene = SceneOf(30, 5);
    ASSERT_EQ(Process(scene), Solved);
    const auto before = host.solved;
    const AuditReport rated = *host.report;

    const Scene apart = WithAPairApart(scene);

    ASSERT_EQ(Process(apart), Solved);
    // The figures are those of what is used: the pair's points on two photographs count nowhere.
    EXPECT_EQ(Figures(*host.report), Figures(rated));
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343, 343));
    EXPECT_THAT(host.report->photos, testing::FieldsAre(4, 0, 2));
    EXPECT_THAT(host.report->photosApart, ElementsAre(5, 6));
    EXPECT_THAT(host.report->points, testing::FieldsAre(30, 5, 20));
    EXPECT_THAT(host.report->twoPhotoPoints, testing::FieldsAre(5, 14, testing::_));
    for (const int photo : {4, 5})
        EXPECT_FALSE(host.solved->GetPhotoCollection()[photo]->GetCameraStation()->IsProcessed());
    ExpectTheSameModel(*host.solved, *before);
}

TEST_F(BundleControlTest, TheControlPointsOfABlockLeftOutPlaceNothing)
{
    // One control point, where the scene's first solution put it, which cannot place the model on its own.
    Scene scene = SceneOf(30);
    ASSERT_EQ(Process(scene), Solved);
    scene.controlPoints[0] = PointPositions(*host.solved)[0];
    ASSERT_EQ(Process(scene), Solved);
    ASSERT_FALSE(host.solved->IsControlBased());
    const auto before = host.solved;

    // And two more on the pair that the audit leaves out: three in all, but only one that the adjustment uses.
    Scene apart = WithAPairApart(scene);
    for (const int point : {1, 2})
        apart.controlPoints[scene.pointCount + point] = PointPositions(*before)[point];

    ASSERT_EQ(Process(apart), Solved);
    EXPECT_THAT(host.report->photosApart, ElementsAre(5, 6));
    EXPECT_FALSE(host.solved->IsControlBased());
    ExpectTheSameModel(*host.solved, *before);
}

TEST_F(BundleControlTest, APhotographStandingByResectionOnPointsThatTheOthersFixIsUsed)
{
    // Each point on three neighbouring photographs of a ring; one of them keeps six points of three or more rays, at
    // most four of them on any other.
    const SyntheticScene made = MakeScene(
        {.photos = 8, .points = 80, .marksPerPoint = 3, .noise = 0.5, .positionError = 0.02, .angleError = 1.0});
    const std::vector<Point3DDouble> truth = StationPositions(made.trueStations);
    ASSERT_EQ(Process(made.input), Solved);
    const double whole = RmsDistanceAfterFit(StationPositions(*host.solved), truth);
    Scene resected = made.input;
    const std::vector<int> six = PointsToResect(resected, 3, 6, 2, 4);
    ASSERT_EQ(six.size(), 6u);
    KeepOnPhoto(resected, 3, six);

    ASSERT_EQ(Process(resected), Solved);
    EXPECT_THAT(host.report->photos, testing::FieldsAre(7, 1, 0)) << "its marks cover little of it";
    EXPECT_THAT(host.report->photosApart, IsEmpty());
    const std::vector<Point3DDouble> solved = StationPositions(*host.solved);
    EXPECT_LT(RmsDistanceAfterFit(solved, truth), 1.5 * whole);
    EXPECT_TRUE(host.solved->GetPhotoCollection()[3]->GetCameraStation()->IsProcessed());
    EXPECT_LT(Distance(FitSimilarity(solved, truth)(solved[3]), truth[3]), 0.05);
}

TEST_F(BundleControlTest, PhotographsOfWhichNoTwoShareFivePointsAreAllUsed)
{
    const SceneOptions options{.photos = 12, .points = 80, .noise = 0.5, .positionError = 0.02, .angleError = 1.0};
    const SyntheticScene made = MakeScene(options);
    const Scene tied = TiedByFewPoints(made.input, 3, 3, 4);
    ASSERT_GE(tied.pointCount, 60);

    ASSERT_EQ(Process(made.input), Solved);
    const double whole = RmsDistanceAfterFit(StationPositions(*host.solved), StationPositions(made.trueStations));
    ASSERT_EQ(Process(tied), Solved);
    EXPECT_THAT(host.report->photos, testing::FieldsAre(12, 0, 0));
    EXPECT_LT(RmsDistanceAfterFit(StationPositions(*host.solved), StationPositions(made.trueStations)), 2 * whole);
}

TEST_F(BundleControlTest, AWeakControlPointPlacesABlockInTheLastPass)
{
    // Two blocks that no point ties, each with three control points, but one of the second on two photographs only.
    const SyntheticScene made =
        MakeScene({.photos = 6, .points = 61, .noise = 0.5, .positionError = 0.02, .angleError = 1.0});
    Scene scene = made.input;
    std::erase_if(scene.marks, [](const SceneMark& mark) {
        return mark.point == 60 ? mark.photo < 4 : (mark.point < 30) != (mark.photo < 3);
    });
    for (const int point : {0, 1, 2, 30, 31, 60})
        scene.controlPoints[point] = made.truePoints[point];

    // As well as with that point on three photographs.
    Scene good = scene;
    good.marks.push_back(*std::ranges::find_if(
        made.input.marks, [](const SceneMark& mark) { return mark.point == 60 && mark.photo == 3; }));
    ASSERT_EQ(Process(good), Solved);
    const double onThree = RmsDistance(StationPositions(*host.solved), StationPositions(made.trueStations));

    ASSERT_EQ(Process(scene), Solved);
    // The first pass, without the weak point, leaves the second block to two control points and the priors; the last
    // places it.
    EXPECT_THAT(host.report->photos, testing::FieldsAre(6, 0, 0));
    EXPECT_THAT(host.report->photosApart, IsEmpty());
    EXPECT_TRUE(host.solved->IsControlBased());
    EXPECT_LT(RmsDistance(StationPositions(*host.solved), StationPositions(made.trueStations)), 1.1 * onThree);
}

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
    EXPECT_EQ(project->CountByStatus().points.good, 15);
    EXPECT_THAT(messages.TakeIds(), IsEmpty());

    host.proceed = true;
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
    scene.photos[2].fiducialMarks.resize(2);
    EXPECT_EQ(Process(scene), Solved);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(527, 343));
    EXPECT_EQ(host.solved->CountUsedPhotos(), 5);
}

} // namespace
} // namespace quintor
