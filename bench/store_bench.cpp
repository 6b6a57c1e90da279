// The database's two whole-file operations against plain file copies of the same size.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "store/database_file.h"
#include "store/signatures.h"

namespace qbx::bench {
namespace {

// The full read that lists a full database, against reading its bytes.
void BM_FullReadOf10001Records(benchmark::State& state) {
    testing::TestApp run;
    StartOnFullDatabase(run);
    const std::string path = run.path("qbx.dat");
    std::vector<char> buffer;
    Compare(state, {
                       [] {},
                       [&] { SigRead(run.app(), SigReadMode::ListBox, 0); },
                       [&] {
                           ReadRaw(path, buffer);
                           benchmark::DoNotOptimize(buffer.data());
                       },
                       1.5,
                   });
    state.counters["records"] = run.app().state.TotalNumberOfSigs;
}
BENCHMARK(BM_FullReadOf10001Records)->UseManualTime()->Unit(benchmark::kMillisecond);

// Taking out the first record, which moves every other, against copying the file.
void BM_RemoveFirstOf10001Records(benchmark::State& state) {
    testing::TestApp run;
    const std::string path = run.path("qbx.dat");
    const std::string copy = run.path("copy.dat");
    const store::DatabaseFile database(path);
    Compare(state, {
                       [&] { run.writeFile("qbx.dat", FullDatabaseBytes()); },
                       [&] {
                           std::string error;
                           if (!database.remove(1, &error)) {
                               state.SkipWithError(error.c_str());
                           }
                       },
                       [&] { CopyRaw(path, copy); },
                       1.5,
                   });
}
BENCHMARK(BM_RemoveFirstOf10001Records)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qbx::bench
