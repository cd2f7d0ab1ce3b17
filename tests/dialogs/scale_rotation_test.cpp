/*
 * Tests the two dialogs that give a model its scale, rotation and position: one by a distance and
 * axes, the other by three points with target coordinates. The fixture opens them on the shared
 * project, fills in their fields as a user would and reads the outcome from the project's
 * transform. Edits stay in the dialogs until ok, which stores a transform or keeps the dialog
 * open. Further tests switch between the two dialogs and record what observers of the project see.
 */
#include "dialogs/measuring_fixture.h"
#include "dialogs/scale/scale_rotation_dialogs.h"
#include "support/widgets/input.h"

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ScaleRotationTest : public MeasuringFixture {
protected:
    ScaleRotationTest() { dialogs.ShowDialog(project); }

    void Define(QWidget& face, const QString& button, const std::vector<int>& ids)
    {
        Select(ids);
        Click(face, button);
    }

    void DefineScale(const QString& distance)
    {
        Click(axes, "scaleOnly");
        Define(axes, "defineScale", {1, 2});
        Type(axes, "distance", distance);
    }

    /// Doubles the model and moves it 100 m along x.
    void DefineThreePoints()
    {
        // Three coordinates for each of the points 1 to 3. In the loop below, i = 7 gives the
        // field y3, because 7 % 3 is 1 and 7 / 3 + 1 is 3, and it receives 200 cm.
        const char* const targets[] = {"100", "0", "0", "102", "0", "0", "100", "200 cm", "0"};
        for (int i = 0; i < 9; ++i)
            Type(threePoint, QChar('x' + i % 3) + QString::number(i / 3 + 1), targets[i]);
        for (int id = 1; id <= 3; ++id)
            Define(threePoint, "define" + QString::number(id), {id});
    }

    void ExpectPlaced(int id, const Point3DDouble& expected) const
    {
        const auto transform = project->GetActiveTransform();
        // A failed ASSERT leaves only this helper, but that is enough to keep a null transform
        // from being dereferenced below.
        ASSERT_TRUE(transform && transform->IsValid());
        EXPECT_LT(Distance(*transform->TransformPoint(PointOf(id)->GetPosition().values()), expected), 1e-12);
    }

    // The members are built in this order: the dialogs need their owner, and the two references
    // can be found only once the dialogs exist.
    QWidget owner;
    ScaleRotationDialogs dialogs{&owner, *this};
    QWidget& axes = Find(owner, "scaleRotate");
    QWidget& threePoint = Find(owner, "threePointDialog");
};

TEST_F(ScaleRotationTest, OnlyOkChangesTheProjectAndAnUntouchedOneKeepsTheDistance)
{
    DefineScale("5");
    EXPECT_THAT(highlighted, ElementsAre(1, 2));
    PressKey(axes, Qt::Key_Escape);
    EXPECT_THAT(highlighted, IsEmpty());
    EXPECT_FALSE(agent.IsModified() || project->GetActiveTransform());

    project->SetUnits(Units(UnitType::Kilometres));
    dialogs.ShowDialog(project);
    DefineScale("1.234 m");
    Click(axes, "ok");
    EXPECT_TRUE(agent.IsModified());

    dialogs.ShowDialog(project);
    SaveScreenshot(axes, "scale_only");
    // The field shows a rounded distance. The next ok must keep the stored 1.234 m; reading the
    // text back would give 1.2 m.
    EXPECT_EQ(TextOf(axes, "distance"), "0.0012 km");
    Click(axes, "ok");
    ExpectPlaced(2, {1.234, 0, 0});
}

TEST_F(ScaleRotationTest, BadInputKeepsTheDialogOpen)
{
    Define(axes, "defineScale", {1, 2, 3});
    EXPECT_THAT(messages.texts, ElementsAre("To define scale one needs to select 2 unique model point(s)."));
    messages.TakeIds();

    // Each text comes with the number of messages it must cause: zero and negative distances are
    // refused in silence.
    const std::pair<const char*, std::size_t> cases[] = {{"2 furlongs", 1}, {"1.2.3 m", 1}, {"nan", 1},
                                                         {"inf m", 1},      {"-1", 0},      {"0", 0}};
    for (const auto& [text, messageCount] : cases) {
        DefineScale(text);
        Click(axes, "ok");
        EXPECT_TRUE(axes.isVisible()) << text;
        EXPECT_EQ(messages.TakeIds().size(), messageCount) << text;
    }
    EXPECT_FALSE(project->GetAxesTransform());
}

