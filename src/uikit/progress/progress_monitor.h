#pragma once

#include "core/progress.h"
#include "uikit/scoped.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace quintor {

class ProgressBar;
class ProgressDialog;

/// Watches the stages of long computations; it is the progress sink for as long as it lives.
///
/// A computation starts under the wait cursor and gets the progress dialog after three seconds. From its steps the
/// monitor pumps events, so paints and timers run inside the computation, while the user's input to all but the
/// progress and help windows is dropped. Pause holds the computation in its current step. A confirmed Quit makes the
/// step throw UserTerminatedException.
class ProgressMonitor : public ProgressSink {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds dialogDelay{3000};
    static constexpr std::chrono::milliseconds pumpPeriod{30};

    explicit ProgressMonitor(Clock clock = std::chrono::steady_clock::now);
    ~ProgressMonitor() override;
    ProgressMonitor(const ProgressMonitor&) = delete;
    ProgressMonitor& operator=(const ProgressMonitor&) = delete;

    /// The window that owns the progress dialog and the value graph.
    void SetAppView(QWidget* view) { appView = view; }
    /// For work that nothing may interrupt. A guarded paint needs no such care.
    void SetPumpMessages(bool pump) { pumpMessages = pump; }
    /// Called with false when the dialog opens and with true when it closes.
    void SetOwnerHook(std::function<void(bool closed)> hook) { ownerHook = std::move(hook); }

    bool IsDialogActive() const;
    /// Whether a graph was there and agreed; it refuses while its series runs.
    bool CloseValueGraph();

    void AddTask(const Progress& task) override;
    bool UpdateTask(const Progress& task) override;
    void RemoveTask(const Progress& task) noexcept override;
    void ValueStarted(const ProgressValue& value) override;
    bool ShowValue(const ProgressValue& value) override;
    void ValueEnded(const ProgressValue& value) noexcept override;

private:
    bool MayPump() const;
    void PumpMessages();
    void OpenDialog();
    void FillDialog();
    void EndComputation();
    void OnQuit();
    void OnHelp();
    QWidget* Owner() const;

    Clock now;
    ProgressSink* previous;
    QPointer<QWidget> appView;
    std::function<void(bool)> ownerHook;
    bool pumpMessages = true;

    std::vector<const Progress*> tasks; ///< outer stages first
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point lastPump;
    std::optional<WaitCursor> waiting;
    bool pumping = false;
    bool continueFlag = true;
    QPointer<ProgressDialog> progDialog;
    QPointer<ProgressBar> valueGraph;
};

} // namespace quintor
