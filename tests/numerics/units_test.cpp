#include "numerics/units.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace quintor {
namespace {

TEST(Units, ThePrecisionFollowsTheMagnitude)
{
    const std::pair<double, const char*> cases[] = {
        {0.012345, "0.012 m"},   {9.87, "9.9 m"},         {12.34, "12.3 m"}, {-123.46, "-123.5 m"},
        {99999.44, "99999.4 m"}, {123456.0, "1.2e+05 m"}, {5e12, "5e+12 m"}, {4294967419.4, "4.3e+09 m"},
    };
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(Units().FormatLength(metres), text);
    EXPECT_EQ(Units(UnitType::Feet).FormatLengthFixed(1.0), "3.2808 ft");
    EXPECT_EQ(Units(static_cast<UnitType>(9)).FormatLength(2.0), "2 xx");
}

TEST(Units, ATypedUnitOverridesTheProjects)
{
    const std::pair<const char*, double> cases[] = {
        {"12.5", 0.125}, {" +2 in ", 2 / 39.370079}, {"-3km", -3000.0}, {"2.2E-03m", 0.0022}, {"5 MM", 0.005},
    };
    for (const auto& [text, metres] : cases)
        EXPECT_DOUBLE_EQ(Units(UnitType::Centimetres).ParseLength(text).value_or(0.0), metres) << text;
}

TEST(Units, ARefusalBlamesTheNumberOrTheUnit)
{
    for (const char* text : {"", "12,5 m", "nan", "inf", "-inf m", "1e999", "1e308 km"}) {
        EXPECT_FALSE(Units().ParseLength(text)) << text;
        EXPECT_TRUE(Units::IsNumberInvalid(text)) << text;
    }
    for (const char* text : {"12.5 feet", "12.5 q", "3 m long", "m"}) {
        EXPECT_FALSE(Units().ParseLength(text)) << text;
        EXPECT_FALSE(Units::IsNumberInvalid(text)) << text;
    }
}

TEST(Units, TheLocaleDoesNotChangeTheDecimalMark)
{
    const ScopedDecimalComma locale;
    EXPECT_NEAR(Units().ParseLength("12.5ft").value_or(0.0), 3.81, 1e-7);
    EXPECT_EQ(Units().FormatLength(1234.56), "1234.6 m");
}

TEST(Units, APointConvertsWithItsDeviations)
{
    EXPECT_EQ(Units(UnitType::Centimetres).PointFromMetres({{1, 0.25, true}, {2, 4}, {3, 0}}),
              Point3DRandom({100, 2500, true}, {200, 40000}, {300, 0}));
}

} // namespace
} // namespace quintor
