/*
 * Plays mouse clicks and drags on a photo window and checks the marks, lines and surfaces that
 * result. Outcomes are read in three ways: from the project, from the window's selection and from
 * the pixels drawn on a plain grey photograph. Undo is exercised along with the gestures, because
 * one gesture has to come back as one action.
 */
#include "photo/photo_windows_fixture.h"

namespace quintor {
namespace {

using testing::ElementsAre;

class Marking : public PhotoWindowsTest {
protected:
    // The reference must be bound here, so the comma operator first puts the project to use and
    // then opens the window on it.
    Marking() : view((Use(MakeUnmarkedProject(folder.Path(), 2)), Open())) {}

    /// The closed chain (50, 50), (200, 50), (50, 200).
    void DrawTriangle()
    {
        // The fourth click hits the first mark and closes the chain, which gives three marks and
        // three lines. Marks()[1] is therefore the one at (200, 50) in the tests below.
        ClickAll(view, PhotoMode::LineMark, {{50, 50}, {200, 50}, {50, 200}, {50, 50}});
        view.SetMode(PhotoMode::Select);
    }

    std::vector<QPointF> SelectedPositions() const
    {
        std::vector<QPointF> positions;
        for (const auto& mark : view.GetDisplayList().GetSelectedModelObjects())
            positions.push_back(PositionOf(*mark));
        return positions;
    }

    /// Whether anything is drawn on the plain grey within a pixel of the place.
    bool IsDrawnAt(QPoint place) const
    {
        const QImage picture = PictureOf(view);
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                if (picture.pixel(place + QPoint(x, y)) != qRgb(128, 128, 128))
                    return true;
        return false;
    }

