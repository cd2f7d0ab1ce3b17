/*
 * Checks the figures that the Measure dialog shows for the selected points, and when it shows
 * them. The fixture plays the part of the photo windows: a test sets its selection, tells the
 * dialog, and lets the event loop run. The dialog does its work only in that loop, so reading a
 * field or a message before Settle() gives the old state. Changes to the project, such as its
 * unit, its transform or an undo, reach the open dialog the same way.
 */
#include "dialogs/measure/measure.h"
#include "dialogs/measure/measurement.h"
#include "dialogs/measuring_fixture.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"
#include "support/widgets/input.h"

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Adds an open dialog to the fixture's unit square.
class MeasureTest : public MeasuringFixture {
protected:
    MeasureTest()
    {
        // The project comes first, since showing the dialog depends on whether the project's
        // transform can be applied.
        dialog.SetProject(project);
        dialog.ShowDialog();
    }

    // Does the three steps in the order they need: choose the points, tell the dialog, and wait
    // until it has caught up.
    void MeasurePoints(const std::vector<int>& ids)
    {
        Select(ids);
        dialog.UpdateFromSelection();
        Settle();
    }

    // Belongs to the derived class, so it is destroyed before the project and the selection that
    // it refers to.
    Measure dialog{nullptr, *this};
};

// Large coordinates with small distances show whether digits get lost on the way to the text.
TEST_F(MeasureTest, GridCoordinatesReadInFullAtTheUnitsDecimals)
{
    // A third of a metre to the model's metre, turned by atan(4 / 3) and placed on a national grid.
    constexpr double third = 1.0 / 3.0;
    auto transform = std::make_shared<Affine3Point>();
    transform->SetPoints({PointOf(1), PointOf(2), PointOf(3)});
    // Point 4, the corner (1, 1), follows from these: x is 500000 + (0.6 - 0.8) / 3 = 499999.9333
    // and y is 5400000 + (0.8 + 0.6) / 3 = 5400000.4667. Its distance from point 1 is the square
    // root of 2 divided by 3, or 0.4714.
    transform->SetCoordinates({{{500000.0, 5400000.0, 120.5},
                                {500000.0 + 0.6 * third, 5400000.0 + 0.8 * third, 120.5},
                                {500000.0 - 0.8 * third, 5400000.0 + 0.6 * third, 120.5}}});
    transform->SetType(TransformType::ThreePoint);
    project->AdoptTransform(transform);

    MeasurePoints({1, 4});
    EXPECT_EQ(TextOf(dialog, "scaleStatus"), "Scaled and rotated");
    // The decimals follow the unit so that the last digit is a tenth of a millimetre in each row:
    // four for metres, seven for kilometres, one for millimetres.
    const struct {
        UnitType unit;
        std::vector<std::string> point1, point4;
        std::string distance;
    } cases[] = {
        {UnitType::Metres,
         {"500000.0000", "5400000.0000", "120.5000"},
         {"499999.9333", "5400000.4667", "120.5000"},
         "0.4714"},
        {UnitType::Kilometres,
         {"500.0000000", "5400.0000000", "0.1205000"},
         {"499.9999333", "5400.0004667", "0.1205000"},
         "0.0004714"},
        {UnitType::Millimetres,
         {"500000000.0", "5400000000.0", "120500.0"},
         {"499999933.3", "5400000466.7", "120500.0"},
         "471.4"},
    };
    for (const auto& c : cases) {
        // The points are not selected again; the dialog has to notice the new unit by itself.
        project->SetUnits(Units(c.unit));
        Settle();
        const std::vector<std::string> point1{TextOf(dialog, "x1"), TextOf(dialog, "y1"), TextOf(dialog, "z1")};
        const std::vector<std::string> point4{TextOf(dialog, "x2"), TextOf(dialog, "y2"), TextOf(dialog, "z2")};
        EXPECT_EQ(point1, c.point1);
        EXPECT_EQ(point4, c.point4);
        EXPECT_EQ(TextOf(dialog, "distance"), c.distance);
    }

    // The loop has left the unit at millimetres.
    project->SetUnits(Units(UnitType::Metres));
    MeasurePoints({1, 2, 3});
    SaveScreenshot(dialog, "measure_grid");
    EXPECT_EQ(TextOf(dialog, "x2"), "500000.2000");
    // Half of a square whose sides are a third of a metre: 1 / 9 / 2 = 0.055556.
    EXPECT_EQ(TextOf(dialog, "area"), "0.055556");
}

