#include "dialogs/measure/measure.h"
#include "dialogs/measure/measurement.h"
#include "dialogs/measuring_fixture.h"
#include "model/transforms/affine.h"
#include "support/widgets/input.h"

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MeasureTest : public MeasuringFixture {
protected:
    MeasureTest()
    {
        dialog.SetProject(project);
        dialog.ShowDialog();
    }

    void MeasurePoints(const std::vector<int>& ids)
    {
        Select(ids);
        dialog.UpdateFromSelection();
        Settle();
    }

    Measure dialog{nullptr, *this};
};

TEST(FormatMeasurement, ChangesNotationAtItsLimits)
{
    const std::pair<double, const char*> cases[] = {{-9e-9, "0.0"},           {0.123456, "    0.1235"},
                                                    {1.0, "         1"},      {1.0001, "     1.000"},
                                                    {-999999, "-999999.000"}, {1e6, "     1e+06"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatMeasurement(value), text);
}

TEST_F(MeasureTest, FollowsTheSelectionAndTheUnit)
{
    MeasurePoints({1, 4});
    EXPECT_EQ(TextOf(dialog, "distance"), "1.414");
    EXPECT_EQ(TextOf(dialog, "DistanceFlag"), "P");
    EXPECT_EQ(TextOf(dialog, "scaleStatus"), "Not scaled");

    PointOf(3)->SetProcessed(false);
    MeasurePoints({1, 2, 3});
    project->SetUnits(Units(UnitType::Centimetres));
    Settle();
    SaveScreenshot(dialog, "measure");
    EXPECT_EQ(TextOf(dialog, "units"), "centimeters");
    EXPECT_EQ(TextOf(dialog, "x2"), "100.000");
    EXPECT_EQ(TextOf(dialog, "distance"), "");
    EXPECT_EQ(TextOf(dialog, "area"), "5000.000");
    EXPECT_EQ(TextOf(dialog, "AreaFlag"), "A");
}

TEST_F(MeasureTest, MessagesWaitForTheEventLoopAndComeOnce)
{
    Select({1, 2, 3, 4});
    dialog.UpdateFromSelection();
    project->NotifyDependents();
    EXPECT_THAT(messages.ids, IsEmpty());
    Settle();
    EXPECT_THAT(messages.TakeIds(), ElementsAre(359));
    EXPECT_EQ(TextOf(dialog, "x1"), "");

    DeleteMarks(5, 1);
    MeasurePoints({5, 2});
    EXPECT_THAT(messages.TakeIds(), ElementsAre(406));
    EXPECT_EQ(TextOf(dialog, "x1") + TextOf(dialog, "distance"), "");
    EXPECT_EQ(TextOf(dialog, "x2"), "1");
}

TEST_F(MeasureTest, HidesWhileTheTransformCannotBeApplied)
{
    auto transform = std::make_shared<Affine>();
    transform->SetScaleDefinition({1.0, PointOf(1), PointOf(1)});
    transform->SetType(TransformType::ScaleOnly);
    project->AdoptTransform(transform);
    Settle();
    EXPECT_FALSE(dialog.isVisible());
    dialog.ShowDialog();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(messages.ids, IsEmpty());
}

} // namespace
} // namespace quintor
