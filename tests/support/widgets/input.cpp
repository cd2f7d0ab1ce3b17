/*
 * Plays the user by sending mouse and key events straight to widgets. Presses, moves and releases
 * meet in SendMouse, which keeps the held buttons between calls, so that a move after a press
 * looks like a drag. Clicks, drags and choices are built from these, and the overloads that take a
 * name look the widget up first. Handlers run during the call and may hide or delete the widget,
 * which the compound gestures allow for.
 */
#include "support/widgets/input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace quintor {
namespace {

// Shared by all widgets and kept from call to call: a Press without its Release marks the button
// as held in later events too.
Qt::MouseButtons heldButtons;

void RequireVisible(const QWidget& widget)
{
    if (!widget.isVisible())
        throw std::runtime_error(std::string("input for the hidden ") + widget.metaObject()->className() + " '" +
                                 widget.objectName().toStdString() + "'");
}

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The state is updated before the event is built, because Qt's buttons() includes the button
    // on a press and no longer on its release. Left press, move, release thus report left, left,
    // none. A release skips the visibility check, as the press may have hidden the widget.
    if (type == QEvent::MouseButtonRelease) {
        heldButtons &= ~button;
    } else {
        RequireVisible(widget);
        heldButtons |= button;
    }
    QMouseEvent event(type, at, widget.mapTo(widget.window(), at), widget.mapToGlobal(at), button, heldButtons,
                      modifiers);
    // Marks the event as coming from the window system. It goes through notify() because
    // sendEvent() would clear that mark.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&widget, &event);
}

void ChooseInCombo(QComboBox& combo, const QString& entry)
{
    const int index = combo.findText(entry);
    if (index < 0)
        throw std::runtime_error("no entry '" + entry.toStdString() + "'");
    if (!combo.isEnabled())
        return;
    combo.setCurrentIndex(index);
    // setCurrentIndex() does not send the signals reserved for the user's choice, so they are
    // emitted here, even when the entry was already the current one.
    emit combo.activated(index);
    emit combo.textActivated(entry);
}

void ChooseInList(QAbstractItemView& list, const QString& entry)
{
    const QAbstractItemModel& model = *list.model();
    const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
    if (found.empty())
        throw std::runtime_error("no entry '" + entry.toStdString() + "'");
    // The item must be scrolled into view before its rectangle is of use. Clipping to the viewport
    // keeps the click on the visible part of an item wider than the list.
    list.scrollTo(found.front());
    Click(*list.viewport(), list.visualRect(found.front()).intersected(list.viewport()->rect()).center());
}

} // namespace

QWidget* FindWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == name)
            return window;
    return nullptr;
}

std::string TextOf(const QObject& parent, const QString& name)
{
    const QWidget& widget = Find(parent, name);
    // The first property that the widget has decides, even when its text is empty.
    for (const char* property : {"plainText", "text", "currentText", "title"})
        if (const QVariant text = widget.property(property); text.isValid())
            return text.toString().toStdString();
    throw std::runtime_error("'" + name.toStdString() + "' has no text");
}

void Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (window.isWindow() && !QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the window did not appear");
    Settle();
}

void Settle()
{
    // What one round delivers often posts more: a layout request, then a resize, then a repaint.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        // processEvents() leaves deferred deletions alone, so they are sent explicitly.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

void Press(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, button, modifiers);
}

void MoveTo(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers)
{
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, modifiers);
}

void Release(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    SendMouse(widget, QEvent::MouseButtonRelease, at, button, modifiers);
}

void Click(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    // The press may delete the widget. The release is then not sent, and the button is cleared
    // below so that it does not stay held.
    const QPointer alive(&widget);
    Press(widget, at, modifiers, button);
    if (alive)
        Release(widget, at, modifiers, button);
    heldButtons &= ~button;
}

void DoubleClick(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers)
{
    // Sends press, release, double-click, release. The double-click is left out when the first
    // click has hidden the widget.
    const QPointer alive(&widget);
    Click(widget, at, modifiers);
    if (alive && widget.isVisible())
        SendMouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, modifiers);
    if (alive)
        Release(widget, at, modifiers);
    heldButtons &= ~Qt::LeftButton;
}

void Drag(QWidget& widget, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    constexpr int moves = 4;
    Press(widget, from, modifiers);
    // From (0, 0) to (80, 40) the moves go to (20, 10), (40, 20), (60, 30) and (80, 40), so the
    // target has seen a move before the release.
    for (int move = 1; move <= moves; ++move)
        MoveTo(widget, from + (to - from) * move / moves, modifiers);
    Release(widget, to, modifiers);
}

void Hover(QWidget& widget, bool entering)
{
    const QPointF at = widget.rect().center();
    QEnterEvent enter(at, widget.mapTo(widget.window(), at), widget.mapToGlobal(at));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, entering ? &enter : &leave);
}

void Click(QWidget& button)
{
    // A check box that a layout has stretched reacts only on its box and its label.
    const bool reactsOnLeft = qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button);
    Click(button, reactsOnLeft ? QPointF(6, button.height() / 2.0) : QPointF(button.rect().center()));
}

void Click(const QObject& parent, const QString& name)
{
    Click(Find(parent, name));
}

void Choose(QWidget& comboOrList, const QString& entry)
{
    RequireVisible(comboOrList);
    if (auto* combo = qobject_cast<QComboBox*>(&comboOrList))
        ChooseInCombo(*combo, entry);
    else
        ChooseInList(dynamic_cast<QAbstractItemView&>(comboOrList), entry);
}

void Type(QWidget& field, const QString& text)
{
    RequireVisible(field);
    if (!field.isEnabled())
        return;
    QWidget& receiver = field.focusProxy() ? *field.focusProxy() : field;
    receiver.setFocus(Qt::MouseFocusReason);
    // With everything selected, the first character typed replaces the old text. An empty text has
    // no such character, so Backspace deletes the selection instead.
    QTest::keyClick(&receiver, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(&receiver, Qt::Key_Backspace);
    for (const QChar character : text) {
        const int key = character == '\n' ? Qt::Key_Return : Qt::Key_unknown;
        // The character travels as the event's text, so no key code is needed except for a line
        // break. Sent directly, it cannot set off a shortcut on the way.
        QKeyEvent press(QEvent::KeyPress, key, {}, character);
        QApplication::sendEvent(&receiver, &press);
    }
}

void Type(const QObject& parent, const QString& name, const QString& text)
{
    Type(Find(parent, name), text);
}

void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    RequireVisible(widget);
    QTest::keyClick(widget.focusProxy() ? widget.focusProxy() : &widget, key, modifiers);
}

void SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUINTOR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    Settle();
    if (!QDir().mkpath(folder) || !widget.grab().save(folder + '/' + name + ".png"))
        throw std::runtime_error("cannot write a screenshot to " + folder.toStdString());
}

void InterruptWithModalBox(QWidget& widget, bool releaseInside)
{
    QDialog box(widget.window());
    box.setObjectName("interruption");
    box.resize(200, 100);
    // Fires once exec() runs the box's loop. The captured references stay valid because exec()
    // does not return before reject().
    QTimer::singleShot(0, &box, [&] {
        if (releaseInside)
            Release(box, {20, 20});
        box.reject();
    });
    box.exec();
    Settle();
}

} // namespace quintor
