#pragma once

#include "core/check.h"
#include "numerics/random_variable.h"
#include "numerics/tolerance.h"

#include <array>
#include <cmath>
#include <concepts>
#include <utility>

namespace quintor {

namespace detail {

template <typename T>
constexpr T Dot(const auto& first, const auto& second)
{
    T sum{};
    auto other = second.begin();
    for (const T& element : first)
        sum += element * *other++;
    return sum;
}

bool Normalize(auto& vector)
{
    const double length = ValueOf(vector.length());
    if (length < negligibleMagnitude)
        return false;
    vector *= 1.0 / length;
    return true;
}

} // namespace detail

/// A point or direction of two or three coordinates, held inline and zero unless given. Use it through the four aliases
/// below. A 3D point also holds the three angles of a camera station, as omega, phi and kappa.
///
/// Random coordinates follow the arithmetic of RandomVariable; do geometry on values() and write back with setValues().
template <typename T, int N>
class Point {
    static constexpr bool isRandom = std::same_as<T, RandomVariable>;

public:
    constexpr Point() = default;
    constexpr Point(const T& x, const T& y) requires(N == 2) : coordinates{x, y} {}
    constexpr Point(const T& x, const T& y, const T& z) requires(N == 3) : coordinates{x, y, z} {}

    /// A random point of variance 0, not fixed.
    template <std::same_as<double> Plain>
    constexpr explicit Point(const Point<Plain, N>& exact) requires isRandom
    {
        setValues(exact);
    }

    constexpr T& x() { return coordinates[0]; }
    constexpr T& y() { return coordinates[1]; }
    constexpr T& z() requires(N == 3) { return coordinates[2]; }
    constexpr const T& x() const { return coordinates[0]; }
    constexpr const T& y() const { return coordinates[1]; }
    constexpr const T& z() const requires(N == 3) { return coordinates[2]; }

    constexpr T& omega() requires(N == 3) { return x(); }
    constexpr T& phi() requires(N == 3) { return y(); }
    constexpr T& kappa() requires(N == 3) { return z(); }
    constexpr const T& omega() const requires(N == 3) { return x(); }
    constexpr const T& phi() const requires(N == 3) { return y(); }
    constexpr const T& kappa() const requires(N == 3) { return z(); }

    static constexpr int size() { return N; }

    /// Coordinates are numbered from 1.
    T& element(int index) { return coordinates[offsetOf(index)]; }
    const T& element(int index) const { return coordinates[offsetOf(index)]; }

    constexpr auto begin() { return coordinates.begin(); }
    constexpr auto end() { return coordinates.end(); }
    constexpr auto begin() const { return coordinates.begin(); }
    constexpr auto end() const { return coordinates.end(); }

    constexpr Point<double, N> values() const
    {
        Point<double, N> result;
        for (int i = 0; i < N; ++i)
            result.coordinates[i] = ValueOf(coordinates[i]);
        return result;
    }

    /// Keeps the variances and the fixed flags.
    constexpr void setValues(const Point<double, N>& newValues) requires isRandom
    {
        for (int i = 0; i < N; ++i)
            coordinates[i].Value() = newValues.coordinates[i];
    }

    constexpr Point& operator+=(const Point& other)
    {
        for (int i = 0; i < N; ++i)
            coordinates[i] += other.coordinates[i];
        return *this;
    }
    constexpr Point& operator-=(const Point& other)
    {
        for (int i = 0; i < N; ++i)
            coordinates[i] -= other.coordinates[i];
        return *this;
    }
    constexpr Point& operator*=(double factor)
    {
        for (T& coordinate : coordinates)
            coordinate *= factor;
        return *this;
    }
    constexpr Point& operator*=(const RandomVariable& factor) requires isRandom { return *this *= factor.Value(); }

    friend constexpr Point operator+(Point a, const Point& b) { return a += b; }
    friend constexpr Point operator-(Point a, const Point& b) { return a -= b; }
    friend constexpr Point operator-(Point point) { return point *= -1.0; }
    friend constexpr Point operator*(Point point, double factor) { return point *= factor; }
    friend constexpr Point operator*(double factor, Point point) { return point *= factor; }
    friend constexpr Point operator/(Point point, double divisor) requires(!isRandom)
    {
        for (T& coordinate : point.coordinates)
            coordinate /= divisor;
        return point;
    }
    constexpr bool operator==(const Point&) const = default;

    constexpr T dot(const Point& other) const { return detail::Dot<T>(*this, other); }

    constexpr Point cross(const Point& p) const requires(N == 3)
    {
        return {y() * p.z() - z() * p.y(), z() * p.x() - x() * p.z(), x() * p.y() - y() * p.x()};
    }

    /// Each coordinate times its own factor.
    constexpr Point scaledBy(const Point<double, N>& factors) const
    {
        Point result = *this;
        for (int i = 0; i < N; ++i)
            result.coordinates[i] *= factors.coordinates[i];
        return result;
    }

    /// A random length has variance 0.
    T length() const { return T(std::sqrt(ValueOf(dot(*this)))); }

    /// Scales to length 1. False, and nothing changed, when the length is below 1e-10.
    bool normalize() { return detail::Normalize(*this); }

    /// Turns the model's axes into the renderer's, and back.
    constexpr void swapYZ() requires(N == 3) { std::swap(y(), z()); }

    /// Whether no value is infinite or not a number.
    bool isFinite() const
    {
        for (const T& coordinate : coordinates)
            if (!std::isfinite(ValueOf(coordinate)))
                return false;
        return true;
    }

    void storeTo(ArchiveWriter& archive) const;
    void loadFrom(ArchiveReader& archive);

private:
    template <typename, int>
    friend class Point;

    static int offsetOf(int index)
    {
        QUINTOR_CHECK(index >= 1 && index <= N);
        return index - 1;
    }

    std::array<T, N> coordinates{};
};

using Point2DDouble = Point<double, 2>;
using Point3DDouble = Point<double, 3>;
using Point2DRandom = Point<RandomVariable, 2>;
using Point3DRandom = Point<RandomVariable, 3>;

template <int N>
double Distance(const Point<double, N>& from, const Point<double, N>& to)
{
    return (to - from).length();
}

} // namespace quintor
