/*
 * Passes messages and questions to the sink of the calling thread, or to the standard error stream
 * when it has none. Handlers come in through ReportCurrentException, which rethrows the exception
 * in flight to learn its type and picks the text; what it does not know goes on to
 * ReportUncaughtException. Fatal errors and failed checks take another path, which shows one last
 * box and ends the process without returning.
 */
#include "core/messages.h"

#include "core/check.h"
#include "core/texts/error_texts.h"
#include "core/texts/frame_texts.h"
#include "core/texts/image_texts.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

namespace quintor {

namespace {

// Each thread starts without a sink, so one installed on the main thread does not serve a worker.
thread_local MessageSink* messageSink = nullptr;

/// The program's state cannot be trusted any more, so nothing is unwound or destroyed.
[[noreturn]] void ShowAndExit(std::string_view title, std::string_view text)
{
    // The trace comes first, so that the text is out even if showing the box fails.
    DebugTrace(fmt::format("{}: {}", title, text));
    // Taking the sink away keeps a second failure, in a window repainted behind the box, from opening another box.
    if (MessageSink* sink = SetMessageSink(nullptr))
        sink->Show({.severity = Message::Severity::Error, .text = text, .title = title});
    // std::_Exit runs no destructors or exit handlers and need not flush stdio, hence the flush by
    // hand.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void ShowWithoutAllocating(Text text)
{
    // The pattern goes out as a view of existing text; MessageBoxFromId would build a string,
    // which may fail when memory is short.
    ShowMessage({.severity = Message::Severity::Error, .textId = text.id, .text = text.pattern});
}

const char* CurrentExceptionName()
{
    try {
        // Valid only while an exception is being handled: without one, the rethrow ends in
        // std::terminate. The derived types must stand before std::exception, which would
        // otherwise catch them.
        throw;
    } catch (const UserTerminatedException&) {
        return "UserTerminated";
    } catch (const MathException& exception) {
        const MathException::Kind kind = exception.GetErrorKind();
        return kind == MathException::Kind::Unknown ? "Math" : MathErrorText(kind).pattern;
    } catch (const std::bad_alloc&) {
        return "CMemory";
    } catch (const FileException& exception) {
        DebugTrace(exception.what());
        return "CFile";
    } catch (const std::exception& exception) {
        DebugTrace(exception.what());
    } catch (...) {
    }
    return "-type unknown-";
}

} // namespace

MessageSink* SetMessageSink(MessageSink* sink)
{
    return std::exchange(messageSink, sink);
}

void ShowMessage(const Message& message)
{
    if (messageSink)
        messageSink->Show(message);
    else
        DebugTrace(message.text);
}

Answer AskUser(const Question& question)
{
    if (messageSink)
        return messageSink->Ask(question);
    DebugTrace(question.text);
    return question.canCancel ? Answer::Cancel : Answer::No;
}

void FatalErrorBox(std::string_view text)
{
    ShowAndExit("Fatal Error", text);
}

void ReportAssertion(const char* expression, const char* file, int line)
{
    ShowAndExit("Assertion Failure", fmt::sprintf("( %s ) in file:%s at line:%d", expression, file, line));
}

void ShowLowMemoryBox()
{
    ShowWithoutAllocating(texts::lowMemory);
}

void ShowLowMemoryCorruptBox()
{
    ShowWithoutAllocating(texts::lowMemoryCorrupt);
}

void ReportMathException(MathException::Kind kind)
{
    MessageBoxFromId(texts::mathException, MathErrorText(kind).pattern);
}

void ReportCurrentException(ProjectRisk risk)
{
    try {
        throw;
    } catch (const UserTerminatedException&) {
    } catch (const std::bad_alloc&) {
        risk == ProjectRisk::MayBeCorrupted ? ShowLowMemoryCorruptBox() : ShowLowMemoryBox();
    } catch (const MathException& exception) {
        ReportMathException(exception.GetErrorKind());
    } catch (const VersionException& exception) {
        ShowMessage({.textId = texts::incorrectFileVersion.id, .text = exception.what()});
    } catch (const FileException& exception) {
        if (exception.GetCause() == FileException::Cause::DiskFull)
            MessageBoxFromId(texts::noDiskSpace);
        else if (exception.GetCause() == FileException::Cause::TooCostly)
            MessageBoxFromId(texts::drawingTooCostly, exception.what());
        else
            MessageBoxFromId(texts::fileError, exception.what());
    } catch (const MessageException& exception) {
        ShowMessage({.textId = exception.GetTextId(), .text = exception.what()});
    } catch (...) {
        // Still inside the handler, so CurrentExceptionName can rethrow the same exception.
        ReportUncaughtException();
    }
}

void ReportUncaughtException()
{
    WarningBox(texts::uncaughtException, CurrentExceptionName());
}

void DebugTrace(std::string_view line)
{
    // A view need not end in a zero byte, so the length is passed.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace quintor
