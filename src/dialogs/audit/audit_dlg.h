#pragma once

#include "uikit/dialogs/tarn_dialog.h"

namespace quintor {

struct AuditReport;

/// All figures of an audit, with their ratings.
class Auditdlg : public TarnDialog {
    Q_OBJECT

public:
    Auditdlg(QWidget* parent, const AuditReport& report);
};

} // namespace quintor
