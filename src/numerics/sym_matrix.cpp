/*
 * Inverts a packed symmetric matrix, by elimination on a full copy or by Cholesky in place, and
 * copies blocks on its diagonal. The Cholesky way turns the matrix A into U with U' U = A, then U
 * into its inverse V, then V into V V', which is the inverse of A. The three stages overwrite the
 * same storage, so each depends on the one before having finished.
 */
#include "numerics/sym_matrix.h"

#include "core/errors.h"
#include "core/messages.h"
#include "numerics/solver_support.h"
#include "numerics/tolerance.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

// The steps of the Cholesky way are all arranged to run along rows, because only a row is contiguous in packed storage.

namespace quintor {

namespace {

constexpr double largestAcceptedAsymmetry = 1e-5;

// The target sets the length; the source may be longer but not shorter.
void AddMultiple(std::span<double> target, std::span<const double> source, double factor)
{
    for (std::size_t i = 0; i < target.size(); ++i)
        target[i] += source[i] * factor;
}

/// One step of inverting the triangle U in place: completes column i and passes it on to the columns right of it.
void InvertFactorColumn(SymMatrixDouble& U, int i)
{
    const std::span<double> row = U.packedRow(i);
    const std::span<double> rightOfDiagonal = row.subspan(1);
    row[0] = 1.0 / row[0];
    for (int j = 1; j < i; ++j) {
        const std::span<double> above = U.packedRow(j).subspan(i - j);
        above[0] *= -row[0];
        AddMultiple(above.subspan(1), rightOfDiagonal, above[0]);
    }
    // This comes last because the rows above needed U's own entries of row i. With U = [2 1; 0 4],
    // step 1 leaves 0.5 and 0.5, and step 2 turns them into V = [0.5 -0.125; 0 0.25].
    for (double& element : rightOfDiagonal)
        element *= row[0];
}

/// One step of forming V V' in place from the triangle V: adds the outer product of column k with itself.
void AddColumnProduct(SymMatrixDouble& V, int k, std::vector<double>& column)
{
    // A column is scattered over the packed rows; gathering it gives AddMultiple a contiguous
    // source.
    column.clear();
    for (int j = 1; j <= k; ++j)
        column.push_back(V.element(j, k));
    for (int j = 1; j <= k; ++j) {
        const std::span<double> row = V.packedRow(j);
        AddMultiple(row.first(k - j), std::span(column).subspan(j - 1), column[j - 1]);
        // Entry (j, k) still holds V's own number, so it is multiplied, not added to; later
        // columns add their terms.
        row[k - j] *= column.back();
    }
}

} // namespace

void SymMatrixDouble::getSymmetricBlock(SymMatrixDouble& M, int firstRow, int firstCol) const
{
    checkBlock(M, firstRow, firstCol);
    QUINTOR_CHECK(firstRow == firstCol);
    // Both rows start at their diagonal, so only the length differs: for order 2 at (3, 3), two
    // entries of row 3 and one of row 4.
    for (int i = 1; i <= M.rows(); ++i)
        std::ranges::copy(packedRow(firstRow + i - 1).first(M.cols() - i + 1), M.packedRow(i).begin());
}

void SymMatrixDouble::putSymmetricBlock(const SymMatrixDouble& M, int firstRow, int firstCol)
{
    checkBlock(M, firstRow, firstCol);
    QUINTOR_CHECK(firstRow == firstCol);
    for (int i = 1; i <= M.rows(); ++i)
        std::ranges::copy(M.packedRow(i), packedRow(firstRow + i - 1).begin());
}

int SymMatrixDouble::choleskyDecompose()
{
    detail::RequireFiniteElements(*this);
    std::vector<double> sums;
    for (int i = 1; i <= numRows; ++i) {
        const std::span<double> row = packedRow(i);
        sums.assign(row.size(), 0.0);
        for (int k = 1; k < i; ++k) {
            const std::span<const double> above = packedRow(k).subspan(i - k);
            AddMultiple(sums, above, above[0]);
        }

        const double pivot = row[0] - sums[0];
        // Must precede the comparison, which not-a-number would pass.
        RequireFinite(pivot);
        if (pivot <= 0.0)
            return i;
        row[0] = std::sqrt(pivot);
        // For A = [4 2; 2 17], row 1 becomes 2 and 1; row 2 then has pivot 17 - 1 = 16 and root 4.
        for (std::size_t j = 1; j < row.size(); ++j)
            row[j] = (row[j] - sums[j]) / row[0];
    }
    return 0;
}

bool SymMatrixDouble::invertPacked(InversionMethod method)
{
    return method == InversionMethod::Dense ? invertDense() : invertCholesky();
}

bool SymMatrixDouble::invertDense()
{
    MatrixDouble full(*this);
    if (!full.invert())
        return false;
    // Tested before assign, which keeps one triangle and would hide the difference.
    if (const double asymmetry = full.maxAsymmetry(); asymmetry > largestAcceptedAsymmetry) {
        DebugTrace(fmt::format("Failure due to inverse not remaining symmetric, diff={:f}", asymmetry));
        throw MathException(MathException::Code::Unknown);
    }
    assign(full);
    return true;
}

bool SymMatrixDouble::invertCholesky()
{
    if (choleskyDecompose() != 0)
        return false;

    detail::SolverStage stage(numRows);
    for (int i = 1; i <= numRows; ++i) {
        // Still U's diagonal here, as earlier steps change only rows above i. It is a root: a
        // pivot of 1e-22 passes the decomposition, but its root 1e-11 stops here.
        if (element(i, i) < negligibleMagnitude)
            return false;
        InvertFactorColumn(*this, i);
        stage.Step(i);
    }
    std::vector<double> column;
    for (int k = 1; k <= numRows; ++k) {
        AddColumnProduct(*this, k, column);
        stage.Step(numRows + k);
    }
    // Finite input can still overflow on the way.
    detail::RequireFiniteElements(*this);
    return true;
}

} // namespace quintor