// Two points give a distance, three give an area, and the flag beside the figure tells how good
// the points are.
TEST_F(MeasureTest, FollowsTheSelectionAndTheUnit)
{
    MeasurePoints({1, 4});
    EXPECT_EQ(TextOf(dialog, "distance"), "1.4142");
    EXPECT_EQ(TextOf(dialog, "DistanceFlag"), "P");
    EXPECT_EQ(TextOf(dialog, "scaleStatus"), "Not scaled");

    // One unprocessed point among the three is enough to turn the flag from "P" to "A".
    PointOf(3)->SetProcessed(false);
    MeasurePoints({1, 2, 3});
    project->SetUnits(Units(UnitType::Centimetres));
    Settle();
    SaveScreenshot(dialog, "measure");
    EXPECT_EQ(TextOf(dialog, "units"), "centimeters");
    EXPECT_EQ(TextOf(dialog, "x2"), "100.00");
    EXPECT_EQ(TextOf(dialog, "distance"), "");
    // The triangle covers half a square metre, which is 5000 square centimetres.
    EXPECT_EQ(TextOf(dialog, "area"), "5000.00");
    EXPECT_EQ(TextOf(dialog, "AreaFlag"), "A");
}

// Undo and redo must bring back the figure and also its flag.
TEST_F(MeasureTest, ShowsTheStateOnTheScreenAfterUndoAndRedoOfAMarkDrag)
{
    const auto shown = [&] { return TextOf(dialog, "distance") + TextOf(dialog, "DistanceFlag"); };
    MeasurePoints({1, 2});
    const std::string processed = shown();
    EXPECT_EQ(processed, "1.0000P");

    // As the marking window drags, and then tells the main view that the selection has moved.
    agent.ClearChanges();
    MarkedPoint& mark = *PointOf(2)->GetMarkedPoints().front();
    for (int step = 0; step < 12; ++step)
        mark.SetImagePosition(mark.GetImagePosition() + Point2DRandom(Point2DDouble(1.0, 0.0)));
    dialog.UpdateFromSelection();
    Settle();
    const std::string dragged = shown();
    EXPECT_THAT(dragged, testing::EndsWith("A"));

    // One call reverses the twelve small moves together, and the next call brings them back.
    agent.UndoChanges();
    Settle();
    SaveScreenshot(dialog, "measure_after_undo");
    EXPECT_EQ(shown(), processed);
    agent.UndoChanges();
    Settle();
    EXPECT_EQ(shown(), dragged);
}

// Two triggers before the event loop runs must lead to one message, not two.
TEST_F(MeasureTest, MessagesWaitForTheEventLoopAndComeOnce)
{
    Select({1, 2, 3, 4});
    dialog.UpdateFromSelection();
    project->NotifyDependents();
    EXPECT_THAT(messages.ids, IsEmpty());
    Settle();
    EXPECT_THAT(messages.TakeIds(), ElementsAre(359));
    EXPECT_EQ(TextOf(dialog, "x1"), "");

    // Leaves point 5 with a single mark, so it cannot be located. Its fields and the distance stay
    // empty, while point 2 is still shown.
    DeleteMarks(5, 1);
    MeasurePoints({5, 2});
    EXPECT_THAT(messages.TakeIds(), ElementsAre(406));
    EXPECT_EQ(TextOf(dialog, "x1") + TextOf(dialog, "distance"), "");
    EXPECT_EQ(TextOf(dialog, "x2"), "1.0000");
}

TEST_F(MeasureTest, HidesWhileTheTransformCannotBeApplied)
{
    auto transform = std::make_shared<Affine>();
    // A scale needs a distance between two points, and from point 1 to itself it is zero. The
    // dialog hides without a message, and ShowDialog() does not bring it back.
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
