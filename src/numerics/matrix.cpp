/*
 * Solves and inverts dense square matrices, copies runs of rows and prints tables. gaussJordan
 * takes its pivots from FindPivot and clears one column at a time with ReduceByPivot, overwriting
 * the matrix with its inverse; Matrix::invert and Matrix3::inverse both rest on it. luDecompose
 * leaves its factors in the matrix and its exchanges in rowExchanges, and luBackSubstitute needs
 * both, so the elements must not change between the two calls. Pivots are chosen by value alone,
 * whatever variances the elements carry.
 */
#include "numerics/matrix.h"

#include "core/errors.h"
#include "core/messages.h"
#include "numerics/matrix3.h"
#include "numerics/solver_support.h"
#include "numerics/tolerance.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

namespace quintor {

namespace {

// Where a pivot was found, before the exchange of rows that brings it to the diagonal at (col,
// col).
struct Pivot {
    int row = 0;
    int col = 0;
};

/// The element of the largest magnitude among the rows and columns not yet reduced; of equal ones, the last.
template <typename T>
Pivot FindPivot(const Matrix<T>& A, const std::vector<int>& unreduced)
{
    Pivot pivot;
    double largest = 0.0;
    for (const int row : unreduced) {
        const T* elements = A.row(row).data();
        for (const int col : unreduced) {
            const double magnitude = std::abs(ValueOf(elements[col - 1]));
            // A NaN is not less than anything, so it goes on to RequireFinite. When only zeros
            // remain, 0 < 0 is false too, and the caller still gets a valid position to test.
            if (magnitude < largest)
                continue;
            largest = RequireFinite(magnitude);
            pivot = {row, col};
        }
    }
    return pivot;
}

template <typename T>
void SwapRows(Matrix<T>& M, int first, int second)
{
    // row() fails its index check on a matrix without columns, hence the test on cols().
    if (first != second && M.cols() > 0)
        std::ranges::swap_ranges(M.row(first), M.row(second));
}

template <typename T>
void SwapColumns(Matrix<T>& M, int first, int second)
{
    for (int row = 1; row <= M.rows(); ++row)
        std::swap(M.element(row, first), M.element(row, second));
}

template <typename T>
void ScaleRow(Matrix<T>& M, int row, double factor)
{
    if (M.cols() > 0)
        for (T& element : M.row(row))
            element *= factor;
}

template <typename T>
void SubtractRow(Matrix<T>& M, int row, int pivotRow, T factor)
{
    if (M.cols() == 0)
        return;
    // A random factor would still average the variances, so only a plain zero may skip the row.
    if constexpr (std::is_same_v<T, double>)
        if (factor == 0.0)
            return;
    const std::span<T> target = M.row(row);
    const std::span<const T> source = M.row(pivotRow);
    for (std::size_t i = 0; i < target.size(); ++i)
        target[i] -= source[i] * factor;
}

/// Clears column p of A with the pivot at (p, p), and builds that column of the inverse in its place.
template <typename T>
void ReduceByPivot(Matrix<T>& A, Matrix<T>& B, int p)
{
    const double reciprocal = 1.0 / ValueOf(A.element(p, p));
    // With a 1 put here first, scaling the row leaves the reciprocal of the pivot, which is the
    // inverse's element.
    A.element(p, p) = 1.0;
    ScaleRow(A, p, reciprocal);
    ScaleRow(B, p, reciprocal);
    for (int row = 1; row <= A.rows(); ++row) {
        if (row == p)
            continue;
        // Starting from zero, the subtraction leaves minus factor times the reciprocal here. With
        // a pivot of 4 and a factor of 2 that is -0.5.
        const T factor = std::exchange(A.element(row, p), T{});
        SubtractRow(A, row, p, factor);
        SubtractRow(B, row, p, factor);
    }
}

/// The reciprocal of each row's largest magnitude, by which rows of different scale compete fairly for the pivot.
template <typename T>
std::vector<double> RowScales(const Matrix<T>& a)
{
    std::vector<double> scales;
    for (int i = 1; i <= a.rows(); ++i) {
        double largest = 0.0;
        for (const T& element : a.row(i))
            largest = std::max(largest, std::abs(ValueOf(element)));
        // The reciprocal of zero would be infinite, and a matrix with such a row is singular
        // anyway.
        if (largest == 0.0)
            throw MathException(MathException::Code::Unknown);
        scales.push_back(1.0 / largest);
    }
    return scales;
}

} // namespace

template <typename T>
Matrix<T>::Matrix(std::initializer_list<std::initializer_list<T>> elements)
    : Matrix(static_cast<int>(elements.size()), elements.size() == 0 ? 0 : static_cast<int>(elements.begin()->size()))
{
    int rowIndex = 0;
    for (const std::initializer_list<T>& values : elements) {
        // The first row sets the number of columns, and the others must match it.
        QUINTOR_CHECK(std::ssize(values) == numCols);
        putRow(values, ++rowIndex, 1);
    }
}

template <typename T>
void Matrix<T>::putRow(std::span<const T> buffer, int rowIndex, int col)
{
    const auto putCols = std::ssize(buffer);
    // element() checks only where the run starts; this checks where it ends.
    QUINTOR_CHECK((col + putCols - 1) <= numCols);
    std::ranges::copy(buffer, &element(rowIndex, col));
}

template <typename T>
void Matrix<T>::getRow(std::span<T> buffer, int rowIndex, int col) const
{
    const auto getCols = std::ssize(buffer);
    QUINTOR_CHECK((col + getCols - 1) <= numCols);
    std::copy_n(&element(rowIndex, col), getCols, buffer.begin());
}

template <typename T>
bool Matrix<T>::gaussJordan(Matrix& B)
{
    QUINTOR_CHECK((numRows == numCols) && (B.rows() == numRows));
    detail::RequireFiniteElements(*this);
    detail::RequireFiniteElements(B);

    detail::SolverStage stage(numRows);
    std::vector<int> unreduced(numRows);
    std::iota(unreduced.begin(), unreduced.end(), 1);
    std::vector<Pivot> pivots;
    pivots.reserve(numRows);
    for (int i = 1; i <= numRows; ++i) {
        const Pivot pivot = pivots.emplace_back(FindPivot(*this, unreduced));
        // One list serves rows and columns: after the exchange below, row pivot.col is finished,
        // while the row that it displaced sits at pivot.row and stays in the search.
        std::erase(unreduced, pivot.col);
        stage.Step(2 * i - 1);

        // The pivot of column c always ends in row c, so row c of B ends as the value of unknown
        // c, and B needs no reordering afterwards.
        SwapRows(*this, pivot.row, pivot.col);
        SwapRows(B, pivot.row, pivot.col);
        if (std::abs(ValueOf(element(pivot.col, pivot.col))) < negligibleMagnitude)
            return false;
        ReduceByPivot(*this, B, pivot.col);
        stage.Step(2 * i);
    }

    // Exchanging rows of a matrix exchanges the columns of its inverse.
    for (auto pivot = pivots.rbegin(); pivot != pivots.rend(); ++pivot)
        if (pivot->row != pivot->col)
            SwapColumns(*this, pivot->row, pivot->col);
    detail::RequireFiniteElements(*this);
    detail::RequireFiniteElements(B);
    return true;
}

template <typename T>
bool Matrix<T>::invert()
{
    // gaussJordan requires a right-hand side with as many rows; a column of zeros stays zero
    // throughout.
    Matrix unusedRightHandSide(numRows, 1);
    return gaussJordan(unusedRightHandSide);
}

// Works column by column. The upper factor ends on and above the diagonal, the lower one below it,
// its diagonal of ones not stored. {{1, 2}, {3, 4}} has merits 0.5 and 0.75 in column 1, so the
// rows are exchanged and the result is {{3, 4}, {0.333, 0.667}}.
template <typename T>
void Matrix<T>::luDecompose()
{
    QUINTOR_CHECK(numRows == numCols);
    detail::RequireFiniteElements(*this);
    std::vector<double> scales = RowScales(*this);
    rowExchanges.clear();

    for (int j = 1; j <= numRows; ++j) {
        // Rows must go from the top down, because each uses the finished elements above it in
        // column j.
        for (int i = 1; i <= numRows; ++i)
            for (int k = 1; k < std::min(i, j); ++k)
                element(i, j) -= element(i, k) * element(k, j);

        int pivotRow = j;
        const auto meritOf = [&](int i) { return scales[i - 1] * std::abs(ValueOf(element(i, j))); };
        for (int i = j + 1; i <= numRows; ++i)
            if (meritOf(i) >= meritOf(pivotRow))
                pivotRow = i;
        SwapRows(*this, pivotRow, j);
        // The displaced row takes its scale along. The scale of the new row j is not needed again,
        // as later columns look only further down.
        scales[pivotRow - 1] = scales[j - 1];
        // Recorded even when the row stays in place, so that there is one entry for each column.
        rowExchanges.push_back(pivotRow);

        if (ValueOf(element(j, j)) == 0.0)
            element(j, j) = negligibleMagnitude;
        const double reciprocal = 1.0 / ValueOf(element(j, j));
        for (int i = j + 1; i <= numRows; ++i)
            element(i, j) *= reciprocal;
    }
    detail::RequireFiniteElements(*this);
}

template <typename T>
void Matrix<T>::luBackSubstitute(Matrix& b) const
{
    QUINTOR_CHECK(numRows == numCols && b.rows() == numCols);
    QUINTOR_CHECK(std::ssize(rowExchanges) == numRows);

    // Leading zeros of the right-hand side contribute nothing to the forward pass.
    int firstNonZero = numRows + 1;
    // Replays the exchanges in their original order while substituting forwards. With the factors
    // of {{1, 2}, {3, 4}}, the column (5, 11) becomes (11, 5) and then (11, 1.333).
    for (int i = 1; i <= numRows; ++i) {
        std::swap(b.element(i, 1), b.element(rowExchanges[i - 1], 1));
        for (int j = firstNonZero; j < i; ++j)
            b.element(i, 1) -= element(i, j) * b.element(j, 1);
        if (ValueOf(b.element(i, 1)) != 0.0)
            firstNonZero = std::min(firstNonZero, i);
    }
    // From the bottom up, the elements below row i already hold solutions: 1.333 / 0.667 = 2, then
    // (11 - 4 * 2) / 3 = 1.
    for (int i = numRows; i >= 1; --i) {
        T sum = b.element(i, 1);
        for (int j = i + 1; j <= numRows; ++j)
            sum -= element(i, j) * b.element(j, 1);
        b.element(i, 1) = ValueOf(sum) / ValueOf(element(i, i));
    }
    detail::RequireFiniteElements(b);
}

// The member templates above have their bodies in this source file, so another element type needs
// its own line here.
template class Matrix<double>;
template class Matrix<RandomVariable>;

std::optional<Matrix3> Matrix3::inverse() const
{
    // The elimination overwrites its matrix, so it works on a copy and this one stays unchanged.
    MatrixDouble dense(*this);
    if (!dense.invert())
        return std::nullopt;
    Matrix3 result;
    dense.getSubMatrix(result, 1, 1);
    return result;
}

void detail::PrintMatrix(std::ostream* file, int rows, int cols, const std::function<double(int, int)>& valueAt)
{
    const auto write = [file](const std::string& line) {
        if (file)
            *file << line << '\n';
        else
            DebugTrace(line);
    };
    // Four blanks match the width of a row label such as "[ 1]", and each heading takes ten
    // characters, like the numbers below it.
    std::string header = "    ";
    for (int col = 1; col <= cols; ++col)
        header += fmt::format("[{:7}] ", col);
    write(header);
    for (int row = 1; row <= rows; ++row) {
        std::string line = fmt::format("[{:2}]", row);
        for (int col = 1; col <= cols; ++col)
            line += fmt::format("{:9.4g} ", valueAt(row, col));
        write(line);
    }
}

} // namespace quintor
