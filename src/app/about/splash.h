#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <QTimer>

#include <chrono>

namespace quintor {

/// Shown over the main window at start-up, until its time is up. One click holds it, as a modal dialog, and a second
/// closes it. Closing deletes it.
class Splash : public TarnDialog {
public:
    static constexpr std::chrono::milliseconds duration{4000};

    explicit Splash(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer timer;
};

} // namespace quintor
