// The main of the benchmarks that need no window system: they run on an account of their own, so that the user's
// settings do not change what is measured.

#include "support/environment.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    const quintor::FreshAccount account;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
