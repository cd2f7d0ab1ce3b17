/*
 * Divides and takes moduli and roots by way of the ratio of the smaller part to the larger, which
 * is at most 1, so its square cannot overflow.
 */
#include "numerics/complex.h"

#include "core/errors.h"
#include "numerics/tolerance.h"

#include <algorithm>
#include <cmath>

namespace quintor {

Complex Complex::operator/(const Complex& b) const
{
    if (b.real == 0.0 && b.imag == 0.0)
        throw MathException(MathException::Code::DivideByZero);
    // For 1 / (3 + 4i) the imaginary part is the larger: ratio 0.75 and denominator 6.25 give 0.12
    // - 0.16i.
    if (std::abs(b.imag) <= std::abs(b.real)) {
        const double ratio = b.imag / b.real;
        const double denominator = ratio * b.imag + b.real;
        return {(real + ratio * imag) / denominator, (imag - ratio * real) / denominator};
    }
    const double ratio = b.real / b.imag;
    const double denominator = ratio * b.real + b.imag;
    return {(ratio * real + imag) / denominator, (ratio * imag - real) / denominator};
}

double Complex::Abs() const
{
    const double x = std::abs(real);
    const double y = std::abs(imag);
    if (x < negligibleMagnitude)
        return y;
    if (y < negligibleMagnitude)
        return x;
    const double ratio = std::min(x, y) / std::max(x, y);
    return std::max(x, y) * std::sqrt(ratio * ratio + 1.0);
}

Complex Complex::Sqrt() const
{
    const double x = std::abs(real);
    const double y = std::abs(imag);
    if (x < negligibleMagnitude && y < negligibleMagnitude)
        return {};

    // The larger part of the root, sqrt((x + |z|) / 2).
    const double ratio = std::min(x, y) / std::max(x, y);
    const double w =
        std::sqrt(std::max(x, y)) * std::sqrt(0.5 * ((x >= y ? 1.0 : ratio) + std::sqrt(1.0 + ratio * ratio)));
    // The real part of the root is never negative, so for a negative real part w becomes the
    // imaginary part, with the sign of imag. For -3 - 4i, w is 2 and the root is 1 - 2i.
    if (real >= 0.0)
        return {w, imag / (2.0 * w)};
    const double rootImag = imag >= 0.0 ? w : -w;
    return {imag / (2.0 * rootImag), rootImag};
}

} // namespace quintor
