#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace quintor {

/// While it lives, the user's keys, clicks and close requests are dropped, not deferred, so that no second command
/// can start inside a long operation. Exempt are the windows that the owner names and any modal box opened meanwhile.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(std::function<bool(const QWidget& window)> isExempt);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool MayReceiveInput(QObject& receiver) const;

    std::function<bool(const QWidget&)> isExempt;
    const QWidget* modalAtStart;
};

} // namespace quintor
