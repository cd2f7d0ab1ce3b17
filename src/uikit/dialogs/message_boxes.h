#pragma once

#include "core/messages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quintor {

/// Shows the program's messages and questions in modal boxes. It is the message sink for as long as it lives.
/// The boxes have the object name "messageBox", their buttons "ok", "yes", "no" and "cancel".
class MessageBoxes : public MessageSink {
public:
    explicit MessageBoxes(QString appTitle = {});
    ~MessageBoxes() override;
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    /// The window over which boxes appear while none of the program's is active.
    void SetMainView(QWidget* view) { mainView = view; }

    void Show(const Message& message) override;
    Answer Ask(const Question& question) override;

private:
    QWidget* Owner() const;
    QString TitleOr(std::string_view title) const;

    QString appTitle;
    QPointer<QWidget> mainView;
    MessageSink* previous;
};

} // namespace quintor
