/*
 * Pins the random normal generator to an exact sequence for a seed and checks its first moments,
 * so that seeded results stay repeatable.
 */
#include "numerics/portable_normal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quintor {
namespace {

TEST(PortableNormal, DrawsTheSameOnEveryBuild)
{
    PortableNormal normal(1);
    for (const double expected : {-1.5993333933216425, -0.6812897863676648, -1.1356518885290203, 0.31246527178575167})
        EXPECT_EQ(normal(), expected);
}

TEST(PortableNormal, HasTheMomentsOfAStandardNormal)
{
    PortableNormal normal(7);
    constexpr int count = 100'000;
    double sum = 0.0;
    double squares = 0.0;
    double fourths = 0.0;
    for (int i = 0; i < count; ++i) {
        const double x = normal();
        sum += x;
        squares += x * x;
        fourths += x * x * x * x;
    }
    EXPECT_NEAR(sum / count, 0.0, 0.01);
    EXPECT_NEAR(squares / count, 1.0, 0.01);
    // The excess kurtosis of one uniform is -1.2, and a sum of twelve has a twelfth of that.
    EXPECT_NEAR(fourths / count, 2.9, 0.05); // 3 - 1/10 for twelve uniforms.
}

} // namespace
} // namespace quintor
