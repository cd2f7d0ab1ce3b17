/*
 * Sorts raw error codes into the few causes and kinds that handlers tell apart, and builds the
 * exceptions that carry them. Each switch lets what it does not name end as Other or Unknown, so a
 * new code needs an entry here to be told apart. The Require functions are guards: they throw, or
 * return with the condition or value established.
 */
#include "core/errors.h"

#include "core/texts/error_texts.h"

#include <cerrno>
#include <cmath>
#include <system_error>
#include <utility>

namespace quintor {

namespace {

FileException::Cause CauseOf(int systemError)
{
    using Cause = FileException::Cause;
    switch (systemError) {
    case ENOENT: return Cause::NotFound;
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case EINVAL:
    case ENAMETOOLONG: return Cause::BadPath;
    case EMFILE:
    case ENFILE: return Cause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return Cause::AccessDenied;
    // A spent quota and a file over the size limit count as DiskFull too, so
    // ReportCurrentException shows texts::noDiskSpace for them.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Cause::DiskFull;
    default: return Cause::Other;
    }
}

MathException::Kind KindOf(MathException::Code code)
{
    using Code = MathException::Code;
    using Kind = MathException::Kind;
    switch (code) {
    case Code::Invalid: return Kind::Invalid;
    case Code::Overflow: return Kind::Overflow;
    case Code::Underflow: return Kind::Underflow;
    case Code::DivideByZero: return Kind::DivideByZero;
    case Code::Unknown: break;
    }
    return Kind::Unknown;
}

} // namespace

FileException::FileException(Cause cause, const std::string& detail, int systemError)
    : std::runtime_error(detail), cause(cause), systemError(systemError)
{}

FileException FileException::FromSystemError(int systemError, const std::filesystem::path& path)
{
    const std::string detail = path.string() + ": " + std::generic_category().message(systemError);
    return FileException(CauseOf(systemError), detail, systemError);
}

void RequireInFile(bool condition, const char* what)
{
    if (!condition)
        throw FileException(FileException::Cause::Damaged, std::string("damaged file: expected ") + what);
}

// The kind's text is used as it stands, without FormatText, so what() and MathErrorText agree.
MathException::MathException(Code code) : std::runtime_error(MathErrorText(KindOf(code)).pattern), code(code) {}

MathException::Kind MathException::GetErrorKind() const
{
    return KindOf(code);
}

Text MathErrorText(MathException::Kind kind)
{
    using Kind = MathException::Kind;
    switch (kind) {
    case Kind::Invalid: return texts::mathInvalidNumber;
    case Kind::Overflow: return texts::mathOverflow;
    case Kind::Underflow: return texts::mathUnderflow;
    case Kind::DivideByZero: return texts::mathDivideByZero;
    case Kind::Unknown: break;
    }
    return texts::mathUnknown;
}

double RequireFinite(double value)
{
    // NaN and both infinities fail the test. 1.0 / 0.0 gives an infinity and so reports Overflow,
    // not DivideByZero, which the divider has to throw itself.
    if (!std::isfinite(value))
        throw MathException(std::isnan(value) ? MathException::Code::Invalid : MathException::Code::Overflow);
    return value;
}

// The base is built before the members, so the message is formatted before objectName is moved
// from.
VersionException::VersionException(double foundVersion, double currentVersion, std::string objectName)
    : std::runtime_error(FormatText(texts::incorrectFileVersion, foundVersion, objectName, currentVersion)),
      foundVersion(foundVersion), currentVersion(currentVersion), objectName(std::move(objectName))
{}

} // namespace quintor
