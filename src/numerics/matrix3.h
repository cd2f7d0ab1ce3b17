#pragma once

#include "numerics/points.h"

#include <array>
#include <optional>

namespace quintor {

/// A 3 x 3 matrix held inline, for rotations and other small geometry; zero unless given. Rows and columns are numbered
/// from 1, and points multiply as columns. It can be an operand of every operation of the general matrices.
class Matrix3 {
public:
    constexpr Matrix3() = default;
    constexpr Matrix3(const Point3DDouble& row1, const Point3DDouble& row2, const Point3DDouble& row3)
        : m{row1, row2, row3}
    {}

    static constexpr Matrix3 identity() { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; }

    static constexpr int rows() { return 3; }
    static constexpr int cols() { return 3; }

    double& element(int rowIndex, int colIndex) { return m[offsetOf(rowIndex)].element(colIndex); }
    double element(int rowIndex, int colIndex) const { return row(rowIndex).element(colIndex); }

    const Point3DDouble& row(int rowIndex) const { return m[offsetOf(rowIndex)]; }
    Point3DDouble column(int colIndex) const
    {
        return {m[0].element(colIndex), m[1].element(colIndex), m[2].element(colIndex)};
    }

    /// The inverse of a rotation.
    Matrix3 transposed() const { return {column(1), column(2), column(3)}; }

    constexpr double determinant() const { return m[0].dot(m[1].cross(m[2])); }

    /// By the elimination of MatrixDouble::invert; nothing when that finds the matrix singular.
    std::optional<Matrix3> inverse() const;

    constexpr Point3DDouble operator*(const Point3DDouble& point) const
    {
        return {m[0].dot(point), m[1].dot(point), m[2].dot(point)};
    }
    Matrix3 operator*(const Matrix3& other) const
    {
        const Matrix3 columns = other.transposed();
        return {columns * m[0], columns * m[1], columns * m[2]};
    }
    constexpr Matrix3 operator*(double factor) const { return {m[0] * factor, m[1] * factor, m[2] * factor}; }
    constexpr Matrix3 operator+(const Matrix3& other) const
    {
        return {m[0] + other.m[0], m[1] + other.m[1], m[2] + other.m[2]};
    }
    constexpr Matrix3 operator-(const Matrix3& other) const { return *this + other * -1.0; }
    constexpr bool operator==(const Matrix3&) const = default;

    /// The record is that of a 3 x 3 MatrixDouble.
    void storeTo(ArchiveWriter& archive) const;
    void loadFrom(ArchiveReader& archive);

private:
    static int offsetOf(int rowIndex)
    {
        QUINTOR_CHECK(rowIndex >= 1 && rowIndex <= 3);
        return rowIndex - 1;
    }

    std::array<Point3DDouble, 3> m{};
};

} // namespace quintor
