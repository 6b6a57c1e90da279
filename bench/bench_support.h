#pragma once

// What the benchmarks share: a full database, the raw file operations they are measured
// against, timing one operation against its raw counterpart, and the process's figures.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_app.h"

namespace qbx::bench {

// The bytes of a database with every slot of the table filled: 10,001 records, 51 MB.
const std::string& FullDatabaseBytes();

// A started application on a temporary folder holding the full database; the extra
// configuration lines come after the defaults.
void StartOnFullDatabase(testing::TestApp& run, const std::vector<std::string>& extraLines = {});

// Reads the whole file into a buffer that is reused from call to call, so that only the
// reading is measured, not the fresh memory.
void ReadRaw(const std::string& path, std::vector<char>& buffer);

// Writes bytes to a new file beside `path`, flushes it to the disk as a safe replacement
// does, and renames it over `path`.
void ReplaceRaw(const std::string& path, const char* bytes, size_t size);

// Copies a file in large pieces the same safe way: a new file, flushed, renamed over `to`.
void CopyRaw(const std::string& from, const std::string& to);

// One iteration: prepare, then the operation (timed as the benchmark's own time), then
// prepare again and the raw operations. Reports both times and their ratio against the
// goal.
struct Comparison {
    std::function<void()> prepare = [] {};
    std::function<void()> operation;
    std::function<void()> raw;
    double goalRatio = 1;
};
void Compare(benchmark::State& state, const Comparison& comparison);

// The process's resident memory in kB, and its open file descriptors.
long ResidentKilobytes();
int OpenDescriptors();

}  // namespace qbx::bench
