/*
 * Reports the closing, minimising and activation of a document window to its owner, and finds,
 * raises and arranges the windows of an area. Closing sets `closed` once. From then on the window
 * sends no activation from a resize or a minimise, and `OpenViews` and `CurrentView` pass over it,
 * although the object lives on until Qt deletes it.
 */
#include "uikit/frame/ondo_mdi_view.h"

#include "uikit/guard.h"
#include "uikit/icons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>

#include <algorithm>

namespace quintor {

OndoMdiView::OndoMdiView(const QString& iconName, const QString& caption, QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(LoadIcon(iconName));
    setWindowTitle(caption);
}

void OndoMdiView::NotifyActivation(int mouseMode)
{
    if (activationHandler)
        activationHandler(this, mouseMode);
    NotifySelectionChanged();
}

void OndoMdiView::SetClosingCallback(ClosingCallback callback)
{
    closingHandler = std::move(callback);
}

void OndoMdiView::SetActivationCallback(ActivationCallback callback)
{
    activationHandler = std::move(callback);
}

void OndoMdiView::SetGroupUpdateCallbacks(std::function<void()> suspend, std::function<void()> resume)
{
    suspendHandler = std::move(suspend);
    resumeHandler = std::move(resume);
}

SuspendedUpdates OndoMdiView::SuspendAllUpdates() const
{
    return {suspendHandler, resumeHandler};
}

void OndoMdiView::RestoreAndResize(int width, int height)
{
    // A maximised window fills the area, so it has to be back to normal before a size of its own
    // can apply.
    if (isMaximized())
        showNormal();
    resize(width, height);
}

void OndoMdiView::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // The base handler closes the inner widget first. If that refuses, the event is ignored, the
    // window stays open and nobody is told of a closing.
    if (event->isAccepted())
        NotifyClosing();
}

void OndoMdiView::showEvent(QShowEvent* event)
{
    if (!isMinimized())
        setMinimumSize(GetMinimumSize());
    QMdiSubWindow::showEvent(event);
}

void OndoMdiView::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    // Tiling resizes every window, and only one of them may claim to be active.
    if (!closed && !isMinimized() && mdiArea() && mdiArea()->currentSubWindow() == this)
        Guarded([this] { NotifyActivation(GetMouseMode()); });
}

void OndoMdiView::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    // Calls the handler directly, because `NotifyActivation` would name this window as the active
    // one and announce its selection.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !closed)
        CallGuarded(activationHandler, nullptr, GetMouseMode());
}

void OndoMdiView::NotifyClosing()
{
    // The exchange returns the old flag, so a repeated close ends here. The flag is set before the
    // hooks run, so they already find this window missing from `OpenViews`.
    if (std::exchange(closed, true))
        return;
    // Guarded apart from the next call, so that a failure in the subclass does not keep the owner
    // from hearing of the closing.
    Guarded([this] { OnClosing(); });
    CallGuarded(closingHandler, this);
}

std::vector<OndoMdiView*> OpenViews(const QMdiArea& area)
{
    std::vector<OndoMdiView*> views;
    for (QMdiSubWindow* window : area.subWindowList())
        if (auto* view = qobject_cast<OndoMdiView*>(window); view && !view->IsClosed())
            views.push_back(view);
    return views;
}

OndoMdiView* CurrentView(const QMdiArea& area)
{
    const auto isOpen = [](const OndoMdiView* view) { return view && !view->IsClosed(); };
    if (auto* view = qobject_cast<OndoMdiView*>(area.currentSubWindow()); isOpen(view))
        return view;

    // While the frame is not the active window, Qt goes on naming a closed window until it is deleted.
    const QList<QMdiSubWindow*> history = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    // Qt lists the history from the earliest activation to the latest, so walking it backwards
    // finds the open view used last.
    for (auto window = history.rbegin(); window != history.rend(); ++window)
        if (auto* view = qobject_cast<OndoMdiView*>(*window); isOpen(view))
            return view;
    return nullptr;
}

void ShowInFront(QMdiSubWindow& window)
{
    window.isMinimized() ? window.showNormal() : window.show();
    if (QMdiArea* area = window.mdiArea())
        area->setActiveSubWindow(&window);
    window.raise();
    QWidget* frame = window.window();
    // Where the frame is inactive, this is where the focus goes once it is active.
    if (!window.isAncestorOf(frame->focusWidget()))
        window.setFocus(Qt::OtherFocusReason);
    if (frame->isVisible() && !frame->isActiveWindow() && !QApplication::activeModalWidget())
        frame->activateWindow();
}

QSize ArrangeIcons(const QMdiArea& area)
{
    // Rows from the bottom left corner up.
    const QSize whole = area.maximumViewportSize();
    // The bottom left corner of the next icon. In an area of 500 by 400 with icons of 160 by 30,
    // three fit at y 370. The fourth would end at 640, so it starts a new row at x 0 and y 340,
    // and the answer is 500 by 340.
    QPoint corner(0, whole.height());
    int top = whole.height();
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (!window->isMinimized() || window->isHidden())
            continue;
        if (corner.x() > 0 && corner.x() + window->width() > whole.width())
            corner = {0, top};
        window->move(corner.x(), corner.y() - window->height());
        window->raise();
        top = std::min(top, window->y());
        corner.rx() += window->width();
    }
    return {whole.width(), std::max(top, 0)};
}

} // namespace quintor
