// The database's two whole-file operations against plain file operations on the same
// bytes: the full read against read() through one reused 1 MB piece, taking out a record
// against a copy.

#include <benchmark/benchmark.h>

#include "app/signatures.h"
#include "bench_support.h"
#include "formats/database_file.h"
#include "signatures/signature_table.h"

namespace qbx::bench {
namespace {

// The signature layer's full read of a full database: every title and mark decoded.
void BM_FullReadOf10001Records(benchmark::State& state) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path("qbx.dat");
    testing::WriteBytes(path, FullDatabaseBytes());
    std::vector<char> buffer;
    int records = 0;
    Compare(state, {
                       [] {},
                       [&] {
                           const signatures::TableRead read = signatures::ReadSignatureTable(path);
                           if (!read.read) {
                               state.SkipWithError(read.message.c_str());
                           }
                           records = read.table.count;
                       },
                       [&] {
                           ReadThroughOnePiece(path, buffer);
                           benchmark::DoNotOptimize(buffer.data());
                       },
                       1.5,
                   });
    state.counters["records"] = records;
}
BENCHMARK(BM_FullReadOf10001Records)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same read as the window makes it: table, counters and both lists filled.
void BM_FullReadThroughTheWindow(benchmark::State& state) {
    testing::TestApp run;
    StartOnFullDatabase(run);
    const std::string path = run.path("qbx.dat");
    std::vector<char> buffer;
    Compare(state, {
                       [] {},
                       [&] { ReadAllSignatures(run.app()); },
                       [&] {
                           ReadThroughOnePiece(path, buffer);
                           benchmark::DoNotOptimize(buffer.data());
                       },
                       1.5,
                   });
    state.counters["records"] = run.app().table.count;
}
BENCHMARK(BM_FullReadThroughTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Taking out the first record, which moves every other, against copying the file over
// itself: cp, fdatasync, rename.
void BM_RemoveFirstOf10001Records(benchmark::State& state) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path("qbx.dat");
    const formats::DatabaseFile database(path);
    Compare(state, {
                       [&] { RestoreFlushed(path, FullDatabaseBytes()); },
                       [&] {
                           std::string error;
                           if (!database.remove(1, &error)) {
                               state.SkipWithError(error.c_str());
                           }
                       },
                       [&] { CopyRaw(path, path); },
                       1.2,
                   });
}
BENCHMARK(BM_RemoveFirstOf10001Records)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qbx::bench
