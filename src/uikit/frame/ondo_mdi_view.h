#pragma once

#include "core/suspended_updates.h"
#include "uikit/frame/status_contents.h"

#include <QMdiSubWindow>

#include <functional>
#include <vector>

class QMdiArea;

namespace quintor {

/// The base of every document window in the frame, through which the frame drives the active one without knowing
/// its kind. A subclass puts its content in with `setWidget`. The owner creates it with `new`, hands it to
/// `QMdiArea::addSubWindow`, sets the callbacks, and calls `Activate` and `Deactivate` as the current window changes.
/// Closing deletes it, from the event loop.
class OndoMdiView : public QMdiSubWindow {
    Q_OBJECT

public:
    using ClosingCallback = std::function<void(OndoMdiView* window)>;
    /// `window` is null when the window has been minimised.
    using ActivationCallback = std::function<void(OndoMdiView* window, int mouseMode)>;

    /// `iconName` as for `LoadIcon`.
    explicit OndoMdiView(const QString& iconName, const QString& caption = {}, QWidget* parent = nullptr);

    virtual void Deactivate(OndoMdiView* /*next*/) {}
    virtual void Activate(OndoMdiView* /*previous*/) {}
    /// Announces the window's selection again to whoever follows it.
    virtual void NotifySelectionChanged() = 0;
    /// Whether the window has its content yet.
    virtual bool IsReady() const { return false; }
    /// Of the whole window; holds from the first show on.
    virtual QSize GetMinimumSize() const { return {64, 64}; }
    /// The value of the subclass's own mode enumeration.
    virtual int GetMouseMode() const { return 0; }
    virtual void ZoomToFit() {}
    virtual void SetStatusCallback(const StatusCallback& /*callback*/) {}
    /// An override calls this one, and applies what is pending when updates resume.
    virtual void SetDeferUpdates(bool defer) { deferUpdates = defer; }
    virtual void ClearSelection() {}
    virtual void SelectAll() {}
    /// The view that handles a point of the screen.
    virtual QWidget* HitTest(const QPoint& /*screenPoint*/) { return this; }
    virtual void DeleteSelected() {}

    /// Tells the owner that this window is active and in which mode, then announces the selection.
    /// Resizing the current window does so too.
    void NotifyActivation(int mouseMode);

    void SetClosingCallback(ClosingCallback callback);
    void SetActivationCallback(ActivationCallback callback);
    void SetGroupUpdateCallbacks(std::function<void()> suspend, std::function<void()> resume);

    /// Has the owner defer the updates of all windows for as long as the result lives.
    [[nodiscard]] SuspendedUpdates SuspendAllUpdates() const;

    void RestoreAndResize(int width, int height);

    /// True from the moment of closing until the deletion.
    bool IsClosed() const { return closed; }

protected:
    /// Runs once, guarded, on closing and before the owner is told: let go of the model and withdraw status contents.
    virtual void OnClosing() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    bool deferUpdates = false;
    /// For subclasses: a change arrived while updates were deferred.
    bool updatePending = false;

private:
    void NotifyClosing();

    ClosingCallback closingHandler;
    ActivationCallback activationHandler;
    std::function<void()> suspendHandler;
    std::function<void()> resumeHandler;
    bool closed = false;
};

/// The area's windows in the order of their creation, without those that are closed and await deletion.
std::vector<OndoMdiView*> OpenViews(const QMdiArea& area);
/// The window that commands apply to, also while a modeless dialog has the focus; null when none is open.
OndoMdiView* CurrentView(const QMdiArea& area);

/// Shows a window of an area in front of the others as the current one, restored if it was minimised, with the
/// keyboard focus in it, and makes the frame that holds the area the active window. Commands run from dialogs too,
/// which keep the focus or have just given it up; a frame left inactive would give it back, once activated, to the
/// window that had it before, which would then cover this one.
void ShowInFront(QMdiSubWindow& window);

/// Places the minimised windows of an area in rows along its bottom, from the left, in front of the others, and
/// answers the room above them: windows tiled there leave the icons in reach.
QSize ArrangeIcons(const QMdiArea& area);

} // namespace quintor
