// The main of the benchmarks that draw windows: an account of their own and a Qt application, which the offscreen
// platform serves when there is no display.

#include "support/environment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    const quintor::FreshAccount account;
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
