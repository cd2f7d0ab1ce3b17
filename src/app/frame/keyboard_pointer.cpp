/*
 * Turns arrow keys into pointer steps and, with Shift, into a simulated left-button drag. A drag
 * sends press, moves and release straight to one widget, while an application-wide event filter
 * holds back the real mouse. The stored screen position links the two sides: it is where simulated
 * events occur, and it tells the pointer's own echo from a movement of the hand.
 */
#include "app/frame/keyboard_pointer.h"

#include "app/frame/project_view.h"
#include "uikit/guard.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QShortcut>

#include <utility>

namespace quintor {

KeyboardPointer::KeyboardPointer(ProjectView& frame) : QObject(&frame), frame(frame)
{
    const std::pair<Qt::Key, QPoint> arrows[] = {
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    for (const auto& arrow : arrows)
        for (const bool drag : {false, true}) {
            const QKeyCombination key(drag ? Qt::ShiftModifier : Qt::NoModifier, arrow.first);
            Connect(new QShortcut(key, &frame), &QShortcut::activated, this,
                    [this, step = arrow.second, drag] { NudgeCursor(step, drag); });
        }
}

// Without Shift, a running drag is first released at its old position. The pointer is then read
// afresh and must lie over the active window. During a drag the stored position counts instead:
// from (100, 200), two steps right give (101, 200) and (102, 200).
void KeyboardPointer::NudgeCursor(QPoint step, bool drag)
{
    if (!drag)
        EndChildDrag();
    if (!dragWin) {
        position = QCursor::pos();
        OndoMdiView* window = frame.GetActiveWindow();
        QWidget* target = window && !window->isMinimized() ? window->HitTest(position) : nullptr;
        if (!target)
            return;
        // A press on the window itself would move it, or hit a button of its title bar.
        if (drag && target != window && QApplication::mouseButtons() == Qt::NoButton)
            BeginChildDrag(*target);
    }
    // Updated before the pointer is moved, so that FollowMouse recognises the resulting mouse
    // event by its equal position.
    position += step;
    QCursor::setPos(position);
    if (dragWin)
        Send(*dragWin, QEvent::MouseMove);
}

void KeyboardPointer::BeginChildDrag(QWidget& target)
{
    dragWin = &target;
    qApp->installEventFilter(this);
    Send(target, QEvent::MouseButtonPress);
}

void KeyboardPointer::EndChildDrag()
{
    qApp->removeEventFilter(this);
    // Cleared before the release is sent, so that a handler leading back here finds no drag and
    // sends no second release. If the target has been destroyed, the QPointer is null and nothing
    // is sent.
    if (QWidget* target = std::exchange(dragWin, nullptr))
        Send(*target, QEvent::MouseButtonRelease);
}

bool KeyboardPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (!dragWin)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        // The real mouse is seen first by a QWindow; what this class sends goes straight to a widget.
        if (!watched->isWindowType())
            return false;
        Guarded([&] { FollowMouse(static_cast<QMouseEvent&>(*event)); });
        // Consumed, so that the widgets do not get real mouse events mixed into the simulated
        // drag.
        return true;
    case QEvent::WindowDeactivate:
        if (watched == &frame)
            Guarded([this] { EndChildDrag(); });
        return false;
    default: return false;
    }
}

void KeyboardPointer::FollowMouse(const QMouseEvent& event)
{
    const QPoint pointer = event.globalPosition().toPoint();
    if (event.type() == QEvent::MouseButtonRelease) {
        EndChildDrag();
    } else if (event.type() == QEvent::MouseMove && pointer != position) {
        // The drag ends at the last stored position, since this movement no longer belongs to it.
        // With Shift or a button held, the drag follows the mouse instead.
        if (event.buttons() == Qt::NoButton && !event.modifiers().testFlag(Qt::ShiftModifier)) {
            EndChildDrag();
            return;
        }
        position = pointer;
        Send(*dragWin, QEvent::MouseMove);
    }
}

// Follows Qt's convention: a move names no causing button but reports the left one as held, and a
// release names the left one with none held any more. sendEvent delivers before it returns, so the
// event can live on the stack.
void KeyboardPointer::Send(QWidget& target, QEvent::Type type) const
{
    // Shift only stands for the button; passed on, it would toggle the selection instead of dragging it.
    QMouseEvent event(type, target.mapFromGlobal(position), position,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

} // namespace quintor
