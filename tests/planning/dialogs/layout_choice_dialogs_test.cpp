/*
 * Tests two small dialogs that return either an answer or nothing: the number of a restriction
 * kind, and a description as text. The scripted clicks are registered before the dialog is run.
 * Only OK may give a result; cancelling and closing both give nullopt, whatever was chosen or
 * typed before.
 */
#include "planning/dialogs/add_restriction.h"
#include "planning/dialogs/layout_desc_dlg.h"

#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <QRadioButton>
#include <gmock/gmock.h>

namespace quintor {
namespace {

// One flag for each kind, where the position in the array is the number that the dialog returns.
constexpr std::array<bool, restrictionKindCount> allOffered{true, true, true, true, true, true};

// Opens the dialog once with a script of its own, so that no expectation carries over from one
// call to the next. A false flag marks a kind that cannot be chosen.
std::optional<int> ChooseRestriction(const std::array<bool, restrictionKindCount>& offered,
                                     const DialogScript::Answer& answer)
{
    DialogScript script;
    script.Expect("addRestriction", answer);
    return AddRestriction::Run(offered, nullptr);
}

TEST(AddRestrictionTest, TheLastChoiceCountsAndOnlyOK)
{
    // The second click replaces the first, so the result is the number of the ceiling, 1.
    EXPECT_EQ(ChooseRestriction(allOffered,
                                [](QDialog& dialog) {
                                    SaveScreenshot(dialog, "add_restriction");
                                    Click(dialog, "wallPlusY");
                                    Click(dialog, "ceiling");
                                    Click(dialog, "ok");
                                }),
              1);
    // Nothing is selected when the dialog opens, so OK alone gives no kind.
    EXPECT_EQ(ChooseRestriction(allOffered, [](QDialog& dialog) { Click(dialog, "ok"); }), std::nullopt);
    EXPECT_EQ(ChooseRestriction(allOffered,
                                [](QDialog& dialog) {
                                    Click(dialog, "wallPlusX");
                                    Click(dialog, "cancel");
                                }),
              std::nullopt);
    EXPECT_EQ(ChooseRestriction(allOffered,
                                [](QDialog& dialog) {
                                    Click(dialog, "floor");
                                    dialog.close();
                                }),
              std::nullopt);
}

TEST(AddRestrictionTest, AKindAlreadyPresentCannotBeChosen)
{
    // The first flag belongs to the floor, whose button is therefore disabled and ignores the
    // click. The result 4 is a kind whose flag is true.
    EXPECT_EQ(ChooseRestriction({false, true, true, true, true, false},
                                [](QDialog& dialog) {
                                    EXPECT_FALSE(Find<QRadioButton>(dialog, "floor").isEnabled());
                                    EXPECT_TRUE(Find<QRadioButton>(dialog, "ceiling").isEnabled());
                                    Click(dialog, "floor");
                                    Click(dialog, "wallPlusX");
                                    Click(dialog, "wallMinusX");
                                    Click(dialog, "ok");
                                }),
              4);
    // The empty braces set every flag to false, so the click has no effect and OK finds nothing
    // selected.
    EXPECT_EQ(ChooseRestriction({},
                                [](QDialog& dialog) {
                                    Click(dialog, "wallMinusY");
                                    Click(dialog, "ok");
                                }),
              std::nullopt);
}

TEST(LayoutDescriptionTest, OnlyOKGivesTheTextEvenAnEmptyOne)
{
    DialogScript script;
    script.Expect("layoutDescription", [](QDialog& dialog) {
        SaveScreenshot(dialog, "layout_description");
        Type(dialog, "description", "Four corners, one floor");
        Click(dialog, "ok");
    });
    EXPECT_EQ(LayoutDescDlg::Run(nullptr), "Four corners, one floor");
    // OK on an untouched field gives an empty text, which is an answer and differs from nullopt.
    // It also shows that the text of the previous dialog is not kept.
    script.ExpectAndClick("layoutDescription", "ok");
    EXPECT_EQ(LayoutDescDlg::Run(nullptr), "");
    script.Expect("layoutDescription", [](QDialog& dialog) {
        Type(dialog, "description", "Abandoned");
        dialog.close();
    });
    EXPECT_EQ(LayoutDescDlg::Run(nullptr), std::nullopt);
}

} // namespace
} // namespace quintor
