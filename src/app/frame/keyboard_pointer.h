#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;

namespace quintor {

class ProjectView;

/// Lets the arrow keys move the mouse pointer by single pixels over the active window, for marking more finely than a
/// hand can. With Shift they drag: the view under the pointer gets a press, the moves, and a release at the next arrow
/// key or mouse move without Shift, at a click, or when the frame loses the focus.
class KeyboardPointer : public QObject {
public:
    /// The frame owns it.
    explicit KeyboardPointer(ProjectView& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NudgeCursor(QPoint step, bool drag);
    void BeginChildDrag(QWidget& target);
    void EndChildDrag();
    void FollowMouse(const QMouseEvent& event);
    void Send(QWidget& target, QEvent::Type type) const;

    ProjectView& frame;
    QPointer<QWidget> dragWin;
    QPoint position; ///< On the screen.
};

} // namespace quintor
