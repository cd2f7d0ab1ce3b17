#pragma once

#include <cstdint>
#include <random>

namespace quintor {

/// Draws of a standard normal variable that a seed fixes on every build. The engine's output is fixed by the standard;
/// the distributions of the standard library are not, and neither are the last bits of a library's logarithm and sine.
/// So a draw is the sum of twelve uniform variables less six, which has mean 0 and variance 1, lies within ±6, and is
/// computed in integers but for one exact conversion: the same on every compiler and standard library.
class PortableNormal {
public:
    explicit PortableNormal(std::uint64_t seed) : engine(seed) {}

    double operator()();

private:
    std::mt19937_64 engine;
};

} // namespace quintor
