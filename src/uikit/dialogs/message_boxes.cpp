/*
 * Turns messages and questions into modal boxes and the pressed button back into an answer. The
 * constructor installs the object as message sink and the destructor puts the earlier sink back,
 * so nested instances must end in the reverse order of their creation. Both entry points choose an
 * owner window and a title, then share one helper that runs the box.
 */
#include "uikit/dialogs/message_boxes.h"

#include "core/texts/error_texts.h"
#include "uikit/qt_text.h"
#include "uikit/scoped.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <new>

namespace quintor {
namespace {

QMessageBox::Icon IconFor(Message::Severity severity)
{
    switch (severity) {
    case Message::Severity::Information: return QMessageBox::Information;
    case Message::Severity::Warning: return QMessageBox::Warning;
    case Message::Severity::Error: break;
    }
    return QMessageBox::Critical;
}

/// The first button is the default. Gives the one that was pressed.
int RunBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, std::string_view text,
           std::initializer_list<std::pair<QMessageBox::StandardButton, const char*>> buttons)
{
    // On the heap, because the owner may be closed and deleted while the box is open.
    const QPointer box = new QMessageBox(icon, title, ToQString(text), QMessageBox::NoButton, owner);
    box->setObjectName("messageBox");
    box->setTextFormat(Qt::PlainText); // file names and descriptions must not be taken for markup
    for (const auto& [button, name] : buttons)
        box->addButton(button)->setObjectName(name);
    box->setDefaultButton(buttons.begin()->first);

    const OrdinaryCursor cursor;
    const int pressed = box->exec();
    // If the owner was deleted during exec, it took its child box along and the QPointer is null,
    // so nothing is deleted twice.
    const std::unique_ptr<QMessageBox> finished(box);
    return pressed;
}

} // namespace

MessageBoxes::MessageBoxes(QString appTitle) : appTitle(std::move(appTitle)), previous(SetMessageSink(this)) {}

MessageBoxes::~MessageBoxes()
{
    SetMessageSink(previous);
}

void MessageBoxes::Show(const Message& message)
{
    try {
        RunBox(Owner(), IconFor(message.severity), TitleOr(message.title), message.text, {{QMessageBox::Ok, "ok"}});
    } catch (const std::bad_alloc&) {
        DebugTrace(message.text);
        // A low-memory message that itself runs out of memory ends with the trace instead of
        // asking for another such box.
        if (message.textId != texts::lowMemory.id)
            ShowLowMemoryBox();
    }
}

Answer MessageBoxes::Ask(const Question& question)
{
    constexpr std::pair yes{QMessageBox::Yes, "yes"};
    constexpr std::pair no{QMessageBox::No, "no"};
    constexpr std::pair cancel{QMessageBox::Cancel, "cancel"};
    const QString title = TitleOr(question.title);
    const int pressed = question.canCancel
                            ? RunBox(Owner(), QMessageBox::Question, title, question.text, {yes, no, cancel})
                            : RunBox(Owner(), QMessageBox::Question, title, question.text, {yes, no});
    if (pressed == QMessageBox::Yes)
        return Answer::Yes;
    // A box closed without a button counts as No unless the question offered Cancel, so callers
    // that did not allow Cancel need not handle it.
    return pressed == QMessageBox::No || !question.canCancel ? Answer::No : Answer::Cancel;
}

QWidget* MessageBoxes::Owner() const
{
    // A modal window comes first because it blocks input to the windows behind it. A main view
    // that has been deleted reads as null here and is skipped.
    for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow(), mainView.data()})
        if (window && window->isVisible())
            return window;
    return nullptr;
}

QString MessageBoxes::TitleOr(std::string_view title) const
{
    return title.empty() ? appTitle : ToQString(title);
}

} // namespace quintor
