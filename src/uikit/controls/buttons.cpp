/*
 * Turns mouse events into guarded callbacks for three kinds of button. The base class lets Qt
 * detect a momentary click and reports it through ReportClick, while the other two handle the left
 * button themselves and call ReportClick directly, from a timer or from pointer moves. Both of
 * these keep a held flag and a DragWatch: whichever notices the end of the hold first clears the
 * flag, and later notices do nothing, so that the release is reported once.
 */
#include "uikit/controls/buttons.h"

#include "uikit/guard.h"
#include "uikit/icons.h"

#include <QGuiApplication>
#include <QMouseEvent>

namespace quintor {

ResourceButton::ResourceButton(const QString& iconName, QWidget* parent) : QToolButton(parent)
{
    setObjectName(iconName);
    setIcon(LoadIcon(iconName));
    setFocusPolicy(Qt::NoFocus);
    Connect(this, &QToolButton::clicked, this, &ResourceButton::ReportClick);
}

void ResourceButton::SetClickCallback(std::function<void()> callback)
{
    clickHandler = std::move(callback);
}

void ResourceButton::SetHoverCallback(std::function<void(bool)> callback)
{
    hoverHandler = std::move(callback);
}

// A new button is momentary, since Qt's tool buttons start out not checkable.
void ResourceButton::SetMomentary(bool momentary)
{
    setCheckable(!momentary);
}

bool ResourceButton::IsMomentary() const
{
    return !isCheckable();
}

bool ResourceButton::IsPressed() const
{
    return IsMomentary() ? isDown() : isChecked();
}

void ResourceButton::ShowPressed()
{
    if (IsMomentary())
        setDown(true);
    else
        setChecked(true);
}

void ResourceButton::ShowReleased()
{
    // A momentary button ignores setChecked, so the two calls suit both kinds.
    setDown(false);
    setChecked(false);
}

void ResourceButton::ReportClick()
{
    CallGuarded(clickHandler);
}

void ResourceButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !IsMomentary()) {
        // The press is not passed on, so Qt does not hold the button down and the release brings
        // no second click.
        click();
        return;
    }
    if (event->button() == Qt::LeftButton)
        press = Press::Pending;
    QToolButton::mousePressEvent(event);
}

void ResourceButton::mouseMoveEvent(QMouseEvent* event)
{
    // Qt would press the button again when the pointer comes back.
    if (press == Press::Cancelled)
        return;
    if (press == Press::Pending && !hitButton(event->position().toPoint()))
        CancelPress();
    else
        QToolButton::mouseMoveEvent(event);
}

void ResourceButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Each left release resets the state. After a cancelled press it goes no further, as there is
    // no click left to complete.
    if (event->button() == Qt::LeftButton && std::exchange(press, Press::None) == Press::Cancelled)
        return;
    QToolButton::mouseReleaseEvent(event);
}

void ResourceButton::enterEvent(QEnterEvent* event)
{
    CallGuarded(hoverHandler, true);
    QToolButton::enterEvent(event);
}

void ResourceButton::leaveEvent(QEvent* event)
{
    // Only a momentary press of the base class is ever pending; the subclasses do not pass their
    // presses on, so leaving them changes nothing but the hover state.
    if (press == Press::Pending)
        CancelPress();
    CallGuarded(hoverHandler, false);
    QToolButton::leaveEvent(event);
}

void ResourceButton::CancelPress()
{
    press = Press::Cancelled;
    ShowReleased();
}

RepeatingButton::RepeatingButton(const QString& iconName, QWidget* parent)
    : ResourceButton(iconName, parent), dragWatch(*this, [this] { EndRepetition(); })
{
    // Started anew only after a click has been handled, so a slow callback cannot pile up clicks.
    // With a quick callback, a hold of 700 ms clicks at about 480, 560 and 640 ms.
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    Connect(&timer, &QTimer::timeout, this, &RepeatingButton::OnTimer);
}

void RepeatingButton::SetReleaseCallback(std::function<void()> callback)
{
    releaseHandler = std::move(callback);
}

void RepeatingButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    held = true;
    dragWatch.Start(Qt::LeftButton);
    ShowPressed();
    timer.start(firstDelay);
}

void RepeatingButton::mouseMoveEvent(QMouseEvent* event)
{
    // Coming back does not resume the clicks, because held is then false until the next press.
    if (!rect().contains(event->position().toPoint()))
        EndRepetition();
}

void RepeatingButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndRepetition();
}

void RepeatingButton::OnTimer()
{
    // The release never arrives when a long operation has dropped it.
    if (!isEnabled() || !QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
        EndRepetition();
        return;
    }
    ReportClick();
    // The callback may have ended the hold, for example through Abandon or by opening a modal
    // dialog, and then the timer must stay stopped.
    if (held)
        timer.start(repeatPeriod);
}

void RepeatingButton::EndRepetition()
{
    if (StopRepetition())
        CallGuarded(releaseHandler);
}

bool RepeatingButton::Abandon()
{
    return StopRepetition();
}

bool RepeatingButton::StopRepetition()
{
    // Answering false for a hold that has already ended keeps EndRepetition from reporting its
    // release twice.
    if (!std::exchange(held, false))
        return false;
    timer.stop();
    dragWatch.Stop();
    ShowReleased();
    return true;
}

PositionalButton::PositionalButton(const QString& iconName, QWidget* parent)
    : ResourceButton(iconName, parent), dragWatch(*this, [this] { EndDrag(); })
{}

void PositionalButton::SetPressCallback(std::function<void()> callback)
{
    pressHandler = std::move(callback);
}

void PositionalButton::SetReleaseCallback(std::function<void()> callback)
{
    releaseHandler = std::move(callback);
}

void PositionalButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    held = true;
    dragWatch.Start(Qt::LeftButton);
    lastPosition = event->globalPosition().toPoint();
    // The click that comes with the press reports no movement, whatever the last drag left here.
    movement = {};
    ShowPressed();
    CallGuarded(pressHandler);
    ReportClick();
}

void PositionalButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!held)
        return;
    const QPoint position = event->globalPosition().toPoint();
    // Stores the new position while subtracting the old one: from (100, 50) to (103, 48) the
    // movement is (3, -2).
    movement = position - std::exchange(lastPosition, position);
    ReportClick();
}

void PositionalButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void PositionalButton::EndDrag()
{
    // The button's own release and the watch both lead here, and only the first finds the drag
    // still held.
    if (!std::exchange(held, false))
        return;
    dragWatch.Stop();
    ShowReleased();
    CallGuarded(releaseHandler);
}

} // namespace quintor
