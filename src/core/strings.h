#pragma once

// Small text operations that mean the same in every locale. Letter case is that of ASCII.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quintor {

/// Without the white space at either end.
std::string_view Trim(std::string_view text);

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Reads a decimal number at the start of the text, after any white space, and moves the text past it. Nothing, with
/// the text unmoved, when none stands there or it is not finite ("nan", "inf", "1e999").
std::optional<double> ScanDouble(std::string_view& text);

/// The same for a decimal integer, which must fit an int.
std::optional<int> ScanInt(std::string_view& text);

/// Reads the next run of characters that are not white space and moves the text past it; empty at the end.
std::string_view ScanWord(std::string_view& text);

/// The number that is the whole text, apart from white space around it.
std::optional<double> ParseDouble(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

/// The number in fixed notation with this many decimals: never an exponent, and no sign on a value that rounds to
/// zero ("0.000", not "-0.000").
std::string FormatFixed(double value, int decimals);

/// "3, 7, 12", and after the tenth how many more there are, for a message that names photographs or points.
std::string ListNumbers(const std::vector<int>& numbers);

} // namespace quintor
