/*
 * Stores the values of one or more series, with separators between them, and works out the bars
 * that show them. Additions go through Append, which keeps the number of entries within the
 * capacity.
 */
#include "uikit/progress/value_history.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace quintor {

void ValueHistory::AddValue(double value)
{
    // Negative values and NaN both fail the comparison and are stored as 0.
    Append(value > 0.0 ? value : 0.0);
}

void ValueHistory::StartSeries()
{
    Append(separator);
}

double ValueHistory::GetMaxValue() const
{
    return entries.empty() ? 0.0 : std::max(std::ranges::max(entries), 0.0);
}

std::string ValueHistory::GetLastValueLabel() const
{
    // The number in the label is the index among the entries, so separators count too.
    for (auto k = std::ssize(entries) - 1; k >= 0; --k)
        if (entries[k] != separator)
            return fmt::sprintf("%d: %6.3f", k, entries[k]);
    return {};
}

int ValueHistory::BarWidth(int graphWidth) const
{
    const auto count = static_cast<int>(entries.size());
    // At a width of 300, five bars are 37 wide each, and ten are 27.
    return count >= 8 ? static_cast<int>(graphWidth * 0.9 / count) : graphWidth / 8;
}

int ValueHistory::BarHeight(double entry, int graphHeight) const
{
    constexpr double foot = 0.01;
    if (entry == separator)
        return graphHeight - 4;
    if (entry <= foot)
        return 1;
    const int tallest = static_cast<int>(graphHeight * 0.95);
    const double top = GetMaxValue();
    // The scale is logarithmic from 0.01 to the maximum: with a maximum of 100, the value 1
    // reaches half the height. The first test also keeps the divisor above zero.
    const double share = entry >= top ? 1.0 : (std::log(entry) - std::log(foot)) / (std::log(top) - std::log(foot));
    return std::max(1, static_cast<int>(tallest * share));
}

void ValueHistory::Append(double entry)
{
    if (std::ssize(entries) == capacity) {
        // Drops the oldest series with its separator, or everything if there is just one series.
        const auto oldestEnd = std::ranges::find(entries, separator);
        entries.erase(entries.begin(), oldestEnd == entries.end() ? oldestEnd : oldestEnd + 1);
    }
    entries.push_back(entry);
}

} // namespace quintor
