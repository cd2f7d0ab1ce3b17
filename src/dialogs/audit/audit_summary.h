#pragma once

#include "compute/bundle_control.h"
#include "dialogs/audit/audit_assessment.h"
#include "uikit/dialogs/tarn_dialog.h"

class QLabel;
class QPlainTextEdit;

namespace quintor {

/// The project's overall quality, with suggestions to step through and the details on request.
class AuditSummary : public TarnDialog {
    Q_OBJECT

public:
    AuditSummary(QWidget* parent, const AuditReport& report, AuditPurpose purpose);

    /// Runs modally. False after Cancel or Esc; closing the window counts as consent.
    bool Run();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// Shows the next one, and the first again after the last.
    void ShowSuggestion();

    AuditAssessment assessment;
    std::size_t nextSuggestion = 0;
    QLabel* counter;
    QPlainTextEdit* suggestion;
};

} // namespace quintor
