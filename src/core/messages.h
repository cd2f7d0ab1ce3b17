#pragma once

// Telling and asking the user, from any layer. The installed sink decides how: boxes in the application, a script in
// the tests, the standard error stream when there is none.

#include "core/errors.h"
#include "core/text.h"

#include <string>
#include <string_view>

namespace quintor {

/// Views of texts that live for the call, so that the low-memory message needs no allocation.
struct Message {
    enum class Severity { Information, Warning, Error };

    Severity severity = Severity::Warning;
    int textId = 0; ///< 0 for a text that is not in the table.
    std::string_view text;
    std::string_view title; ///< Empty for the application's title.
};

struct Question {
    int textId = 0;
    std::string text;
    std::string title; ///< Empty for the application's title.
    bool canCancel = false;
};

enum class Answer { Cancel = 0, Yes = 1, No = 2 };

class MessageSink {
public:
    virtual ~MessageSink() = default;

    /// Returns when the user has seen the message.
    virtual void Show(const Message& message) = 0;
    virtual Answer Ask(const Question& question) = 0;
};

/// Installs a sink, or none, for the calling thread and answers the previous one for the caller to put back.
MessageSink* SetMessageSink(MessageSink* sink);

void ShowMessage(const Message& message);

/// Without a sink the answer is Cancel, or No where the question cannot be cancelled.
Answer AskUser(const Question& question);

/// The ordinary way to tell the user something.
template <class... Arguments>
void MessageBoxFromId(Text text, const Arguments&... arguments)
{
    ShowMessage({.textId = text.id, .text = FormatText(text, arguments...)});
}

/// The same in a box titled "Warning".
template <class... Arguments>
void WarningBox(Text text, const Arguments&... arguments)
{
    ShowMessage({.textId = text.id, .text = FormatText(text, arguments...), .title = "Warning"});
}

/// For failures that leave the program unable to run: shows the text and exits with a non-zero code.
[[noreturn]] void FatalErrorBox(std::string_view text);

void ShowLowMemoryBox();
void ShowLowMemoryCorruptBox();
void ReportMathException(MathException::Kind kind);

/// Whether an operation that ran out of memory may have left the project half changed.
enum class ProjectRisk { None, MayBeCorrupted };

/// The standard reaction to the exception being handled; call it inside a catch block. It shows the message for low
/// memory, a math error, a wrong version, a file error or a MessageException, and nothing for a stop by the user. Any
/// other exception is one that its handler should have taken, and goes to ReportUncaughtException.
void ReportCurrentException(ProjectRisk risk = ProjectRisk::None);

/// The last resort: names the kind of the exception being handled in a warning.
void ReportUncaughtException();

/// Writes a line for developers to the standard error stream.
void DebugTrace(std::string_view line);

} // namespace quintor
