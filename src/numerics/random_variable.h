#pragma once

namespace quintor {

class ArchiveReader;
class ArchiveWriter;

/// A measured or estimated quantity: its value, the variance of that value (never negative), and whether the
/// adjustment holds it fixed. The units are those of the quantity.
///
/// The arithmetic is not error propagation. Two operands combine to the *mean* of their variances, and a plain number
/// leaves the variance as it is, so results keep the order of magnitude of the measurements they came from. Code that
/// needs true propagation works on Value() and Variance().
class RandomVariable {
public:
    constexpr RandomVariable() = default;
    constexpr explicit RandomVariable(double exactValue) : value(exactValue) {}
    RandomVariable(double vValue, double vVar, bool vFixed = false);

    /// Also clears the variance and the fixed flag; write to Value() to keep them.
    constexpr RandomVariable& operator=(double exactValue) { return *this = RandomVariable(exactValue); }

    constexpr double& Value() { return value; }
    constexpr double Value() const { return value; }
    constexpr double GetValue() const { return value; }
    constexpr double& Variance() { return variance; }
    constexpr double Variance() const { return variance; }
    constexpr bool& Fixed() { return fixed; }
    constexpr bool Fixed() const { return fixed; }

    double GetStdDev() const;
    /// A negative deviation also fixes the quantity; no deviation frees it again.
    void SetStdDev(double deviation);

    constexpr RandomVariable& operator+=(const RandomVariable& other) { return Combine(value + other.value, other); }
    constexpr RandomVariable& operator-=(const RandomVariable& other) { return Combine(value - other.value, other); }
    constexpr RandomVariable& operator*=(double factor)
    {
        value *= factor;
        return *this;
    }

    friend constexpr RandomVariable operator+(RandomVariable a, const RandomVariable& b) { return a += b; }
    friend constexpr RandomVariable operator-(RandomVariable a, const RandomVariable& b) { return a -= b; }
    friend constexpr RandomVariable operator*(RandomVariable a, const RandomVariable& b)
    {
        return a.Combine(a.value * b.value, b);
    }
    friend constexpr RandomVariable operator+(RandomVariable a, double offset)
    {
        a.value += offset;
        return a;
    }
    friend constexpr RandomVariable operator*(RandomVariable a, double factor) { return a *= factor; }
    friend constexpr RandomVariable operator-(RandomVariable a) { return a *= -1.0; }

    /// Equality takes in the variance and the fixed flag; the order is that of the values alone.
    constexpr bool operator==(const RandomVariable&) const = default;
    constexpr bool operator<(const RandomVariable& other) const { return value < other.value; }
    constexpr bool operator>(const RandomVariable& other) const { return value > other.value; }

    void storeTo(ArchiveWriter& archive) const;
    /// A stored variance that is negative or not a number is a file error, and leaves this object as it was.
    void loadFrom(ArchiveReader& archive);

private:
    constexpr RandomVariable& Combine(double result, const RandomVariable& other)
    {
        value = result;
        variance = (variance + other.variance) / 2.0;
        fixed = fixed && other.fixed;
        return *this;
    }

    double value = 0.0;
    double variance = 0.0;
    bool fixed = false;
};

/// Lets one algorithm serve plain numbers and random variables.
constexpr double ValueOf(double number)
{
    return number;
}
constexpr double ValueOf(const RandomVariable& variable)
{
    return variable.Value();
}

} // namespace quintor
