#pragma once

#include "uikit/dialogs/tarn_dialog.h"

class QVBoxLayout;

namespace quintor {

/// The pictures of the product and the company with the version, as the splash and the About box show them.
QVBoxLayout* ProductBanner(const QWidget& dialog);

class AboutDlg : public TarnDialog {
public:
    explicit AboutDlg(QWidget* parent);
};

/// What the larger edition adds to this one.
class QuintorAltusDlg : public TarnDialog {
public:
    explicit QuintorAltusDlg(QWidget* parent);
};

} // namespace quintor
