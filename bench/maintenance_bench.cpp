// The Database tab's whole-database work against plain file operations on the same bytes:
// the import of a signature file, the purge, and marking a thousand records from the
// batch list.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "app/database_tab.h"
#include "bench_support.h"
#include "formats/database_file.h"
#include "signatures/maintenance.h"

namespace qbx::bench {
namespace {

constexpr int kImportEntries = 10000;

std::string entryTitle(int n) {
    return "Signature " + std::to_string(n);
}

std::string entryText(int n) {
    return "-- \r\nSomeone, signature number " + std::to_string(n) + "\r\nsomewhere on the net\r\n";
}

// A signature file of 10,000 entries with the texts of the full database.
std::string importFileBytes() {
    std::string bytes;
    for (int n = 1; n <= kImportEntries; ++n) {
        bytes += "X-Signature: " + entryTitle(n) + "\r\n\r\n" + entryText(n) + ".\r\n";
    }
    return bytes;
}

// The database those entries make.
std::string importedDatabaseBytes() {
    std::vector<formats::SigRecord> records;
    for (int n = 1; n <= kImportEntries; ++n) {
        records.push_back(testing::Record(entryTitle(n), entryText(n)));
    }
    return testing::DatabaseBytes(records);
}

// Writes the bytes at the start of an existing file and flushes them, as the import's
// one opening of the database does.
void WriteInPlace(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written <= 0) {
            break;
        }
        done += static_cast<size_t>(written);
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Importing 10,000 entries into an empty database, against reading the file, splitting it
// into lines and writing the database's bytes raw.
void BM_ImportOf10000Entries(benchmark::State& state) {
    testing::TemporaryFolder folder;
    const std::string source = folder.path("sig.dat");
    const std::string database = folder.path("qbx.dat");
    testing::WriteBytes(source, importFileBytes());
    const std::string expected = importedDatabaseBytes();
    std::vector<char> buffer;
    std::vector<std::string_view> lines;
    int imported = 0;
    Compare(state, {
                       [&] { RestoreFlushed(database, ""); },
                       [&] {
                           signatures::SignatureTable table;
                           const signatures::ImportOutcome outcome =
                               signatures::ImportSignatureFile(source, database, table, 0);
                           if (!outcome.complete()) {
                               state.SkipWithError(outcome.message.c_str());
                           }
                           imported = outcome.imported;
                       },
                       [&] {
                           ReadInPieces(source, buffer);
                           const std::string_view text(buffer.data(), buffer.size());
                           lines.clear();
                           for (size_t start = 0; start < text.size();) {
                               size_t end = text.find('\n', start);
                               end = end == std::string_view::npos ? text.size() : end;
                               lines.push_back(text.substr(start, end - start));
                               start = end + 1;
                           }
                           benchmark::DoNotOptimize(lines.data());
                           WriteInPlace(database, expected);
                       },
                       1.3,
                   });
    state.counters["records"] = imported;
    if (testing::ReadBytes(database) != expected) {
        state.SkipWithError("the import wrote other bytes than its plain twin");
    }
}
BENCHMARK(BM_ImportOf10000Entries)->UseManualTime()->Unit(benchmark::kMillisecond);

// Purging the full database (every seventh record marked) against copying it over
// itself: cp, fdatasync, rename.
void BM_PurgeOf10001Records(benchmark::State& state) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path("qbx.dat");
    int removed = 0;
    Compare(state, {
                       [&] { RestoreFlushed(path, FullDatabaseBytes()); },
                       [&] {
                           const signatures::PurgeOutcome purged =
                               signatures::PurgeMarkedRecords(path);
                           if (!purged.outcome) {
                               state.SkipWithError(purged.outcome.message.c_str());
                           }
                           removed = purged.removed;
                       },
                       [&] { CopyRaw(path, path); },
                       1.2,
                   });
    state.counters["removed"] = removed;
}
BENCHMARK(BM_PurgeOf10001Records)->UseManualTime()->Unit(benchmark::kMillisecond);

// Execute with 1,000 of 10,001 entries selected in the batch list, through the window:
// the marks written, then the full read that shows them. Against reading the database
// and writing the thousand marks raw. The goal is the user's wait: under 100 ms.
void BM_ExecuteMarking1000Of10001(benchmark::State& state) {
    testing::TestApp run;
    StartOnFullDatabase(run);
    App& app = run.app();
    // The user's clicks reach only the tab in front.
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::DatabaseTab);
    const std::string path = run.path("qbx.dat");
    std::vector<int> selection;
    for (int position = 5; position < formats::kMaxRecords; position += 10) {
        selection.push_back(position);
    }
    selection.resize(1000);
    std::vector<char> buffer;
    Compare(state,
            {
                [&] { app.mainWindow.userSelectItems(app.mainWindow.lstBatch, selection); },
                [&] { app.mainWindow.userClick(app.mainWindow.cmdExecute); },
                [&] {
                    ReadInPieces(path, buffer);
                    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
                    const char mark[2] = {'\xFF', '\xFF'};
                    for (int position : selection) {
                        benchmark::DoNotOptimize(::pwrite(
                            fd, mark, 2, static_cast<off_t>(position) * formats::kRecordSize + 2));
                    }
                    ::fsync(fd);
                    ::close(fd);
                },
                2,
            });
    const double milliseconds = state.counters["op_us"] / 1000;
    state.counters["op_ms"] = milliseconds;
    state.counters["goal_ms"] = 100;
    state.SetLabel(milliseconds < 100 ? "goal met" : "GOAL MISSED");
    // Every seventh record was marked before; a tenth of those the selection holds too.
    state.counters["marked"] = app.table.markedCount;
    if (app.table.markedCount <= formats::kMaxRecords / 7) {
        state.SkipWithError("Execute marked nothing");
    }
}
BENCHMARK(BM_ExecuteMarking1000Of10001)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qbx::bench
