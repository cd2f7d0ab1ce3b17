#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace quintor {

/// Ends a view's drag once the user can no longer be holding it, so that a drag never outlives its button: when the
/// button is released anywhere, a move arrives anywhere without it, the view loses an explicit pointer grab, its
/// window loses the focus, or a modal dialog blocks its window. The view's own release is left to the view, and its
/// moves reach the watch before the view.
///
/// The view starts the watch when a drag begins and stops it when it ends the drag itself.
class DragWatch : public QObject {
    Q_OBJECT

public:
    /// `end` runs guarded, at most once for each Start; the watch has stopped by then.
    DragWatch(QWidget& view, std::function<void()> end);
    ~DragWatch() override;

    /// The button that the drag holds.
    void Start(Qt::MouseButton button);
    /// Without calling `end`.
    void Stop();
    bool IsWatching() const { return watching; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool EndsDrag(const QObject& receiver, const QEvent& event) const;

    QWidget& view;
    std::function<void()> end;
    Qt::MouseButton button = Qt::NoButton;
    bool watching = false;
};

} // namespace quintor
