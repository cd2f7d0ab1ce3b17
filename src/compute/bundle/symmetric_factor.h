#pragma once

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

/// The reduced normal matrix as U D U', with U unit upper triangular and D diagonal.
///
/// The matrix is positive definite but for its last rows, those of the multipliers, whose own block is negative
/// definite. Such a matrix needs no pivoting. Eliminating from the last row upwards takes the multipliers first, which
/// only adds to the rest and so ties down the network before anything is subtracted. Singularity is judged pivot by
/// pivot against the row's own diagonal, since radians, metres and K2 differ by many orders of magnitude.
class SymmetricFactor {
public:
    /// Throws SingularMatrixException, also for a value that is not finite.
    SymmetricFactor(SymMatrixDouble matrix, int multiplierRows);

    std::vector<double> Solve(std::vector<double> rightHandSide) const;

    /// Twice the work of the factorisation.
    SymMatrixDouble Inverse() const;

private:
    SymMatrixDouble InverseOfU() const;

    SymMatrixDouble factor; ///< D on the diagonal, U above it.
};

} // namespace quintor
