// The benchmark binary's entry: every benchmark runs guarded, so one that fails fails the run.
#include <benchmark/benchmark.h>

#include "guard.h"

int main(int argc, char** argv) {
    kz::bench::GuardRun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
