#pragma once

namespace quintor {

/// A complex number whose division, modulus and root are scaled so that they never square a large part.
class Complex {
public:
    constexpr Complex() = default;
    constexpr Complex(double realPart, double imaginaryPart) : real(realPart), imag(imaginaryPart) {}

    constexpr void Set(double realPart, double imaginaryPart) { *this = {realPart, imaginaryPart}; }
    constexpr double& Real() { return real; }
    constexpr double Real() const { return real; }
    constexpr double& Imag() { return imag; }
    constexpr double Imag() const { return imag; }

    constexpr Complex operator+(const Complex& b) const { return {real + b.real, imag + b.imag}; }
    constexpr Complex operator-(const Complex& b) const { return {real - b.real, imag - b.imag}; }
    constexpr Complex operator*(const Complex& b) const
    {
        return {real * b.real - imag * b.imag, imag * b.real + real * b.imag};
    }
    constexpr Complex operator*(double x) const { return {real * x, imag * x}; }
    /// Throws MathException for a divisor of zero.
    Complex operator/(const Complex& b) const;

    /// A part below 1e-10 counts as zero in these two.
    double Abs() const;
    Complex Sqrt() const;

private:
    double real = 0.0;
    double imag = 0.0;
};

} // namespace quintor
