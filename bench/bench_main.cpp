// The benchmarks' own main: the scratch folder is chosen before any benchmark makes a
// temporary folder, and named in the report, since the figures depend on it.

#include <benchmark/benchmark.h>

#include "bench_support.h"

int main(int argc, char** argv) {
    benchmark::AddCustomContext("scratch_folder", qbx::bench::ChooseScratchFolder());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
