#pragma once

#include "compute/bundle/tiled_symmetric.h"
#include "core/errors.h"
#include "numerics/sym_matrix.h"

#include <vector>

namespace quintor {

/// The equations do not determine the unknown of this row, counted from 1.
class SingularMatrixException : public MathException {
public:
    explicit SingularMatrixException(int row) : MathException(Code::Unknown), row(row) {}

    int GetRow() const { return row; }

private:
    int row;
};

/// What is left of a diagonal element after elimination, relative to the element, below which only rounding is left.
inline constexpr double smallestRelativePivot = 1e-13;

/// The inverse of a symmetric matrix, as SymmetricFactor gives it.
class SymmetricInverse {
public:
    int rows() const { return q.order(); }
    /// Counted from 1, as in the matrix that was factored.
    double element(int i, int j) const { return q.element(rows() - i, rows() - j); }

private:
    friend class SymmetricFactor;
    explicit SymmetricInverse(int order) : q(order) {}

    TiledSymmetric q; ///< In the order of elimination, as the factor.
};

/// The reduced normal matrix as U D U', with U unit upper triangular and D diagonal.
///
/// The matrix is positive definite but for its last rows, those of the multipliers, whose own block is negative
/// definite. Such a matrix needs no pivoting. Eliminating from the last row upwards takes the multipliers first, which
/// only adds to the rest and so ties down the network before anything is subtracted. Singularity is judged pivot by
/// pivot against the row's own diagonal, since radians, metres and K2 differ by many orders of magnitude.
///
/// The factor is held in the order of elimination, as the L D L' of the matrix with its rows and columns reversed, in
/// tiles (compute/bundle/tiled_symmetric.h). The factorisation and the inverse work a column of tiles at a time and
/// spread the products of tiles over the processors that the process may use; each sum runs in the same order however
/// many there are, so the result does not depend on them.
class SymmetricFactor {
public:
    /// Throws SingularMatrixException, also for a value that is not finite. The user's stop passes through as a
    /// UserTerminatedException.
    SymmetricFactor(SymMatrixDouble matrix, int multiplierRows);

    int rows() const { return factor.order(); }

    std::vector<double> Solve(std::vector<double> rightHandSide) const;

    /// About twice the work of the factorisation.
    SymmetricInverse Inverse() const;

private:
    void FactorDiagonalTile(int K, const std::vector<double>& diagonal, int multiplierRows);
    void FactorColumn(int K, std::vector<double>& timesD, std::vector<double>& transposed);
    void InvertColumn(int K, SymmetricInverse& inverse, std::vector<double>& unit) const;
    void InvertDiagonalTile(int K, double* target) const;

    TiledSymmetric factor; ///< L below the diagonal, D on it.
    unsigned workers = 1;
};

} // namespace quintor
