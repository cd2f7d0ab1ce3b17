// Inverts a full positive definite matrix, the size of the reduced normal equations of a hundred photographs.

#include "numerics/sym_matrix.h"

#include <benchmark/benchmark.h>

namespace quintor {
namespace {

void Invert(benchmark::State& state, InversionMethod method)
{
    const int order = static_cast<int>(state.range(0));
    SymMatrixDouble normals(order);
    for (int i = 1; i <= order; ++i)
        for (int j = i; j <= order; ++j)
            normals.element(i, j) = 1.0 / (1 + j - i);

    for ([[maybe_unused]] auto iteration : state) {
        SymMatrixDouble inverse = normals;
        if (!inverse.invertPacked(method))
            state.SkipWithError("the matrix was found singular");
        benchmark::DoNotOptimize(inverse);
    }
}

BENCHMARK_CAPTURE(Invert, Cholesky, InversionMethod::Cholesky)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Invert, Dense, InversionMethod::Dense)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
