/*
 * Drives the input controls with simulated keys and mouse events and checks the values, texts and
 * callbacks that result. The number field and the thumb wheel both keep a value more exact than
 * the text they show, and the wheel adds steps, limits and commits to that. The button tests
 * follow a press through its moves to the release, where the pointer's path decides which
 * callbacks run. Callbacks are set before the input that they are to record.
 */
#include "support/scripted_sinks.h"
#include "support/widgets/input.h"
#include "uikit/controls/buttons.h"
#include "uikit/controls/highlight_button.h"
#include "uikit/controls/number_field.h"
#include "uikit/controls/thumb_wheel.h"

#include <QElapsedTimer>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

TEST(NumberField, KeepsItsExactValueUntilEditedIntoAnotherText)
{
    NumberField field;
    Show(field);
    EXPECT_EQ(field.GetValue(), std::nullopt);
    field.SetValue(1.23456789, 2);
    EXPECT_EQ(field.GetValue(), 1.23456789);

    // Typed back to the text that it showed, it still holds what it was given, not the rounded text.
    field.end(false);
    PressKey(field, Qt::Key_7);
    EXPECT_EQ(field.GetValue(), 1.237);
    PressKey(field, Qt::Key_Backspace);
    EXPECT_FALSE(field.IsEdited());
    EXPECT_EQ(field.GetValue(), 1.23456789);
    Type(field, "1.23");
    EXPECT_EQ(field.GetValue(), 1.23456789);
    field.SetEditedText("1.23");
    EXPECT_EQ(field.GetValue(), 1.23) << "a text given as if typed counts as typed";
    field.SetValue(2.345678, 2);
    EXPECT_FALSE(field.IsEdited()) << "a value set replaces the text given";
    EXPECT_EQ(field.GetValue(), 2.345678);

    Type(field, "1.2");
    EXPECT_EQ(field.GetValue(), 1.2);
    // A text counts as a number as a whole or not at all: 12 apples is not read as 12.
    for (const char* text : {"", "1,5", "12 apples", "nan"}) {
        Type(field, text);
        EXPECT_EQ(field.GetValue(), std::nullopt) << text;
    }
}

TEST(ThumbWheel, SnapsTowardZeroWithoutLosingAQuantum)
{
    // Both signs go toward zero, so -1.7 gives -1.5 and not -2. The sum 0.24 + 0.1 can lie a hair
    // under 0.34 in binary, where plain truncation would lose a whole 0.01. A quantum of zero
    // leaves the value alone, and 5e6 in steps of 1e-4 is 5e10 steps, more than 32 bits can count.
    const struct {
        double value, quantum, snapped;
    } cases[] = {{1.7, 0.5, 1.5},       {-1.7, 0.5, -1.5},          {0.24 + 0.1, 0.01, 0.34},
                 {0.1234, 0.0, 0.1234}, {-0.24 - 0.1, 0.01, -0.34}, {5e6, 1e-4, 5e6}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SnapToQuantum(c.value, c.quantum), c.snapped) << c.value;
    // The comparison above takes -0.0 and 0.0 as equal, so the sign of a zero result needs its own
    // check.
    EXPECT_FALSE(std::signbit(SnapToQuantum(-0.001, 0.01)));
}

TEST(ThumbWheel, ClicksAddUpEvenWhenTooSmallToShow)
{
    // Twelve clicks of 0.001 make 1.012, though the field shows two decimals. Were each result
    // read back from the text, 1.001 would become 1.00 again and the wheel would never move.
    ThumbWheel wheel(1.0, 0.001, 0.001);
    int commits = 0;
    wheel.SetCallbacks([] { ADD_FAILURE() << "a short click is no repeat"; }, [&] { ++commits; });
    Show(wheel);
    for (int click = 0; click < 12; ++click)
        Click(wheel, "up");
    EXPECT_EQ(commits, 0);

    // With the quiet release off, the click down commits and takes 1.012 to 1.011. The click on
    // the disabled wheel changes neither the value nor the count.
    wheel.SetQuietRelease(false);
    Click(wheel, "down");
    wheel.Disable();
    Click(wheel, "down");
    EXPECT_NEAR(wheel.GetValue(), 1.011, 1e-12);
    EXPECT_EQ(TextOf(wheel, "field"), "1.01");
    EXPECT_EQ(commits, 1);
}

