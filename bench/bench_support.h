#pragma once

// What the Google Benchmark programs share besides the files: timing an operation
// interleaved with its plain counterpart, an application on the full database, and the
// process's figures.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench_files.h"
#include "support/test_app.h"

namespace qbx::bench {

// A started application on a temporary folder holding the full database; the extra
// configuration lines come after the defaults.
void StartOnFullDatabase(testing::TestApp& run, const std::vector<std::string>& extraLines = {});

// One iteration runs the operation and its plain counterpart once each, in turns (which
// goes first alternates), after `prepare` before each. The benchmark's own time is the
// operation's. Reports the medians of both (`op_us`, `plain_us`), their ratio (`ratio`)
// against the goal, and labels the row "goal met" or "GOAL MISSED".
struct Comparison {
    std::function<void()> prepare = [] {};
    std::function<void()> operation;
    std::function<void()> plain;
    double goalRatio = 1;
};
void Compare(benchmark::State& state, const Comparison& comparison);

// The process's resident memory in kB, and its open file descriptors.
long ResidentKilobytes();
int OpenDescriptors();

}  // namespace qbx::bench
