// What the marks place and what only the priors do, as the driver meets it: photographs and blocks that sit out, weak
// photographs and ties that are used, and hinged blocks that fail naming their loose side.

#include "bundle_control_fixture.h"

#include "compute/bundle/prior_response.h"
#include "model/cameras/camera_station.h"
#include "support/environment.h"
#include "support/scenes/scene_edits.h"
#include "support/scenes/scene_splits.h"
#include "support/scenes/similarity_fit.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum ProcessingOutcome;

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

} // namespace
} // namespace quintor
