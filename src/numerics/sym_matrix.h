#pragma once

#include "numerics/matrix.h"

#include <algorithm>
#include <span>

namespace quintor {

enum class InversionMethod {
    Dense = 0,   ///< Gauss-Jordan elimination of a full copy; takes any regular matrix.
    Cholesky = 1 ///< In place and several times faster; the matrix must be positive definite.
};

/// A symmetric matrix that stores its upper triangle row after row; element (i, j) and element (j, i) are one number.
/// It holds the normal equations of every least-squares problem.
class SymMatrixDouble : public MatrixArithmetic<SymMatrixDouble, double> {
public:
    SymMatrixDouble() = default;
    explicit SymMatrixDouble(int order)
        : MatrixArithmetic(order, order, static_cast<std::size_t>(order) * static_cast<std::size_t>(order + 1) / 2)
    {}

    static constexpr bool fullAccess() { return false; }

    double& element(int rowIndex, int colIndex) { return m[offsetOf(rowIndex, colIndex)]; }
    double element(int rowIndex, int colIndex) const { return m[offsetOf(rowIndex, colIndex)]; }

    /// A row from its diagonal on, for inner loops: entry k of row i is element (i, i + k).
    std::span<double> packedRow(int i) { return m.all().subspan(offsetOf(i, i), numCols - i + 1); }
    std::span<const double> packedRow(int i) const { return m.all().subspan(offsetOf(i, i), numCols - i + 1); }

    /// Takes the upper triangle of M.
    void assign(const MatrixOperand auto& M)
    {
        checkSameSize(M);
        fill([&](int i, int j) { return M.element(j, i); });
    }
    void assignSymmetric(const SymMatrixDouble& M) { assign(M); }
    void transposeOfSymmetric(const SymMatrixDouble& M) { assign(M); }
    /// this = A + B; either may be this matrix.
    void addSymmetric(const SymMatrixDouble& A, const SymMatrixDouble& B) { add(A, B); }

    /// this = A' B A
    void productATBA(const MatrixOperand auto& A, const MatrixOperand auto& B)
    {
        QUINTOR_CHECK(rows() == A.cols());
        MatrixDouble product(A.rows(), A.cols());
        product.multiply(B, A);
        fillWithSums(A.rows(), [&](int j, int i, int k) { return A.element(k, i) * product.element(k, j); });
    }

    /// this = A B A'
    void productABAT(const MatrixOperand auto& A, const MatrixOperand auto& B)
    {
        QUINTOR_CHECK(rows() == A.rows());
        MatrixDouble product(A.cols(), A.rows());
        product.multiplyTransposed(B, A);
        fillWithSums(A.cols(), [&](int j, int i, int k) { return A.element(i, k) * product.element(k, j); });
    }

    /// Copy a block of M's order that lies on the diagonal: firstRow must equal firstCol.
    void getSymmetricBlock(SymMatrixDouble& M, int firstRow, int firstCol) const;
    void putSymmetricBlock(const SymMatrixDouble& M, int firstRow, int firstCol);

    /// Replaces the upper triangle by the factor U of U' U. Answers 0, or the row at which the matrix proved not to be
    /// positive definite; it is then partly factored. Throws MathException for a value that is not finite.
    [[nodiscard]] int choleskyDecompose();

    /// Replaces the matrix by its inverse. False when it is singular: a pivot of the elimination or a diagonal element
    /// of the Cholesky factor is below 1e-10, whatever the scale of the matrix. Throws MathException for a value that
    /// is not finite, and for a dense inverse that is not symmetric within 1e-5. From order 21 on it runs as a progress
    /// stage. After a failure of any kind the dense way has changed nothing; the Cholesky way leaves nothing of use.
    [[nodiscard]] bool invertPacked(InversionMethod method);

private:
    std::size_t offsetOf(int rowIndex, int colIndex) const
    {
        checkIndex(rowIndex, colIndex);
        const std::size_t row = std::min(rowIndex, colIndex) - 1;
        const std::size_t col = std::max(rowIndex, colIndex) - 1;
        return row * numCols - row * (row + 1) / 2 + col;
    }

    bool invertDense();
    bool invertCholesky();
};

} // namespace quintor
