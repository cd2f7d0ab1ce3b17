#pragma once

#include "compute/bundle/tiled_symmetric.h"
#include "core/errors.h"
#include "numerics/sym_matrix.h"

#include <algorithm>
#include <utility>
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

/// A symmetric matrix built element by element in the layout in which SymmetricFactor works on it: its rows and
/// columns reversed, in tiles.
class ReducedNormals {
public:
    explicit ReducedNormals(int order) : tiles(order) {}

    int rows() const { return tiles.order(); }
    /// Counted from 1; (i, j) and (j, i) are one number.
    double& element(int i, int j) { return i <= j ? tiles.lower(rows() - i, rows() - j) : element(j, i); }
    double element(int i, int j) const { return tiles.element(rows() - i, rows() - j); }

    /// Calls visit(at, done, size) for elements (i, j) to (i, j + count - 1), i <= j, a piece at a time: element
    /// (i, j + done + k) of a piece is at[-k], k below size.
    template <class Visit>
    void VisitRow(int i, int j, int count, Visit visit)
    {
        for (int done = 0, size = 0; done < count; done += size) {
            size = std::min(count - done, ColumnsBeside(j + done));
            visit(&element(i, j + done), done, size);
        }
    }

private:
    /// How many elements of a row from column j on lie side by side in one tile.
    int ColumnsBeside(int j) const { return (rows() - j) % tileSize + 1; }

private:
    friend class SymmetricFactor;
    friend class SymmetricInverse;
    explicit ReducedNormals(TiledSymmetric tiles) : tiles(std::move(tiles)) {}

    TiledSymmetric tiles;
};

/// The inverse of a symmetric matrix, as SymmetricFactor gives it: whole, since the factor of the reduced normal
/// equations is dense, and every element of it takes part in those that the variances need.
class SymmetricInverse {
public:
    int rows() const { return q.rows(); }
    /// Counted from 1, as in the matrix that was factored.
    double element(int i, int j) const { return q.element(i, j); }

    /// As ReducedNormals::VisitRow, with `at` pointing to constant numbers.
    template <class Visit>
    void VisitRow(int i, int j, int count, Visit visit) const
    {
        const_cast<ReducedNormals&>(q).VisitRow(i, j, count,
                                                [&](const double* at, int done, int size) { visit(at, done, size); });
    }

private:
    friend class SymmetricFactor;
    explicit SymmetricInverse(TiledSymmetric tiles) : q(std::move(tiles)) {}

    ReducedNormals q;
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
    SymmetricFactor(ReducedNormals matrix, int multiplierRows);
    SymmetricFactor(const SymMatrixDouble& matrix, int multiplierRows);

    int rows() const { return factor.order(); }

    std::vector<double> Solve(std::vector<double> rightHandSide) const;

    /// About twice the work of the factorisation. The first form needs memory for a second matrix; the second gives
    /// the inverse in the factor's place.
    SymmetricInverse Inverse() const&;
    SymmetricInverse Inverse() &&;

private:
    void FactorDiagonalTile(int K, const std::vector<double>& diagonal, int multiplierRows);
    void FactorColumn(int K, std::vector<double>& timesD, std::vector<double>& transposed);
    void InvertColumn(int K, std::vector<double>& unit);
    void InvertDiagonalTile(int K, double* target) const;

    TiledSymmetric factor; ///< L below the diagonal, D on it.
    unsigned workers = 1;
};

} // namespace quintor
