#pragma once

#include "uikit/controls/drag_watch.h"

#include <QPoint>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <functional>

namespace quintor {

/// A button that shows an icon; the style draws its pressed and disabled looks. Callbacks run guarded.
/// A momentary button clicks on release; leaving it while it is held releases it, so that no click follows even when
/// the pointer comes back before the release. A toggle button clicks, and changes its state, on the press.
class ResourceButton : public QToolButton {
    Q_OBJECT

public:
    /// `iconName` as for `LoadIcon`; it is also the button's object name.
    explicit ResourceButton(const QString& iconName, QWidget* parent = nullptr);

    void SetClickCallback(std::function<void()> callback);
    /// Told when the pointer enters (true) and leaves (false), also while the button is disabled.
    void SetHoverCallback(std::function<void(bool entering)> callback);

    void SetMomentary(bool momentary);
    bool IsMomentary() const;

    bool IsPressed() const;
    void ShowPressed();
    void ShowReleased();

protected:
    void ReportClick();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    /// A momentary press that may still click, or that leaving the button has ended.
    enum class Press { None, Pending, Cancelled };

    void CancelPress();

    Press press = Press::None;
    std::function<void()> clickHandler;
    std::function<void(bool)> hoverHandler;
};

/// Clicks again and again while it is held. A press shorter than the first delay reports only its release, so an
/// owner that wants one step for a short press takes it there. Dragging off the button counts as the release, and so
/// does whatever ends a drag (see DragWatch): a dialog that takes over stops the repeats at once.
class RepeatingButton : public ResourceButton {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds firstDelay{480};
    static constexpr std::chrono::milliseconds repeatPeriod{80};

    explicit RepeatingButton(const QString& iconName, QWidget* parent = nullptr);

    void SetReleaseCallback(std::function<void()> callback);
    /// Ends a hold as if the button had never been pressed: no release is reported, and what the clicks did is the
    /// owner's to take back. Answers whether the button was held.
    bool Abandon();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Answers whether the button was held.
    bool StopRepetition();
    void OnTimer();
    void EndRepetition();

    QTimer timer;
    bool held = false;
    DragWatch dragWatch;
    std::function<void()> releaseHandler;
};

/// A drag pad: reports the press and a click, another click for every move while held (also outside the button),
/// and the release, which a dialog that takes over stands in for (see DragWatch).
class PositionalButton : public ResourceButton {
    Q_OBJECT

public:
    explicit PositionalButton(const QString& iconName, QWidget* parent = nullptr);

    void SetPressCallback(std::function<void()> callback);
    void SetReleaseCallback(std::function<void()> callback);

    /// For the click callback: how far the pointer has moved since the previous click, in logical pixels.
    QPoint GetMovement() const { return movement; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void EndDrag();

    bool held = false;
    DragWatch dragWatch;
    QPoint lastPosition;
    QPoint movement;
    std::function<void()> pressHandler;
    std::function<void()> releaseHandler;
};

} // namespace quintor
