/*
 * Keeps the user interface alive during long computations that run on the same thread. The
 * outermost task starts the clock and the wait cursor; later steps open the dialog when due, fill
 * it from the task stack and pump events under an input blocker. Quit clears continueFlag, which
 * the next step hands back to the computation. Removing the outermost task takes the dialog down,
 * while the value graph stays until it is closed or its owner or the monitor goes.
 */
#include "uikit/progress/progress_monitor.h"

#include "core/messages.h"
#include "core/scoped_value.h"
#include "core/texts/window_texts.h"
#include "uikit/guard.h"
#include "uikit/help/help.h"
#include "uikit/help/help_viewer.h"
#include "uikit/progress/input_blocker.h"
#include "uikit/progress/progress_bar.h"
#include "uikit/progress/progress_dialog.h"
#include "uikit/qt_text.h"

#include <QApplication>

#include <algorithm>
#include <memory>

namespace quintor {
namespace {

/// The window may have gone with its owner already.
template <class Window>
void Destroy(const QPointer<Window>& window)
{
    // A QPointer whose window is gone yields null, and deleting null does nothing. Otherwise the
    // deletion resets the pointer as well.
    const std::unique_ptr<Window> doomed(window);
}

} // namespace

ProgressMonitor::ProgressMonitor(Clock clock) : now(std::move(clock)), previous(SetProgressSink(this)) {}

ProgressMonitor::~ProgressMonitor()
{
    // Puts the earlier sink back, so nested monitors must end in the reverse order of their
    // creation.
    SetProgressSink(previous);
    Destroy(progDialog);
    Destroy(valueGraph);
}

bool ProgressMonitor::IsDialogActive() const
{
    return progDialog && progDialog->isVisible();
}

bool ProgressMonitor::CloseValueGraph()
{
    return valueGraph && valueGraph->close();
}

void ProgressMonitor::AddTask(const Progress& task)
{
    tasks.push_back(&task);
    // Inner stages share the outermost one's clock and quit flag, so a confirmed Quit also stops
    // stages begun after it.
    if (tasks.size() > 1)
        return;
    continueFlag = true;
    started = lastPump = now();
    if (!IsPainting())
        waiting.emplace();
}

bool ProgressMonitor::UpdateTask(const Progress& /*task*/)
{
    const auto time = now();
    // Steps may come far more often than the screen needs, so events are pumped at most every 30
    // ms. After a Quit nothing more is pumped.
    if (!continueFlag || time - lastPump < pumpPeriod || !MayPump())
        return continueFlag;

    if (!progDialog && time - started >= dialogDelay)
        OpenDialog();
    // Filled before pumping, so that the paints processed there show the current state.
    FillDialog();
    PumpMessages();
    return continueFlag;
}

void ProgressMonitor::RemoveTask(const Progress& task) noexcept
{
    const auto found = std::ranges::find(tasks, &task);
    if (found == tasks.end())
        return;
    // The task is still in the list while the computation ends, so a task begun by an event pumped
    // there counts as an inner one and does not restart the clock.
    if (found == tasks.begin())
        Guarded([this] { EndComputation(); });
    // Searched again because pumped events may have changed the list and invalidated the iterator.
    // Stages deeper than this one go with it.
    tasks.erase(std::ranges::find(tasks, &task), tasks.end());
}

void ProgressMonitor::ValueStarted(const ProgressValue& /*value*/)
{
    // Outside any task a new series forgets an earlier Quit; inside one, the Quit stands.
    if (tasks.empty())
        continueFlag = true;
    if (valueGraph)
        valueGraph->Restart();
}

bool ProgressMonitor::ShowValue(const ProgressValue& value)
{
    if (!valueGraph)
        valueGraph = new ProgressBar(appView);
    valueGraph->SetGraphTitle(value.GetName());
    valueGraph->PlotValue(value.GetValue());
    return continueFlag;
}

void ProgressMonitor::ValueEnded(const ProgressValue& /*value*/) noexcept
{
    if (valueGraph)
        valueGraph->SetFinished();
}

bool ProgressMonitor::MayPump() const
{
    // Events must not be processed from within a paint, nor from a step that itself runs inside
    // the pump.
    return pumpMessages && !pumping && !IsPainting();
}

void ProgressMonitor::PumpMessages()
{
    const ScopedValue inPump(pumping, true);
    // Lives to the end of the method, so it also covers the wait during a pause.
    const InputBlocker blocker([this](const QWidget& window) {
        return &window == progDialog || &window == valueGraph || qobject_cast<const HelpViewer*>(&window);
    });
    QApplication::processEvents();
    // Sleeps between events. The loop ends when the user resumes, when Quit hides the dialog, or
    // when the dialog is destroyed with its owner.
    while (IsDialogActive() && progDialog->IsPaused())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Taken after the pause, so the time spent waiting does not make the next pump due at once.
    lastPump = now();
}

void ProgressMonitor::OpenDialog()
{
    progDialog = new ProgressDialog(
        Owner(), [this] { OnQuit(); }, [this] { OnHelp(); });
    waiting.reset();
    CallGuarded(ownerHook, false);
}

void ProgressMonitor::FillDialog()
{
    if (!progDialog)
        return;
    for (int level = 0; level < ProgressDialog::levelCount; ++level) {
        // Clears the rows of stages that have ended.
        if (level >= std::ssize(tasks)) {
            progDialog->ResetProgressLevel(level);
            continue;
        }
        progDialog->SetLineTitle(level, ToQString(tasks[level]->GetTitle()));
        progDialog->SetLineSteps(level, tasks[level]->GetCount());
        progDialog->SetLineProgress(level, tasks[level]->GetPercentDone());
    }
}

// The hook hears of the closing only if a dialog was still there. A computation shorter than 30 ms
// ends without pumping.
void ProgressMonitor::EndComputation()
{
    waiting.reset();
    if (progDialog) {
        Destroy(progDialog);
        CallGuarded(ownerHook, true);
    }
    // What the user did since the last step must not take effect once the computation is over.
    if (now() - started >= pumpPeriod && MayPump())
        PumpMessages();
}

void ProgressMonitor::OnQuit()
{
    const Question question{.textId = texts::quitOperationQuestion.id,
                            .text = FormatText(texts::quitOperationQuestion),
                            .title = FormatText(texts::quitOperationTitle)};
    if (AskUser(question) != Answer::Yes)
        return;
    continueFlag = false;
    // Hides the dialog rather than deleting it, since its own button's handler is still running;
    // EndComputation destroys it later.
    progDialog->CloseDialog();
    if (valueGraph)
        valueGraph->SetFinished();
}

void ProgressMonitor::OnHelp()
{
    if (QWidget* owner = Owner())
        Help(owner).ShowKeyword(texts::progressHelp);
}

/// A computation started from a modal dialog must hang its windows on that dialog, which blocks all others.
QWidget* ProgressMonitor::Owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : appView.data();
}

} // namespace quintor
