/*
 * Shows the mark and the suggestions of an audit and asks whether to go on. The constructor
 * assesses the report once and builds the widgets; the Next button then steps through the stored
 * suggestions by way of ShowSuggestion. Run blocks until the dialog ends and turns its result into
 * a yes or no.
 */
#include "dialogs/audit/audit_summary.h"

#include "core/strings.h"
#include "core/texts/audit_dialog_texts.h"
#include "dialogs/audit/audit_dlg.h"
#include "uikit/qt_text.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace quintor {
namespace {

QLabel* QualityMark(int mark)
{
    // `mark` must be from 1 to 5, as AssessAudit yields it: 2 gives "2  poor". For any other value
    // at() throws std::out_of_range.
    constexpr std::array names{"1  bad", "2  poor", "3  fair", "4  good", "5  excellent"};
    auto* label = Named("mark", new QLabel(names.at(mark - 1)));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

AuditSummary::AuditSummary(QWidget* parent, const AuditReport& report, AuditPurpose purpose)
    : TarnDialog("auditSummary", "Audit Summary", parent), assessment(AssessAudit(report)),
      counter(Named("counter", new QLabel)), suggestion(Named("suggestion", new QPlainTextEdit))
{
    auto* quality = new QHBoxLayout;
    quality->addWidget(new QLabel("Project Quality (0-5):"));
    quality->addWidget(QualityMark(assessment.mark), 1);
    // The button keeps its own copy of the report, because `report` is only a reference that may
    // be gone by the time of a click.
    quality->addWidget(Button("details", "Details...", [this, report] { Auditdlg(this, report).exec(); }));

    suggestion->setReadOnly(true);
    suggestion->setFixedHeight(5 * fontMetrics().lineSpacing());
    suggestion->setMinimumWidth(60 * fontMetrics().averageCharWidth());
    auto* advice = new QGridLayout;
    advice->addWidget(counter, 0, 0);
    QPushButton* next = Button("next", "Next Suggestion", [this] { ShowSuggestion(); });
    // With one suggestion or none there is nothing to step to.
    next->setEnabled(assessment.suggestions.size() > 1);
    advice->addWidget(next, 0, 1, Qt::AlignRight);
    advice->addWidget(suggestion, 1, 0, 1, 2);

    QDialogButtonBox* buttons = OkCancelHelpRow(texts::auditSummaryHelp);
    QPushButton* proceed = buttons->button(QDialogButtonBox::Ok);
    // Only the caption depends on the purpose; the button keeps its Ok role.
    proceed->setText(ToQString(purpose == AuditPurpose::Processing ? texts::auditProcess : texts::auditOk));

    auto* overall = new QVBoxLayout;
    overall->addLayout(quality);
    const auto addNote = [&](const char* name, const QString& text) {
        auto* note = Named(name, new QLabel(text));
        note->setWordWrap(true);
        overall->addWidget(note);
    };
    if (const ObjectSize& size = report.objectSize; size.shapeSetAside) {
        const auto length = [&](double metres) { return report.units.FormatLength(metres); };
        addNote("sizeNote", ToQString(texts::shapeSetAside, length(size.shape.x()), length(size.shape.y()),
                                      length(size.shape.z()), length(size.ofPoints)));
    }
    if (!report.photosApart.empty())
        addNote("apartNote", ToQString(texts::photosApart, ListNumbers(report.photosApart)));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel({}, overall));
    layout->addWidget(ShadedPanel({}, advice));
    layout->addWidget(buttons);
    // Waits until the button has its place in the dialog, since a hidden widget's request for
    // focus is remembered through its parents.
    proceed->setFocus();
    // Fills the box at once, so the first click on Next already goes on to the second suggestion.
    ShowSuggestion();
}

bool AuditSummary::Run()
{
    return exec() == Accepted;
}

void AuditSummary::closeEvent(QCloseEvent* event)
{
    // QDialog's own handler would reject, so it is not called. Accepting sets the result that
    // makes Run return true.
    accept();
    event->accept();
}

void AuditSummary::ShowSuggestion()
{
    const std::vector<Text>& all = assessment.suggestions;
    // Leaves before the index and the remainder below, which would be a division by zero for an
    // empty list.
    if (all.empty()) {
        counter->setText("No suggestions");
        return;
    }
    suggestion->setPlainText(ToQString(all[nextSuggestion]));
    counter->setText(QString("Suggestion #%1 of %2").arg(nextSuggestion + 1).arg(all.size()));
    // The index is moved on only after it has been shown. With three suggestions, index 2 shows
    // "Suggestion #3 of 3" and then becomes 0.
    nextSuggestion = (nextSuggestion + 1) % all.size();
}

} // namespace quintor
