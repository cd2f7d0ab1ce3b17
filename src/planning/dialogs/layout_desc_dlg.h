#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <optional>
#include <string>

class QLineEdit;

namespace quintor {

/// Asks for the one-line description that heads a camera layout template.
class LayoutDescDlg : public TarnDialog {
    Q_OBJECT

public:
    /// The description as typed, perhaps empty; nothing when the dialog was not left by OK.
    static std::optional<std::string> Run(QWidget* parent);

private:
    explicit LayoutDescDlg(QWidget* parent);

    QLineEdit* description;
};

} // namespace quintor
