/*
 * Checks how lengths, areas and points are converted from metres, written as text and read back
 * from user input. Tables pair a value with its exact text, covering the rounding, very large
 * values and a unit outside the enumeration. Parsing tests separate a bad number from a bad unit,
 * since the user is told which of them to correct.
 */
#include "numerics/units.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace quintor {
namespace {

TEST(Units, ThePrecisionFollowsTheMagnitude)
{
    // Small values get two significant digits, larger ones at most one decimal, which is dropped
    // when zero. The value 4294967419.4 lies beyond the 32-bit range, and 5e12 must not turn into
    // exponent notation. The tie at .25 goes to the even digit, .2.
    const std::pair<double, const char*> cases[] = {
        {0.012345, "0.012 m"},
        {9.87, "9.9 m"},
        {12.34, "12.3 m"},
        {-123.46, "-123.5 m"},
        {99999.44, "99999.4 m"},
        {123456.0, "123456 m"},
        {5e12, "5000000000000 m"},
        {4294967419.4, "4294967419.4 m"},
        {-5400000.25, "-5400000.2 m"},
    };
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(Units().FormatLength(metres), text);
    EXPECT_EQ(Units(UnitType::Feet).FormatLengthFixed(1.0), "3.2808 ft");
    // An unknown unit is shown as xx and leaves the value unconverted.
    EXPECT_EQ(Units(static_cast<UnitType>(9)).FormatLength(2.0), "2 xx");
}

TEST(Units, CoordinatesKeepTheUnitsDecimalsAtEverySize)
{
    // The number of decimals belongs to the unit, not to the value, so trailing zeros stay. A
    // value that rounds to zero loses its minus sign. The mile shows 1.00000001 because the
    // conversion factor is itself rounded.
    const struct {
        UnitType unit;
        double metres;
        const char* text;
    } cases[] = {
        {UnitType::Metres, 5400000.0, "5400000.0000 m"},
        {UnitType::Metres, 0.20944, "0.2094 m"},
        {UnitType::Metres, 0.25, "0.2500 m"},
        {UnitType::Metres, -1234.56789, "-1234.5679 m"},
        {UnitType::Metres, -4e-5, "0.0000 m"},
        {UnitType::Millimetres, 1234.5, "1234500.0 mm"},
        {UnitType::Centimetres, 0.0123, "1.23 cm"},
        {UnitType::Kilometres, 0.35, "0.0003500 km"},
        {UnitType::Miles, 1609.344, "1.00000001 mi"},
        {UnitType::Yards, 0.9144, "1.0000 yd"},
        {UnitType::Feet, 1e6, "3280839.9000 ft"},
        {UnitType::Inches, 0.0254, "1.000 in"},
        {static_cast<UnitType>(9), 2.0, "2.0000 xx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Units(c.unit).FormatLengthPrecisely(c.metres), c.text);
    EXPECT_EQ(Units(UnitType::Metres).FormatArea(0.0555555), "0.055556");
    EXPECT_EQ(Units(UnitType::Millimetres).FormatArea(1234.4), "1234");
}

TEST(Units, ATypedUnitOverridesTheProjects)
{
    // A number without a unit is in centimetres here, so 12.5 is 0.125 m. Surrounding spaces and
    // the case of the unit do not matter.
    const std::pair<const char*, double> cases[] = {
        {"12.5", 0.125}, {" +2 in ", 2 / 39.370079}, {"-3km", -3000.0}, {"2.2E-03m", 0.0022}, {"5 MM", 0.005},
    };
    for (const auto& [text, metres] : cases)
        EXPECT_DOUBLE_EQ(Units(UnitType::Centimetres).ParseLength(text).value_or(0.0), metres) << text;
}

TEST(Units, ARefusalBlamesTheNumberOrTheUnit)
{
    // In the last entry 1e308 is a valid double, but its value in metres is not, so the number
    // gets the blame.
    for (const char* text : {"", "12,5 m", "nan", "inf", "-inf m", "1e999", "1e308 km"}) {
        EXPECT_FALSE(Units().ParseLength(text)) << text;
        EXPECT_TRUE(Units::IsNumberInvalid(text)) << text;
    }
    // A unit without any number counts as a unit error, although empty text counts as a number
    // error.
    for (const char* text : {"12.5 feet", "12.5 q", "3 m long", "m"}) {
        EXPECT_FALSE(Units().ParseLength(text)) << text;
        EXPECT_FALSE(Units::IsNumberInvalid(text)) << text;
    }
}

TEST(Units, TheLocaleDoesNotChangeTheDecimalMark)
{
    // Has to stay in scope for the whole test, because the comma locale applies as long as it
    // lives.
    const ScopedDecimalComma locale;
    EXPECT_NEAR(Units().ParseLength("12.5ft").value_or(0.0), 3.81, 1e-7);
    EXPECT_EQ(Units().FormatLength(1234.56), "1234.6 m");
    EXPECT_EQ(Units().FormatLengthPrecisely(1234.56), "1234.5600 m");
}

TEST(Units, APointConvertsWithItsDeviations)
{
    // Values grow by 100 and variances by 100 squared, so 0.25 becomes 2500; the fixed flag is
    // kept.
    EXPECT_EQ(Units(UnitType::Centimetres).PointFromMetres({{1, 0.25, true}, {2, 4}, {3, 0}}),
              Point3DRandom({100, 2500, true}, {200, 40000}, {300, 0}));
}

} // namespace
} // namespace quintor
