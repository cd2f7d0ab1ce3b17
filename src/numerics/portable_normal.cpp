#include "numerics/portable_normal.h"

namespace quintor {

double PortableNormal::operator()()
{
    constexpr int uniforms = 12;
    constexpr int bits = 53; // Of each uniform; twelve of them sum to less than 2^57, exact in 64 bits.
    std::uint64_t sum = 0;
    for (int i = 0; i < uniforms; ++i)
        sum += engine() >> (64 - bits);
    // Below 2^57 a double holds the sum to within its rounding, the same on every build, and the scaling is exact.
    return static_cast<double>(sum) * 0x1p-53 - uniforms / 2.0;
}

} // namespace quintor
