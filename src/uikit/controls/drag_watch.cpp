#include "uikit/controls/drag_watch.h"

#include "uikit/guard.h"

#include <QApplication>
#include <QMouseEvent>

namespace quintor {

DragWatch::DragWatch(QWidget& view, std::function<void()> end) : view(view), end(std::move(end)) {}

DragWatch::~DragWatch()
{
    Stop();
}

void DragWatch::Start(Qt::MouseButton heldButton)
{
    button = heldButton;
    // The release and the moves that end a drag may reach any widget: the application is watched, not the view.
    if (!std::exchange(watching, true))
        QCoreApplication::instance()->installEventFilter(this);
}

void DragWatch::Stop()
{
    if (std::exchange(watching, false))
        QCoreApplication::instance()->removeEventFilter(this);
}

bool DragWatch::eventFilter(QObject* receiver, QEvent* event)
{
    if (watching && receiver && EndsDrag(*receiver, *event)) {
        Stop();
        CallGuarded(end);
    }
    return false;
}

bool DragWatch::EndsDrag(const QObject& receiver, const QEvent& event) const
{
    // A mouse event meets the window first and then the widget: only the widget's copy counts, so that the view's
    // own release reaches the view while its drag lasts.
    switch (event.type()) {
    case QEvent::MouseMove:
        return receiver.isWidgetType() && !static_cast<const QMouseEvent&>(event).buttons().testFlag(button);
    case QEvent::MouseButtonRelease:
        return receiver.isWidgetType() && &receiver != &view &&
               static_cast<const QMouseEvent&>(event).button() == button;
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked: return &receiver == &view;
    default: return false;
    }
}

} // namespace quintor
