#pragma once

#include "numerics/matrix_base.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace quintor {

/// A dense matrix, stored row after row in one block. Use it as MatrixDouble or MatrixRandom; MatrixBase and
/// MatrixArithmetic hold the operations that it shares with the other kinds.
///
/// The solvers throw MathException when a value that they are given or arrive at is infinite or not a number.
template <typename T>
class Matrix : public MatrixArithmetic<Matrix<T>, T> {
    using Base = MatrixArithmetic<Matrix<T>, T>;

public:
    Matrix() = default;
    Matrix(int rows, int cols) : Base(rows, cols, static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {}

    /// Row by row: `MatrixDouble({{1, 2}, {3, 4}})`.
    Matrix(std::initializer_list<std::initializer_list<T>> elements);

    /// A dense copy of any kind of matrix.
    explicit Matrix(const MatrixOperand auto& M) : Matrix(M.rows(), M.cols()) { assign(M); }

    /// Whether every element has storage of its own.
    static constexpr bool fullAccess() { return true; }

    T& element(int rowIndex, int colIndex) { return m[offsetOf(rowIndex, colIndex)]; }
    const T& element(int rowIndex, int colIndex) const { return m[offsetOf(rowIndex, colIndex)]; }

    /// A whole row, for inner loops that cannot afford a check on each element. The span counts from 0.
    std::span<T> row(int rowIndex) { return m.all().subspan(offsetOf(rowIndex, 1), numCols); }
    std::span<const T> row(int rowIndex) const { return m.all().subspan(offsetOf(rowIndex, 1), numCols); }

    /// Copy a run of one row that starts at column `col` and is as long as the buffer.
    void putRow(std::span<const T> buffer, int rowIndex, int col);
    void getRow(std::span<T> buffer, int rowIndex, int col) const;

    void assign(const MatrixOperand auto& M)
    {
        this->checkSameSize(M);
        this->fill([&](int i, int j) { return M.element(i, j); });
    }

    void transposeOf(const MatrixOperand auto& M)
    {
        QUINTOR_CHECK(!this->isSameObject(M));
        QUINTOR_CHECK((M.cols() == numRows) && (M.rows() == numCols));
        this->fill([&](int i, int j) { return M.element(j, i); });
    }

    /// Elimination with full pivoting: replaces this square matrix by its inverse and the columns of B by the
    /// solutions. False when a pivot is below 1e-10; both matrices then hold nothing of use. From order 21 on it runs
    /// as a progress stage, so the user may stop it with UserTerminatedException.
    [[nodiscard]] bool gaussJordan(Matrix& B);
    [[nodiscard]] bool invert();

    /// Replaces this square matrix by its LU factors (Crout's method, scaled partial pivoting). A row of zeros throws
    /// MathException; a pivot of exactly zero is taken as 1e-10.
    void luDecompose();
    /// After luDecompose, replaces the column b by the solution; may be called any number of times.
    void luBackSubstitute(Matrix& b) const;

    void storeTo(ArchiveWriter& archive) const;
    /// Reads into a matrix of the stored size; any other size is a file error.
    void loadFrom(ArchiveReader& archive);

protected:
    using Base::m;
    using Base::numCols;
    using Base::numRows;

private:
    std::size_t offsetOf(int rowIndex, int colIndex) const
    {
        this->checkIndex(rowIndex, colIndex);
        return static_cast<std::size_t>(rowIndex - 1) * numCols + (colIndex - 1);
    }

    /// For each row, the row with which the last LU decomposition exchanged it.
    std::vector<int> rowExchanges;
};

using MatrixDouble = Matrix<double>;
using MatrixRandom = Matrix<RandomVariable>;

} // namespace quintor
