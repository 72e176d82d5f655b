#pragma once

#include <benchmark/benchmark.h>

// The benchmarks chosen on the command line, run inside the kind of Qt application they need.
template <typename Application>
int RunBenchmarks(int argc, char **argv)
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
