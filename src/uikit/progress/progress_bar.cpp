/*
 * Plots a growing series of values as bars in a small window beside the computation. PlotValue
 * stores a value in the history, refreshes the labels and shows the window; the graph reads the
 * same history when it paints and asks it for the bar sizes. SetFinished lets the user close the
 * window, and Restart locks it again for the next series.
 */
#include "uikit/progress/progress_bar.h"

#include "core/messages.h"
#include "core/texts/window_texts.h"
#include "uikit/colours.h"
#include "uikit/guard.h"
#include "uikit/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace quintor {
namespace {

class Graph : public QWidget {
public:
    // Keeps a reference, so the history must outlive all painting. ProgressBar declares its
    // history ahead of the graph, so it exists when the graph is made.
    explicit Graph(const ValueHistory& history) : history(history)
    {
        setMinimumSize(240, 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        GuardedPaint([this] {
            QPainter painter(this);
            painter.fillRect(rect(), palette().mid());
            // One pixel less on each side leaves the first fill visible as a frame.
            painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().base());

            const int barWidth = history.BarWidth(width());
            int left = 2;
            for (const double entry : history.GetEntries()) {
                const int barHeight = history.BarHeight(entry, height());
                const bool isValue = entry != ValueHistory::separator;
                // The bar is a pixel narrower than its slot, which leaves a gap, and ends two
                // pixels above the lower edge. A separator, four pixels lower than the graph, thus
                // keeps two pixels free above as well.
                painter.fillRect(left, height() - barHeight - 2, barWidth - 1, barHeight,
                                 isValue ? palette().color(QPalette::Active, QPalette::Highlight)
                                         : Colour(StandardColour::DarkGrey));
                left += barWidth;
            }
        });
    }

private:
    const ValueHistory& history;
};

} // namespace

ProgressBar::ProgressBar(QWidget* owner)
    : TarnDialog("valueGraph", {}, owner), graph(new Graph(history)), maxLabel(Named("maxValue", new QLabel)),
      lastValue(Named("lastValue", new QLabel)), closeButton(Button("close", "Close", [this] { reject(); }))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // PlotValue shows the window while the user may be working elsewhere, so it must not take the
    // focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    closeButton->setEnabled(false);
    lastValue->setAlignment(Qt::AlignCenter);
    lastValue->setFrameShape(QFrame::StyledPanel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(maxLabel, 0, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(new QLabel("0"), 1, 0, Qt::AlignRight | Qt::AlignBottom);
    // The graph spans both label rows, so the maximum stands at its top and the 0 at its foot,
    // like an axis.
    grid->addWidget(graph, 0, 1, 2, 1);
    grid->addWidget(closeButton, 2, 0);
    grid->addWidget(lastValue, 2, 1);
    PlaceInCorner();
}

void ProgressBar::SetGraphTitle(const std::string& valueName)
{
    setWindowTitle(ToQString(texts::graphTitle, valueName));
}

void ProgressBar::PlotValue(double value)
{
    history.AddValue(value);
    Refresh();
    show();
}

void ProgressBar::SetFinished()
{
    finished = true;
    closeButton->setEnabled(true);
}

void ProgressBar::Restart()
{
    finished = false;
    closeButton->setEnabled(false);
    // A closed window has no earlier bars to set apart, because OnCancel emptied the history.
    if (isVisible()) {
        history.StartSeries();
        Refresh();
    }
}

bool ProgressBar::OnCancel()
{
    // Closing is granted only after SetFinished. The emptied history makes the next series start
    // with fresh bars and a fresh maximum.
    if (finished)
        history = {};
    else
        MessageBoxFromId(texts::graphStillRunning);
    return finished;
}

void ProgressBar::Refresh()
{
    maxLabel->setText(QString::number(history.GetMaxValue(), 'f', 2));
    lastValue->setText(ToQString(history.GetLastValueLabel()));
    // Only schedules the repaint; the bars appear when events are next processed.
    graph->update();
}

/// The middle of the owner is left to the progress dialog and to the boxes that follow processing.
void ProgressBar::PlaceInCorner()
{
    if (!parentWidget())
        return;
    // The position depends on the width, so the size must be settled first.
    adjustSize();
    const QRect owner = parentWidget()->window()->geometry();
    // For an owner from 100 to 1099 and a width of 300, the left edge is 1099 - 300 - 24 = 775. If
    // the owner is too narrow for that, the window starts at the owner's left edge.
    move(std::max(owner.left(), owner.right() - width() - 24), owner.top() + 80);
}

} // namespace quintor
