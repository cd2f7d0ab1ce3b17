#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <array>
#include <functional>

class QLabel;

namespace quintor {

class StepBar;

/// Shows up to four nested stages of a computation; the title of the outermost is the caption. It never drives the
/// computation: the monitor fills it, and waits while it is paused. Levels beyond the fourth are ignored.
class ProgressDialog : public TarnDialog {
    Q_OBJECT

public:
    static constexpr int levelCount = 4;

    /// Shows the dialog at once.
    ProgressDialog(QWidget* owner, std::function<void()> quitHandler, std::function<void()> helpHandler);

    void SetLineTitle(int level, const QString& title);
    void SetLineSteps(int level, int steps);
    void SetLineProgress(int level, double percent);
    void ResetProgressLevel(int level);

    bool IsPaused() const { return paused; }
    /// Also ends a pause.
    void CloseDialog();

protected:
    bool OnCancel() override { return false; }

private:
    struct Line {
        QLabel* title = nullptr; ///< null on level 0
        StepBar* bar = nullptr;
    };

    static bool IsShown(int level) { return level >= 0 && level < levelCount; }
    QLayout* LayoutLevels();
    void SetPaused(bool pause);
    void UpdateCaption();

    std::array<Line, levelCount> lines;
    QPushButton* pauseButton;
    QString operationTitle;
    bool paused = false;
};

} // namespace quintor