TEST(ThumbWheel, AHeldArrowAcceleratesFromTheEighthRepeatUpToTheLimit)
{
    ThumbWheel wheel(0.0, 1.0, 1.0);
    wheel.SetMaximum(20.0);
    std::vector<double> values;
    wheel.SetCallbacks([&] { values.push_back(wheel.GetValue()); }, {});
    Show(wheel);

    QElapsedTimer sincePress;
    sincePress.start();
    // The press alone makes no step: the first value recorded is 1, and it comes with the first
    // repeat. The delay has only a lower bound, since a busy machine may deliver that repeat late.
    Press(Find(wheel, "up"), {4, 4});
    ASSERT_TRUE(WaitUntil([&] { return !values.empty(); }));
    EXPECT_GE(sincePress.elapsed(), 479);
    ASSERT_TRUE(WaitUntil([&] { return values.size() == 10; }));
    Release(Find(wheel, "up"), {4, 4});
    // Seven repeats add 1 each; from the eighth on the step is 5, giving 12 and 17, and 22 is cut
    // to the maximum of 20.
    EXPECT_THAT(values, ElementsAre(1, 2, 3, 4, 5, 6, 7, 12, 17, 20));

    Click(wheel, "down");
    EXPECT_EQ(wheel.GetValue(), 19.0);
}

TEST(ThumbWheel, JudgesTypedTextOnlyWhenItIsFinished)
{
    ThumbWheel wheel(1.0, 0.25, 0.25);
    wheel.SetMinimum(0.5);
    std::vector<double> commits;
    wheel.SetCallbacks({}, [&] { commits.push_back(wheel.GetValue()); });
    Show(wheel);

    // The second Return shows that an unchanged value is not committed again. The numbers 0.7 and
    // 0.705 pass as typed, without being snapped to the step of 0.25.
    for (const char* text : {"0.7", "0.1", "0.705"}) {
        Type(wheel, text);
        PressKey(wheel, Qt::Key_Return);
        PressKey(wheel, Qt::Key_Return);
    }
    EXPECT_THAT(commits, ElementsAre(0.7, 0.705)) << "0.1 is held at the limit, but not committed";
    Type(wheel, "0.1");
    PressKey(wheel, Qt::Key_Return);
    EXPECT_EQ(TextOf(wheel, "field"), "0.50");

    Type(wheel, "3");
    // The click first takes over the unfinished 3 and then adds 0.25; a step from the old value
    // 0.5 would give 0.75.
    Click(wheel, "up");
    EXPECT_EQ(wheel.GetValue(), 3.25);
    // Typed back to the text that it shows, it commits nothing.
    wheel.SetValue(1.2345);
    Type(wheel, "1.23");
    PressKey(wheel, Qt::Key_Return);
    EXPECT_EQ(commits.size(), 2U);
    EXPECT_EQ(wheel.GetValue(), 1.2345);

    // A field that loses the focus only because its dialog goes commits nothing.
    auto doomed = std::make_unique<ThumbWheel>(1.0, 0.25, 0.25);
    doomed->SetCallbacks({}, [&] { commits.push_back(-1.0); });
    Show(*doomed);
    Type(*doomed, "2");
    doomed.reset();
    EXPECT_EQ(commits.size(), 2U);
}

TEST(ThumbWheel, RefusesTypedTextThatIsNoNumberAndKeepsItsValue)
{
    ScriptedMessages messages;
    ThumbWheel wheel(1.25, 0.25, 0.25);
    wheel.SetMinimum(0.5);
    int commits = 0;
    wheel.SetCallbacks({}, [&] { ++commits; });
    Show(wheel);
    for (const char* text : {"1,5", "12abc", "abc", ""}) {
        Type(wheel, text);
        PressKey(wheel, Qt::Key_Return);
        EXPECT_EQ(wheel.GetValue(), 1.25) << text;
        EXPECT_EQ(TextOf(wheel, "field"), "1.25") << text;
    }
    EXPECT_THAT(messages.TakeIds(), ElementsAre(484, 484, 484, 484));
    EXPECT_EQ(commits, 0);

    // An arrow clicked over such a text steps from the value in force.
    Type(wheel, "abc");
    Click(wheel, "up");
    EXPECT_EQ(wheel.GetValue(), 1.5);
}

