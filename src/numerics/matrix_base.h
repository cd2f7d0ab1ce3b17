#pragma once

#include "core/check.h"
#include "numerics/random_variable.h"
#include "numerics/small_buffer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iosfwd>

namespace quintor {

/// Whatever can be read as a matrix: dense, symmetric or diagonal matrices, vectors and Matrix3.
template <typename M>
concept MatrixOperand = requires(const M& matrix)
{
    matrix.rows();
    matrix.cols();
    matrix.element(1, 1);
};

namespace detail {
void PrintMatrix(std::ostream* file, int rows, int cols, const std::function<double(int, int)>& valueAt);
}

/// What all kinds of matrix share. `Kind` supplies element(), which decides how the stored numbers are laid out; it is
/// bound at compile time, so inner loops make no virtual call.
///
/// Rows and columns are numbered from 1, and a new matrix is zero. Every operation writes into a matrix that already
/// has the right size: a wrong index or size is a programming error and fails a check.
template <typename Kind, typename T>
class MatrixBase {
public:
    int rows() const { return numRows; }
    int cols() const { return numCols; }

    void zero() { std::ranges::fill(m.all(), T{}); }

    /// Multiplies the values; variances and fixed flags stay.
    void scale(double x)
    {
        for (T& stored : m.all())
            stored *= x;
    }
    void scale(const RandomVariable& x) { scale(x.Value()); }

    /// Fills M with the block of its size that starts at (firstRow, firstCol).
    template <MatrixOperand Block>
    void getSubMatrix(Block& M, int firstRow, int firstCol) const
    {
        checkBlock(M, firstRow, firstCol);
        for (int i = 1; i <= M.rows(); ++i)
            for (int j = 1; j <= M.cols(); ++j)
                M.element(i, j) = self().element(firstRow + i - 1, firstCol + j - 1);
    }

    void putSubMatrix(const MatrixOperand auto& M, int firstRow, int firstCol)
    {
        checkBlock(M, firstRow, firstCol);
        for (int i = 1; i <= M.rows(); ++i)
            for (int j = 1; j <= M.cols(); ++j)
                self().element(firstRow + i - 1, firstCol + j - 1) = M.element(i, j);
    }

    /// The largest difference between an element and its mirror image; -1 when the matrix is not square.
    T maxAsymmetry() const
    {
        if (numRows != numCols)
            return T(-1.0);
        double largest = 0.0;
        for (int i = 1; i <= numRows; ++i)
            for (int j = i + 1; j <= numCols; ++j)
                largest = std::max(largest, std::abs(ValueOf(self().element(i, j) - self().element(j, i))));
        return T(largest);
    }

    /// Whether no value is infinite or not a number.
    bool isFinite() const
    {
        return std::ranges::all_of(m.all(), [](const T& stored) { return std::isfinite(ValueOf(stored)); });
    }

    /// Writes the values as a table, to the debug trace when there is no file.
    void print(std::ostream* file = nullptr) const
    {
        detail::PrintMatrix(file, numRows, numCols, [this](int i, int j) { return ValueOf(self().element(i, j)); });
    }

protected:
    MatrixBase() = default;
    MatrixBase(int rowCount, int colCount, std::size_t storedCount) : numRows(rowCount), numCols(colCount)
    {
        QUINTOR_CHECK(rowCount >= 0 && colCount >= 0);
        m = SmallBuffer<T>(storedCount);
    }

    Kind& self() { return static_cast<Kind&>(*this); }
    const Kind& self() const { return static_cast<const Kind&>(*this); }

    void checkIndex(int rowIndex, int colIndex) const
    {
        QUINTOR_CHECK(rowIndex >= 1 && rowIndex <= numRows && colIndex >= 1 && colIndex <= numCols);
    }
    void checkSameSize(const MatrixOperand auto& M) const { QUINTOR_CHECK(numRows == M.rows() && numCols == M.cols()); }
    void checkBlock(const MatrixOperand auto& M, int firstRow, int firstCol) const
    {
        QUINTOR_CHECK((firstRow >= 1) && (firstCol >= 1));
        QUINTOR_CHECK((firstRow + M.rows() - 1) <= numRows);
        QUINTOR_CHECK((firstCol + M.cols() - 1) <= numCols);
    }

