#include "uikit/progress/input_blocker.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace quintor {
namespace {

/// Qt passes an event to the native window first and from there to a widget. A press has moved the focus by the time
/// a filter sees it at the widget, so it is dropped at the window. Releases and moves pass the window, which keeps
/// Qt's record of the pressed buttons right.
bool IsInput(const QEvent& event, const QObject& receiver)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin: return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return receiver.isWidgetType();
    case QEvent::Close: return receiver.isWidgetType() && event.spontaneous();
    default: return false;
    }
}

/// The top-level widget behind a native window, a widget, or an action or shortcut of one.
const QWidget* WindowOf(QObject& receiver)
{
    if (receiver.isWindowType()) {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle() == &receiver)
                return window;
        return nullptr;
    }
    for (QObject* object = &receiver; object; object = object->parent())
        if (const auto* widget = qobject_cast<QWidget*>(object))
            return widget->window();
    return nullptr;
}

} // namespace

InputBlocker::InputBlocker(std::function<bool(const QWidget&)> isExempt)
    : isExempt(std::move(isExempt)), modalAtStart(QApplication::activeModalWidget())
{
    qApp->installEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* receiver, QEvent* event)
{
    if (!IsInput(*event, *receiver) || MayReceiveInput(*receiver))
        return false;
    if (event->type() == QEvent::Close) {
        QApplication::beep();
        event->ignore();
    }
    return true;
}

bool InputBlocker::MayReceiveInput(QObject& receiver) const
{
    const QWidget* window = WindowOf(receiver);
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    if (!window)
        return false;
    return (window == QApplication::activeModalWidget() && window != modalAtStart) || isExempt(*window);
}

} // namespace quintor
