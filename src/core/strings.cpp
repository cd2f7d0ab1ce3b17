/*
 * Trims, splits, scans and formats text without consulting the locale. The scanning functions take
 * a view by reference and move it past what they read, so that calls can follow one another along
 * a line; the parsing ones build on them and demand that nothing but white space remains. The
 * views returned point into the caller's characters, which must outlive them.
 */
#include "core/strings.h"

#include "core/text.h"
#include "core/texts/processing_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace quintor {

namespace {

constexpr std::string_view whiteSpace = " \t\r\n\f\v";

// For text that is all white space the search gives npos, and substr would throw on that; the
// minimum turns it into an empty view.
std::string_view TrimStart(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(whiteSpace), text.size()));
}

char LowerCase(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Works on a copy of the view and assigns `text` only on success, which is how a failed scan
// leaves the caller's text unmoved. After "12abc" the caller is left with "abc".
template <class Number>
std::optional<Number> Scan(std::string_view& text)
{
    // The plus sign of "+-5" is kept, so that from_chars rejects the text instead of reading -5.
    std::string_view digits = TrimStart(text);
    // from_chars takes a minus sign but no plus sign.
    if (digits.starts_with('+') && !digits.starts_with("+-"))
        digits.remove_prefix(1);

    Number value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars accepts "inf" and "nan" for a double without an error, so the finite check has to
    // refuse them. Numbers out of range come back as an error.
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    text = digits.substr(end - digits.data());
    return value;
}

// Scan moves the local view, so the remainder can be tested afterwards: "12 " gives 12, "12 mm"
// gives nothing.
template <class Number>
std::optional<Number> Parse(std::string_view text)
{
    const auto value = Scan<Number>(text);
    return TrimStart(text).empty() ? value : std::nullopt;
}

} // namespace

std::string_view Trim(std::string_view text)
{
    text = TrimStart(text);
    // When nothing is left, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

// Gives one piece more than there are separators: "a,,b" yields "a", "" and "b", and an empty text
// yields one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string ToLower(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerCase);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

std::optional<double> ScanDouble(std::string_view& text)
{
    return Scan<double>(text);
}

std::optional<int> ScanInt(std::string_view& text)
{
    return Scan<int>(text);
}

std::string_view ScanWord(std::string_view& text)
{
    text = TrimStart(text);
    // Without white space ahead the length is npos, which substr cuts to the rest of the text. The
    // white space after the word stays for the next scan to skip.
    const std::string_view word = text.substr(0, text.find_first_of(whiteSpace));
    text.remove_prefix(word.size());
    return word;
}

std::optional<double> ParseDouble(std::string_view text)
{
    return Parse<double>(text);
}

std::optional<int> ParseInt(std::string_view text)
{
    return Parse<int>(text);
}

std::string FormatFixed(double value, int decimals)
{
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // Tested after rounding: -0.0004 with 3 decimals is printed as "-0.000" and loses its sign,
    // while "-0.001" contains another digit and keeps it.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string ListNumbers(const std::vector<int>& numbers)
{
    constexpr int longest = 10;
    // Twelve numbers show the first ten and report 2 more; exactly ten are listed without a
    // remainder. The span only refers to the vector, so nothing is copied.
    const auto shown = std::ssize(numbers) > longest ? std::span(numbers).first(longest) : std::span(numbers);
    const std::string list = fmt::format("{}", fmt::join(shown, ", "));
    return std::ssize(numbers) > longest ? FormatText(texts::listAndMore, list, std::ssize(numbers) - longest) : list;
}

} // namespace quintor