TEST(ThumbWheel, AClickStopsAtALimitButNeverLeapsToIt)
{
    ThumbWheel wheel(0.3, 0.01, 0.1);
    wheel.SetMinimum(0.5);
    wheel.SetMaximum(0.8);
    Show(wheel);
    std::vector<double> values;
    // Below the minimum, 0.3 stays put on the click down and then climbs by 0.1 to 0.6, without a
    // jump to 0.5. From 0.57 a click down would reach 0.47, so it stops at 0.5. Above the maximum
    // of 0.8, 0.95 refuses to go up and comes down to 0.85.
    for (const char* arrow : {"down", "up", "up", "up"}) {
        Click(wheel, arrow);
        values.push_back(wheel.GetValue());
    }
    wheel.SetValue(0.57);
    for (const char* arrow : {"down", "down"}) {
        Click(wheel, arrow);
        values.push_back(wheel.GetValue());
    }
    wheel.SetValue(0.95);
    for (const char* arrow : {"up", "down"}) {
        Click(wheel, arrow);
        values.push_back(wheel.GetValue());
    }
    using testing::DoubleNear;
    // Summed steps carry rounding errors and get a tolerance; a value stopped by the limit is the
    // limit itself, so 0.5 must match exactly.
    EXPECT_THAT(values,
                ElementsAre(DoubleNear(0.3, 1e-12), DoubleNear(0.4, 1e-12), DoubleNear(0.5, 1e-12),
                            DoubleNear(0.6, 1e-12), 0.5, 0.5, DoubleNear(0.95, 1e-12), DoubleNear(0.85, 1e-12)));
}

TEST(Buttons, DraggingOffCancelsAClickAndEndsARepetitionOnceEvenWhenThePointerComesBack)
{
    const std::vector<std::vector<QPoint>> paths = {{{500, 5}}, {{500, 5}, {5, 5}}};
    for (const std::vector<QPoint>& path : paths) {
        SCOPED_TRACE(path.size());
        ResourceButton plain("thumb_up");
        int clicks = 0;
        plain.SetClickCallback([&] { ++clicks; });
        RepeatingButton repeating("thumb_up");
        int releases = 0;
        repeating.SetClickCallback([] { ADD_FAILURE(); });
        repeating.SetReleaseCallback([&] { ++releases; });
        for (ResourceButton* button : {&plain, static_cast<ResourceButton*>(&repeating)}) {
            Show(*button);
            Press(*button, {5, 5});
            for (const QPoint to : path)
                MoveTo(*button, to);
            EXPECT_FALSE(button->IsPressed());
            Release(*button, path.back());
        }
        EXPECT_EQ(releases, 1);
        EXPECT_EQ(clicks, 0);

        // The cancelled press must leave nothing behind that swallows the next click.
        Click(plain, {5, 5});
        EXPECT_EQ(clicks, 1);
    }
}

TEST(Buttons, ADragPadFollowsThePointerOutsideItself)
{
    PositionalButton pad("thumb_up");
    std::string calls;
    QPoint total;
    pad.SetPressCallback([&] { calls += '['; });
    pad.SetReleaseCallback([&] { calls += ']'; });
    pad.SetClickCallback([&] {
        calls += 'c';
        // Each movement covers only the way since the previous call, so the sum must equal the
        // whole drag from 5,5 to 405,-35.
        total += pad.GetMovement();
    });
    Show(pad);
    Drag(pad, {5, 5}, {405, -35});
    // The button is no longer held, so this move must add no c after the closing bracket.
    MoveTo(pad, {6, 6});
    EXPECT_EQ(calls, "[ccccc]");
    EXPECT_EQ(total, QPoint(400, -40));
}

TEST(HighlightButton, OnlyAPlainDoubleClickIsPending)
{
    HighlightButton button;
    button.resize(40, 40);
    std::vector<bool> pending;
    QObject::connect(&button, &HighlightButton::clicked, [&] { pending.push_back(button.TakePendingClick()); });
    Show(button);
    DoubleClick(button, {9, 9});
    DoubleClick(button, {9, 9}, Qt::ShiftModifier);
    // A double click emits two clicks. Of the plain pair only the second is pending; with Shift
    // neither is.
    EXPECT_THAT(pending, ElementsAre(false, true, false, false));

    const QColor unselected = button.grab().toImage().pixelColor(1, 20);
    button.ToggleSelected();
    EXPECT_NE(button.grab().toImage().pixelColor(1, 20), unselected);
}

} // namespace
} // namespace quintor
