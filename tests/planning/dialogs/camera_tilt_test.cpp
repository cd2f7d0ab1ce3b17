/*
 * Runs the tilt dialog with scripted answers and checks the picture it shows, the value it returns
 * and the messages for refused text. Run registers the answer before it opens the dialog, and gets
 * the tilt after OK or nothing after cancelling or closing. The pictures belong to tilts of 0, -90
 * and 90 degrees and follow the text while it is being edited.
 */
#include "planning/dialogs/camera_tilt.h"

#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

/// Which of the three pictures the dialog shows, by object name.
std::string ShownPicture(const QDialog& dialog)
{
    // The names are joined, so two pictures shown at once give a text that matches no expectation.
    std::string shown;
    // isHidden asks for the picture's own state and does not depend on whether the dialog is on
    // the screen.
    for (const char* name : {"upright", "clockwise", "counterClockwise"})
        if (!Find(dialog, QString(name) + "Picture").isHidden())
            shown += name;
    return shown;
}

class CameraTiltTest : public testing::Test {
protected:
    std::optional<double> Run(double tilt, const DialogScript::Answer& answer)
    {
        script.Expect("cameraTilt", answer);
        return CameraTilt::Run(tilt, nullptr);
    }

    ScriptedMessages messages;
    DialogScript script;
};

TEST_F(CameraTiltTest, ThePictureFollowsTheValueWithinStrictBounds)
{
    // A picture shows when the tilt is less than 10 degrees from its own: -9.99 still counts as
    // upright, exactly 10 does not, and 99.5 is 9.5 away from 90.
    const std::vector<std::pair<double, std::string>> cases{
        {0.0, "upright"}, {-90.0, "clockwise"}, {90.0, "counterClockwise"}, {45.0, ""}, {10.0, ""}, {-80.0, ""},
        {80.0, ""},       {-9.99, "upright"},   {99.5, "counterClockwise"}};
    for (const auto& [tilt, picture] : cases)
        Run(tilt, [&](QDialog& dialog) {
            EXPECT_EQ(ShownPicture(dialog), picture) << tilt;
            Click(dialog, "cancel");
        });
    Run(0.0, [](QDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, "tilt"), "0.00");
        SaveScreenshot(dialog, "camera_tilt");
        Type(dialog, "tilt", "-85");
        EXPECT_EQ(ShownPicture(dialog), "clockwise");
        // Text that is no number leaves no picture at all, not the previous one.
        Type(dialog, "tilt", "nonsense");
        EXPECT_EQ(ShownPicture(dialog), "");
        Click(dialog, "counterClockwise");
        EXPECT_EQ(TextOf(dialog, "tilt"), "90.00");
        EXPECT_EQ(ShownPicture(dialog), "counterClockwise");
        SaveScreenshot(dialog, "camera_tilt_counter");
        Click(dialog, "clockwise");
        SaveScreenshot(dialog, "camera_tilt_clockwise");
        Click(dialog, "cancel");
    });
}

TEST_F(CameraTiltTest, AnUneditedValueReturnsExactlyAndATypedOneAsTyped)
{
    // The field shows two decimals, so a value read back from its text would have lost digits.
    EXPECT_EQ(Run(12.3456789, [](QDialog& dialog) { Click(dialog, "ok"); }), 12.3456789);
    EXPECT_EQ(Run(12.3456789,
                  [](QDialog& dialog) {
                      Type(dialog, "tilt", "-85");
                      Click(dialog, "ok");
                  }),
              -85.0);
    // The button fills in the text, which then counts as an edit: the result is -90 and not the 45
    // passed in.
    EXPECT_EQ(Run(45.0,
                  [](QDialog& dialog) {
                      Click(dialog, "clockwise");
                      Click(dialog, "ok");
                  }),
              -90.0);
}

TEST_F(CameraTiltTest, ARefusedTextIsNeverApplied)
{
    const std::optional<double> closed = Run(5.0, [](QDialog& dialog) {
        // Besides plain nonsense these are texts that a number parser may accept, but whose value
        // is not finite; 1e999 is too large for a double.
        for (const char* text : {"30 degrees", "", "nan", "inf", "-inf", "1e999"}) {
            Type(dialog, "tilt", text);
            Click(dialog, "ok");
            // A refusal reports a message and keeps the dialog open, so the loop can go on to the
            // next text.
            EXPECT_TRUE(dialog.isVisible()) << text;
        }
        dialog.close();
    });
    EXPECT_EQ(closed, std::nullopt);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(484, 484, 484, 484, 484, 484));

    EXPECT_EQ(Run(5.0,
                  [](QDialog& dialog) {
                      Click(dialog, "clockwise");
                      PressKey(dialog, Qt::Key_Escape);
                  }),
              std::nullopt);
    // After a refusal the same dialog still accepts a corrected text, and spaces around the number
    // do not matter.
    EXPECT_EQ(Run(5.0,
                  [](QDialog& dialog) {
                      Type(dialog, "tilt", "30 degrees");
                      Click(dialog, "ok");
                      Type(dialog, "tilt", " 30 ");
                      Click(dialog, "ok");
                  }),
              30.0);
}

} // namespace
} // namespace quintor
