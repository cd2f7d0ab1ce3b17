/*
 * Copies and inverts diagonal matrices directly on their stored elements, without going through
 * element().
 */
#include "numerics/dia_matrix.h"

#include "core/errors.h"
#include "numerics/solver_support.h"
#include "numerics/tolerance.h"

#include <algorithm>

namespace quintor {

void DiaMatrixDouble::assignDiagonal(const DiaMatrixDouble& M)
{
    checkSameSize(M);
    m = M.m;
}

void DiaMatrixDouble::getDiagonalBlock(DiaMatrixDouble& M, int firstRow, int firstCol) const
{
    checkBlock(M, firstRow, firstCol);
    QUINTOR_CHECK(firstRow == firstCol);
    // The store counts from 0: a block of order 2 at row 3 takes stored elements 2 and 3.
    std::ranges::copy(m.all().subspan(firstRow - 1, M.numRows), M.m.all().begin());
}

void DiaMatrixDouble::putDiagonalBlock(const DiaMatrixDouble& M, int firstRow, int firstCol)
{
    checkBlock(M, firstRow, firstCol);
    QUINTOR_CHECK(firstRow == firstCol);
    std::ranges::copy(M.m.all(), m.all().subspan(firstRow - 1).begin());
}

bool DiaMatrixDouble::invert()
{
    for (double& diagonal : m.all()) {
        // This must come before the comparison, which is false for a NaN and would let it through.
        RequireFinite(diagonal);
        if (diagonal < negligibleMagnitude)
            return false;
        diagonal = 1.0 / diagonal;
    }
    return true;
}

} // namespace quintor
