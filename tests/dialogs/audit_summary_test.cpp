/*
 * Checks how an audit report becomes a mark and a list of suggestions, and how the summary dialog
 * presents them. The tests start from one excellent report and spoil a few figures, so that a
 * changed result can be traced to those figures. The first test calls AssessAudit directly; the
 * others run AuditSummary, whose dialogs are answered by a DialogScript. The answers have to be
 * queued before Run() is called, since they are given while Run() is still busy with the dialog.
 */
#include "dialogs/audit/audit_summary.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <QLabel>
#include <QPushButton>
#include <gmock/gmock.h>

#include <array>
#include <string>

namespace quintor {
namespace {

using testing::ElementsAre;

// The baseline for the tests: on its own it earns the top mark 5 and no suggestions, although its
// average angle is rated Weak. Figures that are not named here, such as onePhotoPoints and
// twoPhotoPoints, keep their defaults. A change to a number here can shift the expected marks in
// the table below.
AuditReport ExcellentReport()
{
    // In the groups of four the order is minimum, maximum, average, rating. The -1 under
    // fiducialsPerPhoto stands for no figure, and the details dialog shows it as "n/a".
    return {.totalPoints = {60, Rating::Good},
            .totalPhotos = {6, Rating::Good},
            .pointsPerPhoto = {40, 60, 50, Rating::Good},
            .fiducialsPerPhoto = {-1, -1, -1, Rating::Good},
            .photoCoverage = {40, 70, 55, Rating::Good},
            .raysPerPoint = {3, 6, 5, Rating::Good},
            .angleAverage = {61, 80, 70, Rating::Weak},
            .tightness = {0, 0, 0, Rating::Good},
            .points = {60, 0, 0},
            .photos = {6, 0, 0}};
}

// Feeds spoiled reports to AssessAudit. The lowest mark that a figure causes wins: 25 points give
// 4, 8 give 3 and 5 give 1. Urgent advice displaces the rest: a photo count of 2 brings suggestion
// 669, but a count of 1 together with 99% of one-photo points brings 684 alone, and an empty
// report brings just 685.
TEST(AuditAssessment, TheWorstFigureSetsTheMarkAndUrgentAdviceStandsAlone)
{
    // Each row holds an edit, the mark expected after it and the suggestion ids in the order they
    // must come. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
    const struct {
        void (*spoil)(AuditReport&);
        int mark;
        std::vector<int> suggestions;
    } cases[] = {
        {[](AuditReport&) {}, 5, {}},
        {[](AuditReport& r) { r.totalPoints.count = 25; }, 4, {}},
        {[](AuditReport& r) { r.totalPoints.count = 8; }, 3, {667}},
        {[](AuditReport& r) { r.totalPoints.count = 5; }, 1, {666}},
        {[](AuditReport& r) { r.totalPhotos.count = 3; }, 4, {}},
        {[](AuditReport& r) { r.totalPhotos.count = 2; }, 2, {669}},
        {[](AuditReport& r) { r.tightness.average = 1; }, 4, {}},
        {[](AuditReport& r) { r.tightness.average = 149; }, 2, {677, 678, 679}},
        {[](AuditReport& r) { r.tightness.average = 150, r.angleAverage.average = 15; }, 1, {677, 678, 679, 680}},
        {[](AuditReport& r) {
             // Replaces the whole coverage group, so its rating falls back to the default, while
             // pointsPerPhoto keeps its other values. Two spoiled figures add up to three
             // suggestions, and the ids come in descending order.
             r.photoCoverage = {4, 30, 20}, r.pointsPerPhoto.minimum = 7;
         },
         2,
         {672, 671, 670}},
        {[](AuditReport& r) {
             // A lowest value of 50% is enough for mark 1, even with an average of 90%.
             r.fiducialsPerPhoto = {50, 100, 90};
         },
         1,
         {683}},
        {[](AuditReport& r) { r.twoPhotoPoints.percent = 40; }, 3, {681}},
        {[](AuditReport& r) { r.onePhotoPoints.percent = 95; }, 4, {}},
        {[](AuditReport& r) { r.onePhotoPoints.percent = 99, r.totalPhotos.count = 1; }, 1, {684}},
        {[](AuditReport& r) { r = {}; }, 1, {685}},
    };
    for (const auto& c : cases) {
        // Adds the row's index to a failure message, as the rows have no names.
        SCOPED_TRACE(&c - cases);
        // A fresh copy for each row keeps one row's edit from leaking into the next.
        AuditReport report = ExcellentReport();
        c.spoil(report);
        const AuditAssessment assessment = AssessAudit(report);
        std::vector<int> ids;
        for (const Text suggestion : assessment.suggestions)
            ids.push_back(suggestion.id);
        EXPECT_EQ(assessment.mark, c.mark);
        // Compares whole vectors, so a suggestion too many or a different order fails as well.
        EXPECT_EQ(ids, c.suggestions);
    }
}

// Steps through the suggestions past the last one, then opens the details from within the summary.
TEST(AuditSummary, SuggestionsWrapAroundAndDetailsShowTheFigures)
{
    AuditReport report = ExcellentReport();
    // A lowest coverage of 4% yields mark 2 and two suggestions, which is the least that can show
    // the wrap-around.
    report.photoCoverage = {4, 30, 20, Rating::Bad};
    DialogScript script;
    script.Expect("auditSummary", [](QDialog& summary) {
        SaveScreenshot(summary, "audit_summary");
        EXPECT_EQ(TextOf(summary, "mark"), "2  poor");
        // Every pass reads the counter before it clicks, so the third text proves that "next"
        // leads from the last suggestion back to the first.
        for (const char* counter : {"Suggestion #1 of 2", "Suggestion #2 of 2", "Suggestion #1 of 2"}) {
            EXPECT_EQ(TextOf(summary, "counter"), counter);
            Click(summary, "next");
        }
        // Opens the details dialog while the summary is still up. The second script entry answers
        // it, and only then does the click on "ok" follow.
        Click(summary, "details");
        Click(summary, "ok");
    });
    script.Expect("auditDetails", [](QDialog& details) {
        SaveScreenshot(details, "audit_details");
        // The details name their cells by row and column. The 30 is the second number of the
        // coverage group set above, its maximum.
        EXPECT_EQ(TextOf(details, "Photo Coverage (%area)/Max."), "30");
        EXPECT_EQ(TextOf(details, "Photo Coverage (%area)/Acceptable?"), "no");
        EXPECT_EQ(TextOf(details, "Fiducials Per Photo (%)/Min."), "n/a");
        Click(details, "close");
    });
    EXPECT_TRUE(AuditSummary(nullptr, report, AuditPurpose::Processing).Run());
}

// With one suggestion or none the button has to be off, as there is no other suggestion to show.
TEST(AuditSummary, NextSuggestionIsOffWhenThereIsNothingToStepTo)
{
    AuditReport single = ExcellentReport();
    single.totalPoints.count = 8;
    const AuditReport none = ExcellentReport();
    // Makes sure that the two reports really have one suggestion and none before the dialogs are
    // judged by them.
    ASSERT_EQ(AssessAudit(single).suggestions.size(), 1U);
    ASSERT_THAT(AssessAudit(none).suggestions, testing::IsEmpty());

    DialogScript script;
    // The answers are queued in the order of the two runs below: first the report with a single
    // suggestion, then the one without.
    for (const char* counter : {"Suggestion #1 of 1", "No suggestions"})
        script.Expect("auditSummary", [counter](QDialog& summary) {
            EXPECT_EQ(TextOf(summary, "counter"), counter);
            EXPECT_FALSE(summary.findChild<QPushButton*>("next")->isEnabled());
            Click(summary, "ok");
        });
    EXPECT_TRUE(AuditSummary(nullptr, single, AuditPurpose::Processing).Run());
    EXPECT_TRUE(AuditSummary(nullptr, none, AuditPurpose::Statistics).Run());
}

/// The texts of the summary's notes on the object's size and on the photographs left out, empty for a note that it
/// does not show.
std::array<std::string, 2> NotesOf(const AuditReport& report, const QString& screenshot)
{
    // Starts as two empty strings, and the script fills in those notes whose label exists. An
    // absent label therefore reads as "".
    std::array<std::string, 2> notes;
    DialogScript script;
    script.Expect("auditSummary", [&](QDialog& summary) {
        SaveScreenshot(summary, screenshot);
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (const QString name = i == 0 ? "sizeNote" : "apartNote"; summary.findChild<QLabel*>(name))
                notes[i] = TextOf(summary, name);
        Click(summary, "ok");
    });
    // The script's lambda writes to the notes by reference during this call, so they are complete
    // when it returns.
    EXPECT_TRUE(AuditSummary(nullptr, report, AuditPurpose::Processing).Run());
    return notes;
}

// Compares a report without notes, one whose object size comes from the points and one with
// photographs set apart.
TEST(AuditSummary, SaysWhenThePointsGiveTheObjectItsSizeAndNamesThePhotographsLeftOut)
{
    AuditReport plain = ExcellentReport();
    plain.units = Units(UnitType::Millimetres);
    AuditReport sized = plain;
    // The sizes are given in metres and the note shows them in the report's millimetres: 35.6
    // becomes 35600 mm, and 0.0015 becomes 1.5 mm.
    sized.objectSize = {.size = 35.6, .shape = {0.001, 0.002, 0.0015}, .ofPoints = 35.6, .shapeSetAside = true};
    AuditReport apart = ExcellentReport();
    apart.photosApart = {12, 13};

    EXPECT_THAT(NotesOf(plain, "audit_summary_plain"), ElementsAre("", ""));
    EXPECT_THAT(NotesOf(sized, "audit_summary_size"),
                ElementsAre("The object's shape measures 1 mm by 2 mm by 1.5 mm, but the points that can be located "
                            "span 35600 mm. The audit and the processing take the object's size from the points. "
                            "Correct the size of the shape in the camera layout.",
                            ""));
    EXPECT_THAT(NotesOf(apart, "audit_summary_apart"),
                ElementsAre("", "Photograph(s) 12, 13 share no usable point with the other photographs, so that "
                                "nothing ties them to the rest. The processing leaves them out. Mark and reference on "
                                "each of them several points that two or more of the others show too."));
}

// Run() answers false for a cancelled summary and true for one that was closed by its window, so
// the two ways out must not be merged.
TEST(AuditSummary, EscapeCancelsButClosingTheWindowProceeds)
{
    DialogScript script;
    script.ExpectAndCancel("auditSummary").Expect("auditSummary", [](QDialog& summary) { summary.close(); });
    EXPECT_FALSE(AuditSummary(nullptr, ExcellentReport(), AuditPurpose::Processing).Run());
    EXPECT_TRUE(AuditSummary(nullptr, ExcellentReport(), AuditPurpose::Processing).Run());
}

} // namespace
} // namespace quintor
