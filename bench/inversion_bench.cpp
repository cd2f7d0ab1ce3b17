// Inverts a full positive definite matrix, the size of the reduced normal equations of a hundred photographs, as the
// numerics offer it; and factors and inverts the reduced normal equations as the adjustment does, at the sizes of 200
// and 500 self-calibrating photographs, on the processors that the process may use.

#include "compute/bundle/symmetric_factor.h"
#include "numerics/sym_matrix.h"

#include <benchmark/benchmark.h>

namespace quintor {
namespace {

SymMatrixDouble Hilbertlike(int order)
{
    SymMatrixDouble normals(order);
    for (int i = 1; i <= order; ++i)
        for (int j = i; j <= order; ++j)
            normals.element(i, j) = 1.0 / (1 + j - i);
    return normals;
}

void Invert(benchmark::State& state, InversionMethod method)
{
    const SymMatrixDouble normals = Hilbertlike(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto iteration : state) {
        SymMatrixDouble inverse = normals;
        if (!inverse.invertPacked(method))
            state.SkipWithError("the matrix was found singular");
        benchmark::DoNotOptimize(inverse);
    }
}

/// Diagonally dominant, so that it is well conditioned at any order.
SymMatrixDouble Dominant(int order)
{
    SymMatrixDouble normals(order);
    for (int i = 1; i <= order; ++i)
        for (int j = i; j <= order; ++j)
            normals.element(i, j) = i == j ? order : 1.0 / (1 + j - i);
    return normals;
}

void Factor(benchmark::State& state)
{
    const SymMatrixDouble normals = Dominant(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto iteration : state) {
        const SymmetricFactor factor(normals, 0);
        benchmark::DoNotOptimize(factor);
    }
}

void Inverse(benchmark::State& state)
{
    const SymmetricFactor factor(Dominant(static_cast<int>(state.range(0))), 0);
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(factor.Inverse());
}

BENCHMARK_CAPTURE(Invert, Cholesky, InversionMethod::Cholesky)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Invert, Dense, InversionMethod::Dense)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(Factor)->Arg(3007)->Arg(7507)->Unit(benchmark::kSecond);
BENCHMARK(Inverse)->Arg(3007)->Arg(7507)->Unit(benchmark::kSecond);

} // namespace
} // namespace quintor
