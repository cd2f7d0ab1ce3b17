#include "numerics/units.h"

#include "core/strings.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace quintor {

namespace {

struct UnitDefinition {
    UnitNames names;
    double perMetre;
    int decimals; ///< The fewest that resolve a tenth of a millimetre.
};

// The factors are rounded, not the exact definitions; lengths typed into existing projects went through them.
constexpr std::array<UnitDefinition, Units::typeCount> knownUnits{{
    {{"km", "kilometers"}, 0.001, 7},
    {{"m", "meters"}, 1.0, 4},
    {{"cm", "centimeters"}, 100.0, 2},
    {{"mm", "millimeters"}, 1000.0, 1},
    {{"mi", "miles"}, 0.0006213712, 8},
    {{"yd", "yards"}, 1.0936133, 4},
    {{"ft", "feet"}, 3.2808399, 4},
    {{"in", "inches"}, 39.370079, 3},
}};
constexpr UnitDefinition unknownUnit{{"xx", "unknown"}, 1.0, 4};

bool IsKnown(int index)
{
    return index >= 0 && index < Units::typeCount;
}

const UnitDefinition& DefinitionOf(UnitType type)
{
    const int index = static_cast<int>(type);
    return IsKnown(index) ? knownUnits[index] : unknownUnit;
}

/// The whole digits and one decimal from 10 up, two digits below. Large values keep every whole digit: a dimension
/// of 123456 mm that read "1.2e+05 mm" would be taken for 120000.
int SignificantDigits(double magnitude)
{
    if (!std::isfinite(magnitude))
        return 2;
    int digits = 2;
    for (double limit = 10.0; magnitude >= limit; limit *= 10.0)
        ++digits;
    return digits;
}

/// What follows a typed number. An abbreviation has at most two letters, so "feet" is the unit "fe" and the word "et".
struct Suffix {
    std::string_view unit;
    std::string_view furtherWord;
};

Suffix ScanSuffix(std::string_view text)
{
    text = Trim(text);
    std::string_view head = text.substr(0, 2);
    const std::string_view unit = ScanWord(head);
    text.remove_prefix(unit.size());
    return {unit, ScanWord(text)};
}

/// For the numbers that ScanDouble refuses: "nan", "inf", "1e999".
bool StartsLikeNumber(std::string_view text)
{
    text = Trim(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double ignored = 0.0;
    return std::from_chars(text.data(), text.data() + text.size(), ignored).ec != std::errc::invalid_argument;
}

} // namespace

void Units::SetTypeByIndex(int index)
{
    if (IsKnown(index))
        type = static_cast<UnitType>(index);
}

UnitNames Units::GetUnitNames() const
{
    return DefinitionOf(type).names;
}

std::optional<UnitNames> Units::GetNamesAt(int index)
{
    if (!IsKnown(index))
        return std::nullopt;
    return knownUnits[index].names;
}

std::optional<UnitType> Units::MatchUnitName(std::string_view word)
{
    for (int index = 0; index < typeCount; ++index)
        if (EqualsIgnoringCase(word, knownUnits[index].names.abbreviation))
            return static_cast<UnitType>(index);
    return std::nullopt;
}

double Units::FromMetres(double metres) const
{
    return metres * DefinitionOf(type).perMetre;
}

double Units::ToMetres(double value) const
{
    return value / DefinitionOf(type).perMetre;
}

Point3DRandom Units::PointFromMetres(const Point3DRandom& metres) const
{
    Point3DRandom point = metres;
    for (RandomVariable& coordinate : point) {
        coordinate.Value() = FromMetres(coordinate.Value());
        coordinate.SetStdDev(FromMetres(coordinate.GetStdDev()));
    }
    return point;
}

Point3DDouble Units::Point3DFromMetres(const Point3DDouble& metres) const
{
    return metres * FromMetres(1.0);
}

std::string Units::FormatLength(double metres) const
{
    const double value = FromMetres(metres);
    return fmt::format("{:.{}g} {}", value, SignificantDigits(std::abs(value)), GetUnitNames().abbreviation);
}

std::string Units::FormatLengthFixed(double metres) const
{
    return fmt::format("{:.4f} {}", FromMetres(metres), GetUnitNames().abbreviation);
}

int Units::GetDecimals() const
{
    return DefinitionOf(type).decimals;
}

std::string Units::FormatCoordinate(double value) const
{
    return FormatFixed(value, GetDecimals());
}

std::string Units::FormatArea(double squareUnits) const
{
    // The square of a tenth of a millimetre, less two decimals.
    return FormatFixed(squareUnits, 2 * GetDecimals() - 2);
}

std::string Units::FormatLengthPrecisely(double metres) const
{
    return fmt::format("{} {}", FormatCoordinate(FromMetres(metres)), GetUnitNames().abbreviation);
}

std::optional<double> Units::ParseLength(std::string_view text) const
{
    const std::optional<double> number = ScanDouble(text);
    const Suffix suffix = ScanSuffix(text);
    const std::optional<UnitType> unit = suffix.unit.empty() ? type : MatchUnitName(suffix.unit);
    if (!number || !unit || !suffix.furtherWord.empty())
        return std::nullopt;
    const double metres = Units(*unit).ToMetres(*number);
    return std::isfinite(metres) ? std::optional(metres) : std::nullopt;
}

bool Units::IsNumberInvalid(std::string_view text)
{
    if (!ScanDouble(text))
        return text.empty() || StartsLikeNumber(text);
    // A good abbreviation at the end, as in "12,5 m", shows that what precedes it was meant as part of the number.
    const Suffix suffix = ScanSuffix(text);
    return suffix.unit.empty() || MatchUnitName(suffix.furtherWord.empty() ? suffix.unit : suffix.furtherWord);
}

} // namespace quintor
