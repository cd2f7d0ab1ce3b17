#pragma once

#include "numerics/matrix.h"
#include "numerics/points.h"

#include <algorithm>
#include <cmath>

namespace quintor {

/// A matrix of one row, with elements numbered from 1. Use it as VectorDouble or VectorRandom.
template <typename T>
class Vector : public Matrix<T> {
public:
    Vector() = default;
    explicit Vector(int size) : Matrix<T>(1, size) {}

    /// Lets a point take part in matrix operations.
    template <int N>
    explicit Vector(const Point<T, N>& point) : Vector(N)
    {
        std::ranges::copy(point, begin());
    }

    int size() const { return this->numCols; }

    using Matrix<T>::element;
    T& element(int index) { return element(1, index); }
    const T& element(int index) const { return element(1, index); }

    auto begin() { return this->m.all().begin(); }
    auto end() { return this->m.all().end(); }
    auto begin() const { return this->m.all().begin(); }
    auto end() const { return this->m.all().end(); }

    /// Zero when the sizes differ.
    T dot(const Vector& other) const { return size() == other.size() ? detail::Dot<T>(*this, other) : T{}; }

    /// A random length has variance 0.
    T length() const { return T(std::sqrt(ValueOf(dot(*this)))); }

    /// Scales to length 1. False, and nothing changed, when the length is below 1e-10.
    bool normalize() { return detail::Normalize(*this); }

    void storeTo(ArchiveWriter& archive) const;
    void loadFrom(ArchiveReader& archive);
};

using VectorDouble = Vector<double>;
using VectorRandom = Vector<RandomVariable>;

} // namespace quintor
