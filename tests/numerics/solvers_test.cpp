/*
 * Checks the equation solvers and inversions on small systems with known answers, and on a larger
 * one with a closed formula. The solvers work in place, so tests copy a matrix first if they need
 * it again. A singular matrix is usually reported by the return value, whereas values that are not
 * finite raise an exception. The parameterized tests at the end put the dense and the Cholesky
 * inversion through the same cases, including progress and cancelling.
 */
#include "core/errors.h"
#include "numerics/matrix.h"
#include "numerics/sym_matrix.h"
#include "support/scripted_sinks.h"

#include <gtest/gtest.h>

#include <limits>

namespace quintor {
namespace {

void ExpectNear(const MatrixOperand auto& actual, const MatrixDouble& expected)
{
    for (int i = 1; i <= expected.rows(); ++i)
        for (int j = 1; j <= expected.cols(); ++j)
            EXPECT_NEAR(actual.element(i, j), expected.element(i, j), 1e-10) << i << ", " << j;
}

SymMatrixDouble Tridiagonal(int order)
{
    SymMatrixDouble matrix(order);
    for (int i = 1; i <= order; ++i) {
        matrix.element(i, i) = 2;
        // Setting the upper neighbour is enough, as the symmetric matrix supplies the lower one.
        if (i < order)
            matrix.element(i, i + 1) = -1;
    }
    return matrix;
}

SymMatrixDouble Symmetric(const MatrixDouble& upper)
{
    SymMatrixDouble matrix(upper.rows());
    matrix.assign(upper);
    return matrix;
}

/// The zero in the corner and the largest element off the diagonal force exchanges of rows and columns.
const MatrixDouble awkward{{0, 2, 9}, {1, 1, 0}, {4, -7, 3}};

TEST(GaussJordan, SolvesAndInvertsWithExchanges)
{
    MatrixDouble inverse = awkward;
    // The columns are the matrix times (1, 2, 3) and times (0, 0, 1); for instance 0 * 1 + 2 * 2 +
    // 9 * 3 = 31. The call replaces them with the solutions and the matrix with its inverse.
    MatrixDouble solutions{{31, 9}, {3, 0}, {-1, 3}};
    ASSERT_TRUE(inverse.gaussJordan(solutions));
    ExpectNear(solutions, {{1, 0}, {2, 0}, {3, 1}});
    MatrixDouble product(3, 3);
    product.multiply(awkward, inverse);
    ExpectNear(product, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

TEST(GaussJordan, APivotBelowTheThresholdIsSingular)
{
    EXPECT_FALSE(MatrixDouble({{1, 2}, {2, 4}}).invert());
    // These two lines bracket the limit: a pivot of 1e-10 still passes, 1e-11 does not.
    EXPECT_FALSE(MatrixDouble({{1, 0}, {0, 1e-11}}).invert());
    EXPECT_TRUE(MatrixDouble({{1, 0}, {0, 1e-10}}).invert());
}

TEST(GaussJordan, KeepsTheVarianceOfARandomRightHandSide)
{
    MatrixRandom matrix{{RandomVariable(4, 1)}}, solution{{RandomVariable(2, 1)}};
    ASSERT_TRUE(matrix.gaussJordan(solution));
    // The inverse comes back without variance, while the solution keeps the variance 1 of its
    // right-hand side, not scaled by the division.
    EXPECT_EQ(matrix.element(1, 1), RandomVariable(0.25));
    EXPECT_EQ(solution.element(1, 1), RandomVariable(0.5, 1));
}

TEST(LuDecomposition, SolvesSeveralRightHandSidesAndRefusesARowOfZeros)
{
    MatrixDouble factors = awkward;
    // Decomposing once serves any number of right-hand sides. Unlike gaussJordan, it reports a row
    // of zeros by an exception.
    factors.luDecompose();
    MatrixDouble first{{31}, {3}, {-1}}, second{{9}, {0}, {3}};
    factors.luBackSubstitute(first);
    factors.luBackSubstitute(second);
    ExpectNear(first, {{1}, {2}, {3}});
    ExpectNear(second, {{0}, {0}, {1}});
    EXPECT_THROW(MatrixDouble({{1, 2}, {0, 0}}).luDecompose(), MathException);
}

TEST(Solvers, NeverReturnAValueThatIsNotFinite)
{
    // Every element is finite, but eliminating adds two values of 1.7e308, which exceeds the range
    // of a double.
    const MatrixDouble overflowing{{1.7e308, 1.7e308}, {1.7e308, -1.7e308}};
    EXPECT_THROW((void)MatrixDouble(overflowing).invert(), MathException);
    EXPECT_THROW(MatrixDouble(overflowing).luDecompose(), MathException);
    MatrixDouble huge{{1e308}};
    // The pivot 1e-5 is large enough to be accepted; it is the quotient 1e313 that overflows.
    EXPECT_THROW((void)MatrixDouble({{1e-5}}).gaussJordan(huge), MathException);

    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        for (const InversionMethod method : {InversionMethod::Dense, InversionMethod::Cholesky})
            EXPECT_THROW((void)Symmetric({{2, bad}, {bad, 2}}).invertPacked(method), MathException);
}

TEST(Cholesky, FactorsOrNamesTheRowThatIsNotPositive)
{
    SymMatrixDouble matrix = Symmetric({{4, 12, -16}, {12, 37, -43}, {-16, -43, 98}});
    ASSERT_EQ(matrix.choleskyDecompose(), 0);
    // The factor replaces the upper triangle, and its transpose times itself gives the matrix: 6 *
    // 6 + 1 * 1 = 37. The result is zero on success, otherwise the row number counted from 1.
    EXPECT_TRUE(matrix == Symmetric({{2, 6, -8}, {0, 1, 5}, {0, 0, 3}}));
    // In row 2 the remainder is 1 - 1 * 1 = 0, which is not positive.
    EXPECT_EQ(Symmetric({{4, 2}, {2, 1}}).choleskyDecompose(), 2);
    EXPECT_FALSE(Symmetric({{2, 0}, {0, 1e-21}}).invertPacked(InversionMethod::Cholesky));
}

TEST(DenseInversion, AFailureLeavesTheMatrixAsItWas)
{
    SymMatrixDouble singular = Symmetric({{1, 2}, {2, 4}});
    EXPECT_FALSE(singular.invertPacked(InversionMethod::Dense));
    EXPECT_TRUE(singular == MatrixDouble({{1, 2}, {2, 4}}));
}

class Inversion : public testing::TestWithParam<InversionMethod> {
protected:
    // No test passes this to the solver, yet it receives the reports, so it has to exist before
    // the inversion begins.
    ScriptedProgress progress;
};

TEST_P(Inversion, OfAFullMatrix)
{
    SymMatrixDouble matrix = Symmetric({{4, 12, -16}, {12, 37, -43}, {-16, -43, 98}});
    ASSERT_TRUE(matrix.invertPacked(GetParam()));
    // The determinant is (2 * 1 * 3) squared = 36, so multiplying by it leaves whole numbers to
    // compare.
    ExpectNear(matrix * 36.0, {{1777, -488, 76}, {-488, 136, -20}, {76, -20, 4}});
}

TEST_P(Inversion, OfTheSecondDifferenceMatrixOfOrder250)
{
    SymMatrixDouble matrix = Tridiagonal(250);
    ASSERT_TRUE(matrix.invertPacked(GetParam()));
    // For i <= j the inverse has the elements i * (251 - j) / 251, so the middle one is 125 * 126
    // / 251 = 62.749004.
    EXPECT_NEAR(matrix.element(1, 1), 250.0 / 251.0, 1e-12);
    EXPECT_NEAR(matrix.element(125, 125), 62.749004, 1e-6);
    EXPECT_NEAR(matrix.element(250, 1), 1.0 / 251.0, 1e-12);
}

TEST_P(Inversion, ReportsProgressFromOrder21AndCanBeStopped)
{
    ASSERT_TRUE(Tridiagonal(20).invertPacked(GetParam()));
    EXPECT_TRUE(progress.titles.empty());
    ASSERT_TRUE(Tridiagonal(21).invertPacked(GetParam()));
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Solve Eqns"});
    // Both methods report two steps for each row, 2 * 21 = 42.
    EXPECT_EQ(progress.steps, 42);

    progress.quitWhen = [](const Progress& stage) { return stage.GetPercentDone() > 50.0; };
    EXPECT_THROW((void)Tridiagonal(21).invertPacked(GetParam()), UserTerminatedException);
    // The exception must still close the running task on its way out.
    EXPECT_EQ(progress.activeTasks, 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Inversion, testing::Values(InversionMethod::Dense, InversionMethod::Cholesky));

} // namespace
} // namespace quintor
