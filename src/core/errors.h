#pragma once

// The exceptions in which failures travel. Exhausted memory is std::bad_alloc.

#include "core/text.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace quintor {

/// A file could not be read or written, or what it holds cannot be used.
class FileException : public std::runtime_error {
public:
    /// `TooCostly`: what the file holds is sound, but would take too long or too much memory to draw.
    enum class Cause { Other, NotFound, BadPath, TooManyOpenFiles, AccessDenied, DiskFull, Damaged, TooCostly };

    /// `detail` is for developers; the user sees the handler's own message.
    explicit FileException(Cause cause, const std::string& detail = {}, int systemError = 0);

    /// The failure that a system call reported in `errno`.
    static FileException FromSystemError(int systemError, const std::filesystem::path& path);

    Cause GetCause() const { return cause; }
    int GetSystemError() const { return systemError; }

private:
    Cause cause;
    int systemError;
};

/// Throws a FileException with the cause Damaged unless the condition, a statement about a file's content, holds.
void RequireInFile(bool condition, const char* what);

/// A computation has no finite result. Nothing traps: whoever divides or takes a root tests and throws this.
class MathException : public std::runtime_error {
public:
    enum class Code { Unknown = 0, Invalid = 0x81, DivideByZero = 0x83, Overflow = 0x84, Underflow = 0x85 };
    enum class Kind { Unknown = 0, Invalid = 1, Overflow = 2, Underflow = 3, DivideByZero = 4 };

    explicit MathException(Code code);

    Code GetCode() const { return code; }
    Kind GetErrorKind() const;

private:
    Code code;
};

/// The kind's name as the user reads it, such as "Overflow".
Text MathErrorText(MathException::Kind kind);

/// Answers a finite value; throws MathException for an infinity (Overflow) or a NaN (Invalid).
double RequireFinite(double value);

/// The user quit a long operation, which ends without a message.
class UserTerminatedException : public std::runtime_error {
public:
    UserTerminatedException() : std::runtime_error("stopped by the user") {}
};

/// An archived object has a version that this program cannot read.
class VersionException : public std::runtime_error {
public:
    VersionException(double foundVersion, double currentVersion, std::string objectName);

    double GetFoundVersion() const { return foundVersion; }
    double GetCurrentVersion() const { return currentVersion; }
    const std::string& GetObjectName() const { return objectName; }

private:
    double foundVersion;
    double currentVersion;
    std::string objectName;
};

/// A refusal that carries the message to show, for code that must not show boxes itself.
class MessageException : public std::runtime_error {
public:
    template <class... Arguments>
    explicit MessageException(Text text, const Arguments&... arguments)
        : std::runtime_error(FormatText(text, arguments...)), textId(text.id)
    {}

    int GetTextId() const { return textId; }

private:
    int textId;
};

} // namespace quintor
