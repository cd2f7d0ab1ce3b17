#include "compute/bundle/symmetric_factor.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>

namespace quintor {
namespace {

/// Like a reduced normal matrix: positive definite but for its last rows, whose own block is negative definite.
SymMatrixDouble Saddle(int order, int multiplierRows, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> number(-1.0, 1.0);
    SymMatrixDouble matrix(order);
    const int first = order - multiplierRows;
    for (int i = 1; i <= order; ++i) {
        for (int j = i + 1; j <= order; ++j)
            matrix.element(i, j) = number(random);
        matrix.element(i, i) = (i > first ? -1.0 : 1.0) * (order + 1.0 + number(random));
    }
    return matrix;
}

std::vector<double> Times(const SymMatrixDouble& matrix, const std::vector<double>& x)
{
    std::vector<double> product(x.size());
    for (int i = 1; i <= matrix.rows(); ++i)
        for (int j = 1; j <= matrix.rows(); ++j)
            product[i - 1] += matrix.element(i, j) * x[j - 1];
    return product;
}

// Orders about the size of a tile and across several, with and without multipliers, so that every kind of tile and
// the padding of the last one take part.
TEST(SymmetricFactor, SolvesAndInvertsAcrossItsTiles)
{
    for (const int order : {1, 8, 63, 64, 65, 200}) {
        for (const int multipliers : {0, 7}) {
            if (multipliers >= order)
                continue;
            SCOPED_TRACE(testing::Message() << "order " << order << ", " << multipliers << " multipliers");
            const SymMatrixDouble matrix = Saddle(order, multipliers);
            const SymmetricFactor factor(matrix, multipliers);

            std::vector<double> expected(order);
            for (int i = 0; i < order; ++i)
                expected[i] = std::sin(i + 1.0);
            const std::vector<double> solved = factor.Solve(Times(matrix, expected));
            for (int i = 0; i < order; ++i)
                ASSERT_NEAR(solved[i], expected[i], 1e-12) << "row " << i + 1;

            const SymmetricInverse inverse = factor.Inverse();
            for (const int column : {1, order / 2 + 1, order}) {
                std::vector<double> unit(order);
                unit[column - 1] = 1.0;
                const std::vector<double> wanted = factor.Solve(unit);
                for (int i = 1; i <= order; ++i)
                    ASSERT_NEAR(inverse.element(i, column), wanted[i - 1], 1e-14) << i << ", " << column;
            }
            const SymmetricInverse inPlace = SymmetricFactor(factor).Inverse();
            for (int i = 1; i <= order; ++i)
                for (int j = 1; j <= order; ++j)
                    ASSERT_EQ(inPlace.element(i, j), inverse.element(i, j));
        }
    }
}

TEST(SymmetricFactor, NamesTheRowThatTheOthersAlreadyDetermine)
{
    // Eliminated from the last row upwards, a row that repeats a later one is the one left with nothing.
    SymMatrixDouble twice = Saddle(150, 7);
    for (int j = 1; j <= 150; ++j)
        twice.element(10, j) = twice.element(140, j);
    twice.element(10, 10) = twice.element(140, 140);
    twice.element(10, 140) = twice.element(140, 140);
    EXPECT_THAT([&] { SymmetricFactor(twice, 7); },
                testing::Throws<SingularMatrixException>(testing::Property(&SingularMatrixException::GetRow, 10)));

    // A multiplier whose own block is positive is no multiplier; nor is a row of the rest that is negative.
    for (const int row : {3, 147}) {
        SymMatrixDouble wrongSign = Saddle(150, 7);
        wrongSign.element(row, row) = -wrongSign.element(row, row);
        EXPECT_THAT([&] { SymmetricFactor(wrongSign, 7); },
                    testing::Throws<SingularMatrixException>(testing::Property(&SingularMatrixException::GetRow, row)));
    }

    SymMatrixDouble notFinite = Saddle(100, 0);
    notFinite.element(50, 70) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(SymmetricFactor(notFinite, 0), SingularMatrixException);
}

} // namespace
} // namespace quintor
