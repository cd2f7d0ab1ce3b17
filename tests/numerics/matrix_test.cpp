/*
 * Checks the general, symmetric and diagonal matrices: copying blocks, products, printing and
 * inversion of a diagonal. Rows and columns count from 1, and results are written into a matrix
 * that the caller has already given its size. Most cases chain several operations and compare the
 * final matrix once, so a slip in any step shows there. Misuse must end the process with a failed
 * check.
 */
#include "numerics/dia_matrix.h"
#include "numerics/matrix.h"
#include "numerics/matrix3.h"
#include "numerics/sym_matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace quintor {
namespace {

// Only the upper triangle of the argument is used; what stands below the diagonal is ignored.
SymMatrixDouble Symmetric(const MatrixDouble& upper)
{
    SymMatrixDouble matrix(upper.rows());
    matrix.assign(upper);
    return matrix;
}

TEST(Matrix, BlocksAndRowRunsLandAtTheirPlaces)
{
    MatrixDouble matrix{{11, 12, 13, 14}, {21, 22, 23, 24}, {31, 32, 33, 34}};
    MatrixDouble block(2, 2);
    matrix.getSubMatrix(block, 2, 3);
    matrix.putSubMatrix(block, 1, 1);
    std::array<double, 3> run{};
    // Row 1 already holds the pasted block, so the run is 23, 24, 13 and fills row 3 from column 2
    // on.
    matrix.getRow(run, 1, 1);
    matrix.putRow(run, 3, 2);
    EXPECT_TRUE(matrix == MatrixDouble({{23, 24, 13, 14}, {33, 34, 23, 24}, {31, 23, 24, 13}}));
}

TEST(Matrix, ProductsAgreeWhicheverOperandIsTransposed)
{
    const MatrixDouble a{{1, 2, 3}, {4, 5, 6}};
    const Matrix3 b{{1, 0, 2}, {0, 1, 1}, {-1, 3, 0}};
    const MatrixDouble expected{{-2, 11, 4}, {-2, 23, 13}};
    MatrixDouble aTransposed(3, 2);
    aTransposed.transposeOf(a);

    MatrixDouble product(2, 3);
    product.multiply(a, b);
    EXPECT_TRUE(product == expected);
    product.multiplyTransposed(a, b.transposed());
    EXPECT_TRUE(product == expected);
    product.transposeMultiply(aTransposed, b);
    EXPECT_TRUE(product == expected);
    EXPECT_TRUE(product * 3.0 - expected == expected + expected);
}

TEST(Matrix, RandomElementsFollowTheMeanVarianceRule)
{
    const RandomVariable one(1, 2, true), two(2, 2, true), three(3, 2, true), four(4, 2, true);
    MatrixRandom product(1, 1);
    product.multiply(MatrixRandom{{one, two}}, MatrixRandom{{three}, {four}});
    // Adding averages the variances, starting from a free zero: (0 + 2) / 2 = 1, then (1 + 2) / 2
    // = 1.5. The result is free although every factor is fixed, because the starting zero is not.
    EXPECT_EQ(product.element(1, 1), RandomVariable(11, 1.5, false));
    // Scaling a matrix takes just the value of the factor; its variance of 9 has no effect.
    product *= RandomVariable(2, 9);
    EXPECT_EQ(product.element(1, 1), RandomVariable(22, 1.5, false));
}

TEST(Matrix, PrintsATable)
{
    std::ostringstream out;
    MatrixDouble{{1, 2.5}, {-3, 1e-7}}.print(&out);
    EXPECT_EQ(out.str(), "    [      1] [      2] \n[ 1]        1       2.5 \n[ 2]       -3     1e-07 \n");
}

TEST(MatrixDeathTest, WrongIndicesSizesAndAliasesFailACheck)
{
    MatrixDouble matrix(3, 3);
    SymMatrixDouble block(2);
    // The second argument is matched against the error output, so these texts tie the test to the
    // wording of the checked conditions.
    EXPECT_DEATH(matrix.element(4, 1), "rowIndex <= numRows");
    EXPECT_DEATH(matrix.putSubMatrix(block, 3, 1), "firstRow");
    // Writing the product into one of its own operands would overwrite elements that are still to
    // be read.
    EXPECT_DEATH(matrix.multiply(matrix, Matrix3()), "isSameObject");
    EXPECT_DEATH(SymMatrixDouble(3).getSymmetricBlock(block, 1, 2), "firstRow == firstCol");
}

TEST(SymMatrix, TakesTheUpperTriangleAndAddsToItselfOnce)
{
    SymMatrixDouble matrix = Symmetric({{1, 2, 3}, {-9, 4, 5}, {-9, -9, 6}});
    // An element and its mirror image are one value, so adding must visit it once; 2 becomes 4,
    // not 8.
    matrix += matrix;
    SymMatrixDouble block(2);
    matrix.getSymmetricBlock(block, 2, 2);
    matrix.putSymmetricBlock(block, 1, 1);
    EXPECT_TRUE(matrix == MatrixDouble({{8, 10, 6}, {10, 12, 10}, {6, 10, 12}}));
}

TEST(SymMatrix, FormsWeightedProducts)
{
    // Element (1, 1) of the result is 2 * 1 * 1 + 3 * 4 * 4 = 50. The second product gets the
    // transposed matrix and must give the same.
    DiaMatrixDouble weights(2);
    weights.element(1, 1) = 2;
    weights.element(2, 2) = 3;
    const MatrixDouble expected{{50, 64, 78}, {64, 83, 102}, {78, 102, 126}};
    SymMatrixDouble normals(3);
    normals.productATBA(MatrixDouble{{1, 2, 3}, {4, 5, 6}}, weights);
    EXPECT_TRUE(normals == expected);
    normals.productABAT(MatrixDouble{{1, 4}, {2, 5}, {3, 6}}, weights);
    EXPECT_TRUE(normals == expected);
}

TEST(DiaMatrix, StaysDiagonalAndStopsInvertingAtANegativeElement)
{
    DiaMatrixDouble matrix(3), block(2);
    block.element(1, 1) = -4;
    block.element(2, 2) = 5;
    matrix.element(1, 1) = 2;
    // A write off the diagonal is accepted but has no effect, as the zeros expected below show.
    matrix.element(2, 3) = 7;
    matrix.putDiagonalBlock(block, 2, 2);
    // Inversion runs down the diagonal in place and stops at -4: the 2 before it has already
    // become 0.5, and the 5 after it is untouched.
    EXPECT_FALSE(matrix.invert());
    EXPECT_TRUE(matrix == MatrixDouble({{0.5, 0, 0}, {0, -4, 0}, {0, 0, 5}}));

    matrix.element(2, 2) = 4;
    ASSERT_TRUE(matrix.invert());
    matrix.getDiagonalBlock(block, 2, 2);
    EXPECT_TRUE(block == MatrixDouble({{0.25, 0}, {0, 0.2}}));
}

} // namespace
} // namespace quintor
