#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace quintor {

/// The user's hands and eyes. Input is delivered at once, as if from the window system; positions are in the widget's
/// own logical pixels. Input for a hidden widget throws, which fails the test; a disabled widget ignores it.

/// The child of that object name and class. Throws when there is none.
template <class Widget = QWidget>
Widget& Find(const QObject& parent, const QString& name = {})
{
    if (auto* child = parent.findChild<Widget*>(name))
        return *child;
    throw std::runtime_error("no child named '" + name.toStdString() + "' in '" + parent.objectName().toStdString() +
                             "'");
}

/// The visible top-level window of that object name, or null.
QWidget* FindWindow(const QString& name);

/// The text of the label, edit line, text box, button, group box or combo box of that name.
std::string TextOf(const QObject& parent, const QString& name);

/// Shows a window, activates it and lets it lay itself out.
void Show(QWidget& window);
/// Delivers what is pending: posted events, due timers, deferred deletions.
void Settle();
/// Runs the event loop until the condition holds. False when it did not in time.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(10));

void Press(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton);
/// With whichever buttons `Press` has left down.
void MoveTo(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {});
void Release(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {},
             Qt::MouseButton button = Qt::LeftButton);
void Click(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {});
/// Press, a few moves along the straight line, release.
void Drag(QWidget& widget, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {});
/// The pointer enters or leaves the widget.
void Hover(QWidget& widget, bool entering);
/// A modal box opens over the widget's window, as a message does, and closes again. With `releaseInside` the held
/// left button goes up while the box is open, so that the box gets the release; otherwise it stays down throughout.
void InterruptWithModalBox(QWidget& widget, bool releaseInside);

/// Clicks a button, check box or radio button where it reacts.
void Click(QWidget& button);
void Click(const QObject& parent, const QString& name);
/// Picks an entry of a combo box or list, by its text, with the signals that the user's choice sends.
void Choose(QWidget& comboOrList, const QString& entry);

/// Replaces the text of an edit line or text box by typing; does not press Enter.
void Type(QWidget& field, const QString& text);
void Type(const QObject& parent, const QString& name, const QString& text);
/// Shortcuts see the key first, as they would the user's.
void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Writes <name>.png into the directory that the environment variable QUINTOR_SCREENSHOTS names; does nothing
/// when that is unset.
void SaveScreenshot(QWidget& widget, const QString& name);

} // namespace quintor
