/*
 * Drives the point audit dialog through its buttons and reads the outcome from its labels and from
 * the fixture's highlighted ids. The tests open it on a selection, step forward with next and sort
 * it again, so the ids gathered on the way show the order of the points.
 */
#include "core/texts/audit_dialog_texts.h"
#include "dialogs/audit/point_audit.h"
#include "dialogs/measuring_fixture.h"
#include "support/widgets/input.h"

#include <QLabel>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PointAuditTest : public MeasuringFixture {
protected:
    PointAudit& Open(const std::vector<int>& ids)
    {
        Select(ids);
        dialog.emplace(nullptr, static_cast<PhotoWindows&>(*this), selection, project, texts::pointAuditSelectedTitle);
        dialog->ShowDialog();
        return *dialog;
    }

    /// The ids from the current point to the last.
    std::vector<int> Walk()
    {
        // Starts with what is highlighted now, so points before the current one are missing from
        // the result.
        std::vector<int> ids = highlighted;
        while (Find(*dialog, "next").isEnabled()) {
            Click(*dialog, "next");
            ids.insert(ids.end(), highlighted.begin(), highlighted.end());
        }
        return ids;
    }

    std::optional<PointAudit> dialog;
};

TEST_F(PointAuditTest, SkipsUnmarkedPointsAndKeepsTiesInOrder)
{
    DeleteMarks(2);
    DeleteMarks(6, 1);
    PointOf(5)->SetStatus(AuditStatus::Weak);
    PointAudit& audit = Open({5, 2, 6, 3, 7});
    // Opening the dialog already rates the points again: the Weak set above is gone before
    // anything is clicked.
    EXPECT_EQ(PointOf(5)->GetStatus(), AuditStatus::Good);
    EXPECT_THAT(Walk(), ElementsAre(3, 5, 6, 7));
    EXPECT_EQ(TextOf(audit, "position"), "Point 4 of 4 points");

    Click(audit, "sort");
    Click(audit, "by # of photographs");
    Click(audit, "by largest first");
    EXPECT_FALSE(Find(audit, "previous").isEnabled());
    Click(audit, "start");
    SaveScreenshot(audit, "point_audit");
    // Point 6 has the fewest photographs. 5, 3 and 7 tie and keep the order in which they were
    // selected, not the order of the first walk.
    EXPECT_THAT(Walk(), ElementsAre(5, 3, 7, 6));
    EXPECT_EQ(TextOf(audit, "angle") + TextOf(audit, "tightness"), "n/an/a");
    EXPECT_THAT(messages.ids, IsEmpty());

    PressKey(audit, Qt::Key_Escape);
    EXPECT_THAT(highlighted, IsEmpty());
    // Point 2 has no marks left, so there is nothing to audit and the dialog stays hidden.
    EXPECT_FALSE(Open({2}).isVisible());
}

TEST_F(PointAuditTest, TheDialogGrowsWithALongListOfPhotographs)
{
    const int shortHeight = Open({2}).height();
    dialog.reset();
    project = MakeScene({.photos = 60, .points = 4, .processed = true}).project;
    PointAudit& audit = Open({2});
    const auto& numbers = Find<QLabel>(audit, "photoNumbers");
    EXPECT_GT(audit.height(), shortHeight);
    // The label must be tall enough for its text when wrapped at the present width.
    EXPECT_GE(numbers.height(), numbers.heightForWidth(numbers.width()));
}

TEST_F(PointAuditTest, QuittingASortKeepsTheOldOrder)
{
    PointAudit& audit = Open({1, 2, 3});
    Click(audit, "next");
    Click(audit, "sort");
    Click(audit, "by largest first");
    ScriptedProgress progress;
    progress.quitWhen = [](const Progress&) { return true; };
    Click(audit, "start");
    Click(audit, "by smallest first");
    // The audit still stands at point 2, where next had left it, and 3 still follows.
    EXPECT_THAT(Walk(), ElementsAre(2, 3));
    EXPECT_THAT(messages.ids, IsEmpty());
}

} // namespace
} // namespace quintor