    int numRows = 0;
    int numCols = 0;
    SmallBuffer<T> m;
};

/// Adds the sums and products to the kinds that can hold them: all but the diagonal matrix.
///
/// A symmetric target computes its lower triangle only, which is the whole result when that is symmetric.
template <typename Kind, typename T>
class MatrixArithmetic : public MatrixBase<Kind, T> {
public:
    /// this = A + B; either may be this matrix.
    void add(const MatrixOperand auto& A, const MatrixOperand auto& B)
    {
        this->checkSameSize(A);
        this->checkSameSize(B);
        fill([&](int i, int j) { return A.element(i, j) + B.element(i, j); });
    }

    /// this = A B. No product may have this matrix as an operand.
    void multiply(const MatrixOperand auto& A, const MatrixOperand auto& B)
    {
        checkProduct(A, B, A.rows(), B.cols());
        QUINTOR_CHECK(A.cols() == B.rows());
        fillWithSums(A.cols(), [&](int i, int j, int k) { return A.element(i, k) * B.element(k, j); });
    }

    /// this = A B'
    void multiplyTransposed(const MatrixOperand auto& A, const MatrixOperand auto& B)
    {
        checkProduct(A, B, A.rows(), B.rows());
        QUINTOR_CHECK(A.cols() == B.cols());
        fillWithSums(A.cols(), [&](int i, int j, int k) { return A.element(i, k) * B.element(j, k); });
    }

    /// this = A' B
    void transposeMultiply(const MatrixOperand auto& A, const MatrixOperand auto& B)
    {
        checkProduct(A, B, A.cols(), B.cols());
        QUINTOR_CHECK(A.rows() == B.rows());
        fillWithSums(A.rows(), [&](int i, int j, int k) { return A.element(k, i) * B.element(k, j); });
    }

    Kind& operator+=(const MatrixOperand auto& M)
    {
        add(this->self(), M);
        return this->self();
    }
    Kind& operator-=(const MatrixOperand auto& M)
    {
        this->checkSameSize(M);
        fill([&](int i, int j) { return this->self().element(i, j) - M.element(i, j); });
        return this->self();
    }
    Kind& operator*=(const auto& x)
    {
        this->scale(x);
        return this->self();
    }

    Kind operator+(const MatrixOperand auto& M) const { return Kind(this->self()) += M; }
    Kind operator-(const MatrixOperand auto& M) const { return Kind(this->self()) -= M; }
    Kind operator*(double x) const { return Kind(this->self()) *= x; }
    Kind operator*(const RandomVariable& x) const { return *this * x.Value(); }

protected:
    using MatrixBase<Kind, T>::MatrixBase;

    /// Writes each stored element once.
    void fill(auto valueAt)
    {
        for (int i = 1; i <= this->numRows; ++i)
            for (int j = 1; j <= (Kind::fullAccess() ? this->numCols : i); ++j)
                this->self().element(i, j) = valueAt(i, j);
    }

    void fillWithSums(int termCount, auto term)
    {
        fill([&](int i, int j) {
            T sum{};
            for (int k = 1; k <= termCount; ++k)
                sum += term(i, j, k);
            return sum;
        });
    }

    bool isSameObject(const auto& M) const { return static_cast<const void*>(&this->self()) == &M; }

private:
    void checkProduct(const auto& A, const auto& B, int productRows, int productCols) const
    {
        QUINTOR_CHECK(!isSameObject(A) && !isSameObject(B));
        QUINTOR_CHECK(this->numRows == productRows && this->numCols == productCols);
    }
};

/// Exact comparison over the size of `left`; `right` must be at least as large.
template <MatrixOperand Left, MatrixOperand Right>
bool operator==(const Left& left, const Right& right)
{
    for (int i = 1; i <= left.rows(); ++i)
        for (int j = 1; j <= left.cols(); ++j)
            if (left.element(i, j) != right.element(i, j))
                return false;
    return true;
}

} // namespace quintor
