#pragma once

#include <fmt/printf.h>

#include <string>

namespace quintor {

/// One entry of the table of user-visible texts, which lies in core/texts/, a file for each subject.
/// The pattern is UTF-8 and printf-style.
struct Text {
    int id;
    const char* pattern;

    friend constexpr bool operator==(Text a, Text b) { return a.id == b.id; }
};

/// The text with its arguments filled in: at any length, and with a decimal point in every locale.
template <class... Arguments>
std::string FormatText(Text text, const Arguments&... arguments)
{
    if constexpr (sizeof...(arguments) == 0)
        return text.pattern;
    else
        return fmt::sprintf(text.pattern, arguments...);
}

} // namespace quintor
