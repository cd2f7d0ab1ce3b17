/*
 * Checks how the audit rates values against limits, and what it measures on a project built from a
 * thinned synthetic scene and on an empty one. Settings can override the limits for as long as the
 * ScopedSettings object lives.
 */
#include "compute/audit/audit.h"

#include "model/project/project.h"
#include "support/environment.h"
#include "support/scenes/synthetic_scene.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using enum Rating;

TEST(RateCategory, RatesUpwardsOrDownwardsByItsLimits)
{
    // Limits come as bad and good for the extreme, then bad and good for the average. Upwards, a
    // minimum of 4 is below 5 and bad, while 10 with an average of 20 is good. Downwards the bad
    // limits are the higher ones. A value on a limit gets the better rating.
    const AuditCategory upwards{"Up", 5, 10, 7, 20};
    const AuditCategory downwards{"Down", 100, 60, 80, 15};
    const std::tuple<const AuditCategory&, int, int, int, Rating> cases[] = {
        {upwards, 4, 99, 99, Bad},    {upwards, 5, 6, 99, Bad},      {upwards, 5, 7, 99, Weak},
        {upwards, 10, 19, 99, Weak},  {upwards, 10, 20, 99, Good},   {downwards, 0, 15, 60, Good},
        {downwards, 0, 15, 61, Weak}, {downwards, 0, 80, 100, Weak}, {downwards, 0, 15, 101, Bad},
        {downwards, 0, 81, 90, Bad},  {downwards, -1, -1, -1, Bad},
    };
    for (const auto& [category, minimum, average, maximum, rating] : cases)
        EXPECT_EQ(RateCategory(minimum, average, maximum, category), rating)
            << minimum << " " << average << " " << maximum;

    // By the limits 1, 2 and 3 would be bad; the setting under the category's name overrides that.
    const ScopedSettings settings("[Audit]\nUpMarg=11\n");
    EXPECT_EQ(RateCategory(1, 2, 3, upwards), Good);
}

TEST(Audit, FindsAndRatesWhatIsWeakOrUnusable)
{
    // Points 0-20 are sound, 21-23 on two photographs, 24-33 on one. The last photograph shows four of them.
    Scene scene = MakeScene({.photos = 5, .points = 34}).input;
    std::erase_if(scene.marks, [](const SceneMark& mark) {
        const int photos = mark.point < 4 ? 5 : mark.point < 21 ? 4 : mark.point < 24 ? 2 : 1;
        return mark.photo >= photos;
    });
    const auto project = BuildProject(scene);

    // The photographs show 34, 24, 21, 21 and 4 points, 104 marks in all. Averages and percentages
    // are cut to whole numbers: 104 / 5 gives 20, 104 / 34 gives 3, and 10 of 34 points are 29
    // percent.
    const AuditReport report = MeasureProject(*project);
    EXPECT_THAT(report.totalPhotos, FieldsAre(5, Good));
    EXPECT_THAT(report.totalPoints, FieldsAre(34, Weak));
    EXPECT_THAT(report.pointsPerPhoto, FieldsAre(4, 34, 20, Bad));
    EXPECT_THAT(report.fiducialsPerPhoto, FieldsAre(-1, -1, -1, Good));
    EXPECT_THAT(report.raysPerPoint, FieldsAre(1, 5, 3, Good));
    EXPECT_THAT(report.tightness, FieldsAre(0, 0, 0, Good));
    EXPECT_THAT(report.onePhotoPoints, FieldsAre(10, 29, Good));
    EXPECT_THAT(report.twoPhotoPoints, FieldsAre(3, 8, Good));
    EXPECT_THAT(report.points, FieldsAre(21, 3, 10));
    EXPECT_THAT(report.photos, FieldsAre(3, 1, 1)); // The marks cover too little of one.

    // Allowed its four points, the last photograph stands on them, which the others fix, though it shares no more with
    // any one of them.
    const ScopedSettings settings(
        "[Audit]\nGoodPointThr=21\nPntsPerImageBadThr=3\nImageCoverBadThr=0\nImageCoverWeakThr=0\n");
    // The project is the same and only the limits differ, so any change in the report comes from
    // the settings.
    const AuditReport again = MeasureProject(*project);
    EXPECT_EQ(again.onePhotoPoints.rating, Bad);
    EXPECT_THAT(again.photos, FieldsAre(4, 1, 0));
    EXPECT_THAT(again.photosApart, testing::IsEmpty());
}

TEST(Audit, RatesAnEmptyProjectBad)
{
    Project empty;
    const AuditReport report = MeasureProject(empty);
    // A count of nothing is 0, while a range of nothing is -1 throughout.
    EXPECT_THAT(report.totalPhotos, FieldsAre(0, Bad));
    EXPECT_THAT(report.photoCoverage, FieldsAre(-1, -1, -1, Bad));
    EXPECT_THAT(report.tightness, FieldsAre(-1, -1, -1, Bad));
}

} // namespace
} // namespace quintor
