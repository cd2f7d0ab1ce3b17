/*
 * Displays nested stages as rows of bars and offers Pause, Quit and Help. The setters address a
 * row by its level and ignore levels that are not shown. Pausing merely records a flag and changes
 * the texts; whoever runs the computation has to ask IsPaused and wait. The caption is put
 * together from the outermost title and that flag, so a change to either goes through
 * UpdateCaption.
 */
#include "uikit/progress/progress_dialog.h"

#include "core/texts/window_texts.h"
#include "uikit/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace quintor {

/// A bar whose unfinished part is divided into the stage's steps, where those are wide enough to tell apart.
class StepBar : public QProgressBar {
public:
    // Fine enough for tenths of a percent: 25.37 percent becomes the value 253.
    static constexpr int resolution = 1000;

    StepBar()
    {
        setRange(0, resolution);
        setValue(0);
        setTextVisible(false);
    }

    void SetSteps(int count)
    {
        // The count is set again at every refresh, so the bar repaints only when it differs.
        if (std::exchange(steps, count) != count)
            update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        constexpr double narrowestStep = 15.0;
        QProgressBar::paintEvent(event);
        // Ten steps are marked only on a bar wider than 150 pixels. A count of 0 means no steps.
        if (steps < 1 || width() <= narrowestStep * steps)
            return;
        QPainter painter(this);
        // Compares k / steps with value / resolution without dividing. With 4 steps and a value of
        // 500, k = 2 gives 2000 > 2000, which fails, and k = 3 gives 3000 > 2000, so only the mark
        // at three quarters is drawn.
        for (int k = 1; k < steps; ++k)
            if (k * resolution > value() * steps)
                painter.fillRect(k * width() / steps, 2, 1, height() - 4, palette().mid());
    }

private:
    int steps = 0;
};

ProgressDialog::ProgressDialog(QWidget* owner, std::function<void()> quitHandler, std::function<void()> helpHandler)
    : TarnDialog("progressDialog", {}, owner),
      pauseButton(Button("pause", ToQString(texts::pause), [this] { SetPaused(!paused); }))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pauseButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pauseButton);
    buttons->addWidget(Button("quit", "Quit...", std::move(quitHandler)));
    // Asking for help also pauses the computation, until the user presses the pause button again.
    buttons->addWidget(Button("help", "Help...", [this, showHelp = std::move(helpHandler)] {
        showHelp();
        SetPaused(true);
    }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(LayoutLevels());
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // A floor under the width, so that the dialog does not shrink with every shorter title.
    layout->addItem(new QSpacerItem(fontMetrics().averageCharWidth() * 76, 0, QSizePolicy::Fixed));
    show();
}

void ProgressDialog::SetLineTitle(int level, const QString& title)
{
    // Level 0 has no label, and its title pointer is null, so its title must go to the caption.
    if (level == 0) {
        operationTitle = title;
        UpdateCaption();
    } else if (IsShown(level)) {
        lines[level].title->setText(title);
    }
}

void ProgressDialog::SetLineSteps(int level, int steps)
{
    if (IsShown(level))
        lines[level].bar->SetSteps(steps);
}

void ProgressDialog::SetLineProgress(int level, double percent)
{
    // QProgressBar ignores a value outside its range and would keep the old one, hence the clamp.
    if (IsShown(level))
        lines[level].bar->setValue(static_cast<int>(std::clamp(percent, 0.0, 100.0) * StepBar::resolution / 100));
}

void ProgressDialog::ResetProgressLevel(int level)
{
    SetLineTitle(level, {});
    SetLineSteps(level, 0);
    SetLineProgress(level, 0.0);
}

void ProgressDialog::CloseDialog()
{
    // A caller that waits while the dialog is paused can go on after this.
    paused = false;
    hide();
}

QLayout* ProgressDialog::LayoutLevels()
{
    // Each level's bar starts one column further right, and its title takes the columns before it.
    constexpr std::array<int, levelCount> columnShares{36, 10, 10, 44};
    auto* grid = new QGridLayout;
    for (int level = 0; level < levelCount; ++level) {
        Line& line = lines[level];
        line.bar = Named(QString("bar%1").arg(level), new StepBar);
        // Level 2, for example, has its bar in columns 2 and 3 and its title across columns 0 and
        // 1.
        grid->addWidget(line.bar, level, level, 1, levelCount - level);
        grid->setColumnStretch(level, columnShares[level]);
        if (level == 0)
            continue;
        line.title = Named(QString("title%1").arg(level), new QLabel);
        // Titles are shown literally, even if they look like markup.
        line.title->setTextFormat(Qt::PlainText);
        line.title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(line.title, level, 0, 1, level);
    }
    return grid;
}

void ProgressDialog::SetPaused(bool pause)
{
    paused = pause;
    pauseButton->setText(ToQString(paused ? texts::resume : texts::pause));
    UpdateCaption();
}

void ProgressDialog::UpdateCaption()
{
    setWindowTitle(paused ? operationTitle + ToQString(texts::pausedSuffix) : operationTitle);
}

} // namespace quintor