TEST_F(ScaleRotationTest, EveryPairRefusesARepeatedPointAndTurnsOntoItsAxes)
{
    // Points 1 to 4 are the corners of a square with 4 opposite 1, and the scale makes its side 2.
    // For pairYZ, point 2 lies on Y and point 3 on Z, so point 4 lands on (0, 2, 2).
    const struct {
        const char *pair, *first, *second;
        Point3DDouble farCorner;
    } cases[] = {{"pairXY", "defineX", "defineY", {2, 2, 0}},
                 {"pairYZ", "defineY", "defineZ", {0, 2, 2}},
                 {"pairZX", "defineZ", "defineX", {2, 0, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        dialogs.ShowDialog(project);
        DefineScale("2");
        Click(axes, "scaleAndRotate");
        Click(axes, c.pair);
        Define(axes, "defineOrigin", {1});
        Define(axes, c.first, {1});
        Define(axes, c.second, {3});
        Click(axes, "ok");
        EXPECT_THAT(messages.TakeIds(), ElementsAre(508));
        SaveScreenshot(axes, "scale_and_rotate");

        Define(axes, c.first, {2});
        Click(axes, "ok");
        ExpectPlaced(4, c.farCorner);
    }
}

TEST_F(ScaleRotationTest, IncompleteDefinitionsAreStoredWithAWarning)
{
    DeleteMarks(5, 1);
    DefineScale("2");
    Click(axes, "scaleAndRotate");
    Define(axes, "defineY", {5});
    DeleteMarks(2);
    Click(axes, "ok");
    EXPECT_THAT(messages.ids, ElementsAre(499, 500, 509, 507));
    // Losing point 2 has emptied both ends of the scale, though point 1 still exists; only the Y
    // point is left.
    EXPECT_THAT(project->GetAxesTransform()->GetDefinitionPoints(),
                ElementsAre(nullptr, nullptr, nullptr, nullptr, PointOf(5), nullptr));
}

TEST_F(ScaleRotationTest, SwitchingOnlyHidesAndKeepsBothSetsOfEdits)
{
    DefineScale("3");
    Click(axes, "threePoint");
    EXPECT_TRUE(threePoint.isVisible() && axes.isHidden());
    EXPECT_THAT(highlighted, IsEmpty());
    DefineThreePoints();
    Click(threePoint, "show2");
    SaveScreenshot(threePoint, "three_point");

    Click(threePoint, "scaleOnly");
    EXPECT_TRUE(axes.isVisible() && threePoint.isHidden());
    EXPECT_EQ(TextOf(axes, "distance"), "3");
    EXPECT_THAT(highlighted, ElementsAre(1, 2));

    Click(axes, "threePoint");
    // Point 2 was switched off with show2 before leaving, and that choice is kept too.
    EXPECT_THAT(highlighted, ElementsAre(1, 3));
    Click(threePoint, "ok");
    ExpectPlaced(4, {102, 2, 0});

    dialogs.SetProject(project);
    EXPECT_TRUE(axes.isHidden() && threePoint.isHidden());
    dialogs.ShowDialog(project);
    EXPECT_TRUE(threePoint.isVisible() && axes.isHidden());
}

TEST_F(ScaleRotationTest, ObserversSeeOnlyTheFinishedHandOver)
{
    DefineScale("3");
    Click(axes, "ok");
    std::vector<TransformType> seen;
    // The observer dereferences the active transform, so the scale stored above has to come first.
    RegisteredObject observer([&] { seen.push_back(project->GetActiveTransform()->GetType()); });
    observer.RegisterWith(*project);

    dialogs.ShowDialog(project);
    Click(axes, "threePoint");
    DefineThreePoints();
    Click(threePoint, "ok");

    dialogs.ShowDialog(project);
    Define(threePoint, "define3", {4});
    DeleteMarks(8);
    Click(threePoint, "ok");
    // One notice for each ok, with the new transform already active, and none for a state in
    // between.
    EXPECT_THAT(seen, ElementsAre(TransformType::ThreePoint, TransformType::ThreePoint));
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_TRUE(PointOf(4)->IsUsedByTransform());
    EXPECT_FALSE(PointOf(3)->IsUsedByTransform());
}

TEST_F(ScaleRotationTest, ThreePointsMustBePresentAndUnique)
{
    Click(axes, "threePoint");
    const auto expectRefusal = [&](int textId) {
        Click(threePoint, "ok");
        EXPECT_THAT(messages.TakeIds(), ElementsAre(textId));
        EXPECT_FALSE(project->GetThreePointTransform());
        DefineThreePoints();
    };
    // Each call presses ok first and then fills in a complete definition, so the line before the
    // next call spoils just one thing.
    expectRefusal(519);
    Define(threePoint, "define3", {1});
    expectRefusal(519);
    // 0.1 km is 100 m, which puts the target of point 2 on that of point 1, at (100, 0, 0).
    Type(threePoint, "x2", "0.1 km");
    expectRefusal(518);
    Type(threePoint, "z3", "");
    expectRefusal(484);
    DeleteMarks(2);
    expectRefusal(519);
}

} // namespace
} // namespace quintor
