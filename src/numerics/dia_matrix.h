#pragma once

#include "numerics/matrix_base.h"

namespace quintor {

/// A square matrix that stores only its diagonal, such as the weights of uncorrelated observations. It can be an
/// operand of sums and products, but not their target.
class DiaMatrixDouble : public MatrixBase<DiaMatrixDouble, double> {
public:
    DiaMatrixDouble() = default;
    explicit DiaMatrixDouble(int order) : MatrixBase(order, order, order) {}

    static constexpr bool fullAccess() { return false; }

    /// Off the diagonal it reads 0, and a write has no lasting effect.
    double& element(int rowIndex, int colIndex)
    {
        checkIndex(rowIndex, colIndex);
        offDiagonal = 0.0;
        return rowIndex == colIndex ? m[rowIndex - 1] : offDiagonal;
    }
    double element(int rowIndex, int colIndex) const
    {
        checkIndex(rowIndex, colIndex);
        return rowIndex == colIndex ? m[rowIndex - 1] : 0.0;
    }

    void assignDiagonal(const DiaMatrixDouble& M);

    /// Copy a block of M's order that lies on the diagonal: firstRow must equal firstCol.
    void getDiagonalBlock(DiaMatrixDouble& M, int firstRow, int firstCol) const;
    void putDiagonalBlock(const DiaMatrixDouble& M, int firstRow, int firstCol);

    /// Stops and answers false at the first element below 1e-10, negative ones included; those before it are inverted.
    /// Throws MathException for a value that is not finite.
    [[nodiscard]] bool invert();

private:
    double offDiagonal = 0.0;
};

} // namespace quintor
