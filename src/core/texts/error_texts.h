#pragma once

#include "core/text.h"

/// Failures that any operation can meet.
namespace quintor::texts {

inline constexpr Text uncaughtException{377, "Uncaught %s exception in main program."};
inline constexpr Text lowMemoryCorrupt{
    442, "Low memory.\nClose other applications or photographs.\nYour project may be corrupted."};
inline constexpr Text lowMemory{443, "Low memory.\nClose other applications or photographs."};
inline constexpr Text incorrectFileVersion{
    444, "Incorrect file version.\nVersion %4.2f for %s does not match current version %4.2f."};
inline constexpr Text mathUnknown{463, "unknown"};
inline constexpr Text mathDivideByZero{464, "Divide by zero"};
inline constexpr Text mathUnderflow{465, "Underflow"};
inline constexpr Text mathOverflow{466, "Overflow"};
inline constexpr Text mathInvalidNumber{467, "Invalid number"};
inline constexpr Text mathException{528, "A math exception occurred: %s."};
/// For a file error that no handler of its own took; %s says which file and why.
inline constexpr Text fileError{711, "Unable to read or write a file.\n%s"};

} // namespace quintor::texts