    MarkPhotoView& view;
};

TEST_F(Marking, AClickOnAMarkOrOffTheImageMakesNoOther)
{
    // (105, 95) is within six pixels on both axes and hits the first mark, (430, 100) is off the
    // image, and (106, 100) is just far enough away to make a second mark.
    ClickAll(view, PhotoMode::PointMark, {{100, 100}, {105, 95}, {430, 100}, {106, 100}});
    ASSERT_EQ(Marks().Count(), 2);
    changeAgent.UndoChanges();
    EXPECT_EQ(Marks().Count(), 1);
}

TEST_F(Marking, AChainOfLinesIsOneUndoAction)
{
    // The repeated click hits the chain's own end and adds neither a mark nor a line.
    ClickAll(view, PhotoMode::LineMark, {{50, 50}, {200, 50}, {200, 50}});
    MoveTo(view, {200, 150});
    // The line that follows the mouse runs from (200, 50) to (200, 150) and passes here. It goes
    // when the mouse leaves the window.
    EXPECT_TRUE(IsDrawnAt({200, 100}));
    Hover(view, false);
    EXPECT_FALSE(IsDrawnAt({200, 100}));
    Click(view, {50, 200});
    EXPECT_EQ(Marks().Count(), 3);
    EXPECT_EQ(FeatureCount(), 2);
    EXPECT_TRUE(IsDrawnAt({125, 125}));

    // One undo takes back three marks and two lines, since the chain counts as a single action.
    changeAgent.UndoChanges();
    EXPECT_EQ(Marks().Count(), 0);
    EXPECT_EQ(FeatureCount(), 0);
    EXPECT_FALSE(IsDrawnAt({125, 125}));

    // The chain has lost its end.
    Click(view, {300, 200});
    EXPECT_EQ(FeatureCount(), 0);
    EXPECT_EQ(project->GetObjectPointCollection().Count(), 1);
}

TEST_F(Marking, ADoubleClickEndsAChain)
{
    ClickAll(view, PhotoMode::LineMark, {{50, 50}});
    DoubleClick(view, {200, 50});
    // With the chain ended, this click starts a new one: a third mark but no second line.
    Click(view, {50, 200});
    EXPECT_EQ(Marks().Count(), 3);
    EXPECT_EQ(FeatureCount(), 1);
}

TEST_F(Marking, ADragOfFivePixelsMovesAMarkWithItsLinesAndUndoRestoresIt)
{
    DrawTriangle();
    // Four pixels on either axis are still a click, and the mark stays. Five start a drag.
    Drag(view, {200, 50}, {204, 54});
    EXPECT_EQ(PositionOf(*Marks()[1]), QPointF(200, 50));
    Drag(view, {200, 50}, {205, 50});
    EXPECT_EQ(PositionOf(*Marks()[1]), QPointF(205, 50));

    Press(view, {205, 50});
    MoveTo(view, {300, 100});
    MoveTo(view, {350, 200});
    // This place is off the image, so the mark keeps the last position inside it, (350, 200).
    MoveTo(view, {450, 200});
    Release(view, {450, 200});
    EXPECT_EQ(PositionOf(*Marks()[1]), QPointF(350, 200));
    // This is on the line from (50, 200) to the moved mark, and (125, 50) is the middle of the
    // line that has left its old place.
    EXPECT_TRUE(IsDrawnAt({200, 200}));
    EXPECT_FALSE(IsDrawnAt({125, 50}));

    // Undo goes back to (205, 50) and not to (200, 50), because the earlier drag is an action of
    // its own.
    changeAgent.UndoChanges();
    EXPECT_EQ(PositionOf(*Marks()[1]), QPointF(205, 50));
    EXPECT_FALSE(IsDrawnAt({200, 200}));
    EXPECT_TRUE(IsDrawnAt({125, 50}));
}

TEST_F(Marking, OnlyAMarkThatIsSelectedAloneMoves)
{
    DrawTriangle();
    Click(view, {50, 50});
    // The press adds the mark to the selection before the drag begins, so two marks are selected
    // and neither moves.
    Drag(view, {200, 50}, {300, 100}, Qt::ShiftModifier);
    EXPECT_THAT(SelectedPositions(), ElementsAre(QPointF(50, 50), QPointF(200, 50)));
    // This press deselects its mark and leaves the other as the only one.
    Drag(view, {200, 50}, {300, 100}, Qt::ShiftModifier);
    EXPECT_THAT(SelectedPositions(), ElementsAre(QPointF(50, 50)));

    // This selects the line between (200, 50) and (50, 200). A selected line beside the mark
    // prevents the move just as a second mark does.
    Click(view, {125, 125});
    Drag(view, {200, 50}, {300, 100}, Qt::ShiftModifier);
    EXPECT_THAT(SelectedPositions(), ElementsAre(QPointF(200, 50)));
}

TEST_F(Marking, RemovingTheDraggedMarkEndsTheDrag)
{
    DrawTriangle();
    Press(view, {200, 50});
    MoveTo(view, {250, 100});
    // The mark is deleted with the button still down. The later move and release must not bring it
    // or its lines back.
    view.DeleteSelected();
    MoveTo(view, {300, 200});
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // The line from (50, 200) would cross this place if the mark still followed the mouse.
    EXPECT_FALSE(IsDrawnAt({175, 200}));
    Release(view, {300, 200});
    // Two of the triangle's lines end at the deleted mark and go with it.
    EXPECT_EQ(FeatureCount(), 1);

    changeAgent.UndoChanges();
    // The mark returns to where it was before the drag, not to (250, 100), where it was when
    // deleted.
    EXPECT_EQ(PositionOf(*Marks()[1]), QPointF(200, 50));
    EXPECT_TRUE(IsDrawnAt({125, 50}));
    // Its overlay is back in its place too: a select-all takes them in the order in which they are hit.
    view.SelectAll();
    EXPECT_THAT(view.GetDisplayList().GetSelectedModelObjects(), ElementsAre(Marks()[0], Marks()[1], Marks()[2]));
}

TEST_F(Marking, ABoxTogglesWhatLiesInItAndWhatIsHiddenCannotBeSelected)
{
    DrawTriangle();
    // The box is drawn from the lower right to the upper left, which must make no difference. Of
    // the three lines, one lies entirely inside it.
    Drag(view, {300, 100}, {20, 20});
    EXPECT_THAT(SelectedPositions(), ElementsAre(QPointF(50, 50), QPointF(200, 50)));
    EXPECT_EQ(view.GetSelectedObjects().size(), 1U);

    // With Shift the box toggles: (50, 50) is inside and was selected, so it drops out, (50, 200)
    // comes in, and (200, 50) is outside and stays.
    Drag(view, {20, 20}, {100, 250}, Qt::ShiftModifier);
    EXPECT_THAT(SelectedPositions(), ElementsAre(QPointF(200, 50), QPointF(50, 200)));

    manager.SetDisplayFlag(DisplayFlag::Points, false);
    view.SelectAll();
    EXPECT_FALSE(view.HasSelectedPoints());
    // With the points hidden, select-all leaves the three lines.
    EXPECT_EQ(manager.GetAllSelected().size(), 3U);
}

TEST_F(Marking, ABoxTakesTheMarksThatItsOutlineRunsThrough)
{
    DrawTriangle();
    // Drawn on the pixels nearest to them: (301, 201) and (300, 250).
    ClickAll(view, PhotoMode::PointMark, {{300.7, 200.6}, {300.5, 250.5}});
    view.SetMode(PhotoMode::Select);
    // The box's edges count as inside. A left edge at 301 takes the mark drawn on column 301 and
    // one at 302 misses it, as does a right edge at 300.
    const struct {
        QPointF from, to;
        std::vector<QPointF> selected;
    } drags[] = {
        {{20, 20}, {200, 50}, {{50, 50}, {200, 50}}},
        {{200, 200}, {50, 50}, {{50, 50}, {200, 50}, {50, 200}}},
        {{20, 250}, {50, 200}, {{50, 200}}},
        {{301, 150}, {340, 240}, {{300.7, 200.6}}},
        {{260, 150}, {340, 201}, {{300.7, 200.6}}},
        {{302, 150}, {340, 240}, {}},
        {{260, 202}, {340, 240}, {}},
        {{260, 150}, {300, 240}, {}},
        {{260, 250}, {340, 290}, {{300.5, 250.5}}},
        {{260, 251}, {340, 290}, {}},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(testing::Message() << drag.from.x() << ", " << drag.from.y());
        Drag(view, drag.from, drag.to);
        EXPECT_EQ(SelectedPositions(), drag.selected);
    }
}

TEST_F(Marking, ThreePointsMakeASurfaceAndFourAreRefused)
{
    DrawTriangle();
    ClickAll(view, PhotoMode::LineMark, {{300, 100}, {300, 250}});
    // The two lines share no end, so together they have four points. The refusal also clears the
    // selection.
    ClickAll(view, PhotoMode::SurfaceSelect, {{125, 50}, {300, 180}});
    EXPECT_THAT(messages.TakeIds(), ElementsAre(368));
    EXPECT_FALSE(view.HasSelection());

    // A line and the mark opposite it make three points, enough for a surface. The fifth feature
    // is that surface, after four lines.
    ClickAll(view, PhotoMode::SurfaceSelect, {{125, 50}, {50, 200}});
    ASSERT_EQ(FeatureCount(), 5);
    EXPECT_FALSE(view.HasSelection());
    EXPECT_TRUE(IsDrawnAt({90, 90}));
    EXPECT_EQ(view.GetDisplayList().HitFeature({90, 90}), project->GetFeatureCollection()[4]);
    // This place is inside the surface too, but five pixels from the first line, and the line
    // takes precedence.
    EXPECT_EQ(view.GetDisplayList().HitFeature({90, 55}), project->GetFeatureCollection()[0]);

    changeAgent.UndoChanges();
    EXPECT_EQ(FeatureCount(), 4);
}

TEST_F(Marking, ALabelBelongsToItsPoint)
{
    ClickAll(view, PhotoMode::PointMark, {{100, 100}});
    // Seven pixels below the mark and thus outside its own reach, so a hit here can come only from
    // the label.
    const QPoint onLabel(105, 107);
    EXPECT_EQ(view.GetDisplayList().HitPoint(onLabel), nullptr);
    manager.SetDisplayFlag(DisplayFlag::PointIds, true);
    EXPECT_EQ(view.GetDisplayList().HitPoint(onLabel), Marks()[0]);
}

/// The church front, processed, on photographs of 400 x 300 pixels.
class MarkingAProcessedProject : public PhotoWindowsTest {
protected:
    MarkingAProcessedProject() { Use(MakeProcessedHouse(folder.Path())); }
};

TEST_F(MarkingAProcessedProject, UndoOfADragGivesThePointBackProcessed)
{
    MarkPhotoView& view = Open();
    view.SetMode(PhotoMode::Select);
    const auto& mark = Marks()[0];
    const auto point = mark->GetObjectPoint();
    // A copy made before the drag, because the point's own values change with it.
    const Point3DRandom processed = point->GetPosition();
    const QPointF from = PositionOf(*mark);

    Drag(view, from, from + QPointF(20, 0));
    ASSERT_EQ(PositionOf(*mark), from + QPointF(20, 0));
    // Moving a mark invalidates the computed position, and the point falls back on a new
    // approximation.
    EXPECT_FALSE(point->IsProcessed());
    EXPECT_NE(point->GetApproximation().value().values(), processed.values());

    changeAgent.UndoChanges();
    EXPECT_EQ(PositionOf(*mark), from);
    EXPECT_TRUE(point->IsProcessed());
    // Undo must restore the computed values, the status and the project's counts, and not just the
    // position of the mark.
    EXPECT_EQ(point->GetPosition().values(), processed.values());
    EXPECT_EQ(point->GetStatus(), AuditStatus::Good);
    EXPECT_EQ(project->CountFixedAndLocatablePoints().fixed, 10);
}

} // namespace
} // namespace quintor
