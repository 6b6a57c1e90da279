// Switching: one switch through the signature layer against the same work done plainly,
// its two halves apart, the same switch as the window's "Update Now" makes it, and a day
// of switching every second, watching the process's memory and descriptors.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/switching.h"
#include "app/switching_control.h"
#include "base/file_replacement.h"
#include "bench_support.h"
#include "formats/database_file.h"
#include "signatures/records.h"
#include "signatures/switch.h"

namespace qbx::bench {
namespace {

// Walks the records in a scattered order, so that the switches visit the whole file.
int nextRecord(int n) {
    return n % formats::kMaxRecords * 7919 % formats::kMaxRecords + 1;
}

// Every switch names its record, so nothing is drawn.
class NoRandom : public platform::RandomSource {
public:
    void seed(std::uint32_t) override {}
    double next() override { return 0.5; }
};

// A data folder with the full database, settings that frame each signature with a
// header and a footer line, and the target file's bytes for every record, so that the
// plain twin writes exactly what the switch writes without composing anything.
struct SwitchFolder {
    SwitchFolder() {
        settings = signatures::DefaultSettings(folder.folder());
        settings.UseHeaders = true;
        settings.UseFooters = true;
        blocks.HeaderLines = {"-- "};
        blocks.FooterLines = {"Posted with Quillbox"};
        testing::WriteBytes(settings.SigDBaseFile, FullDatabaseBytes());
        prepare();
    }
    // The twin of a window's switches: its settings, header and footer, and database.
    explicit SwitchFolder(const App& app) : settings(app.settings), blocks(app.blocks) {
        prepare();
    }
    ~SwitchFolder() { ::close(databaseFd); }
    SwitchFolder(const SwitchFolder&) = delete;
    SwitchFolder& operator=(const SwitchFolder&) = delete;

    // Reads record n's bytes from the database kept open; false when it cannot.
    bool readPlain(int n) const {
        char record[formats::kRecordSize];
        const ssize_t got = ::pread(databaseFd, record, sizeof record, formats::RecordOffset(n));
        benchmark::DoNotOptimize(record);
        return got == static_cast<ssize_t>(sizeof record);
    }

    // The plain switch to record n: read it, then replace a file with its target bytes.
    bool switchPlain(int n) const {
        if (!readPlain(n)) {
            return false;
        }
        const std::string& bytes = targetBytes[static_cast<size_t>(n)];
        ReplaceRaw(plainTarget(), bytes.data(), bytes.size());
        return true;
    }

    std::string plainTarget() const { return folder.path("plain.txt"); }

    // True when the target file holds what the plain twin writes for record n.
    bool wroteSameBytes(int n) const {
        return testing::ReadBytes(TargetFilePath(settings)) == targetBytes[static_cast<size_t>(n)];
    }

    testing::TemporaryFolder folder;
    signatures::Settings settings;
    signatures::HeaderFooter blocks;
    std::vector<std::string> targetBytes;  // targetBytes[n] for record n
    int databaseFd = -1;

private:
    void prepare() {
        const std::string& database = FullDatabaseBytes();
        targetBytes.resize(formats::kMaxRecords + 1);
        for (int n = 1; n <= formats::kMaxRecords; ++n) {
            const std::string_view record = std::string_view(database).substr(
                static_cast<size_t>(formats::RecordOffset(n)), formats::kRecordSize);
            targetBytes[static_cast<size_t>(n)] = signatures::TargetFileBytes(
                signatures::ComposeSignatureBlock(settings, blocks,
                                                  formats::decodeRecord(record).Text),
                settings.SignatureLineEnds);
        }
        databaseFd = ::open(settings.SigDBaseFile.c_str(), O_RDONLY | O_CLOEXEC);
    }
};

// A switch to records all over the file against its plain twin; switchTo returns why it
// failed, or nothing. Both must write the same bytes, so that the comparison is fair.
void CompareSwitches(benchmark::State& state, const SwitchFolder& data, double goal,
                     const std::function<std::string(int record)>& switchTo) {
    int switched = 1;
    int plain = 1;
    Compare(state, {
                       [] {},
                       [&] {
                           switched = nextRecord(switched);
                           const std::string failure = switchTo(switched);
                           if (!failure.empty()) {
                               state.SkipWithError(failure.c_str());
                           }
                       },
                       [&] {
                           plain = nextRecord(plain);
                           if (!data.switchPlain(plain)) {
                               state.SkipWithError("cannot read the database");
                           }
                       },
                       goal,
                   });
    if (!data.wroteSameBytes(switched)) {
        state.SkipWithError("the switch wrote other bytes than its plain twin");
    }
}

// The signature layer's switch to a named record, writing the target file.
void BM_OneSwitchIn10001Records(benchmark::State& state) {
    const SwitchFolder data;
    NoRandom random;
    CompareSwitches(state, data, 2.0, [&](int record) {
        return signatures::SwitchSignature(data.settings, data.blocks, {}, formats::kMaxRecords,
                                           record, random, signatures::Target::Write)
            .message;
    });
}
BENCHMARK(BM_OneSwitchIn10001Records)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first half of a switch: reading and decoding the record, against one pread.
void BM_SwitchHalfReadRecord(benchmark::State& state) {
    const SwitchFolder data;
    int read = 1;
    int plain = 1;
    Compare(state, {
                       [] {},
                       [&] {
                           read = nextRecord(read);
                           formats::SigRecord record;
                           const signatures::Outcome outcome =
                               signatures::ReadRecord(data.settings.SigDBaseFile, read, record);
                           if (!outcome) {
                               state.SkipWithError(outcome.message.c_str());
                           }
                           benchmark::DoNotOptimize(record);
                       },
                       [&] {
                           plain = nextRecord(plain);
                           if (!data.readPlain(plain)) {
                               state.SkipWithError("cannot read the database");
                           }
                       },
                       2.0,
                   });
}
BENCHMARK(BM_SwitchHalfReadRecord)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The second half: the safe replacement of the target file, against the plain one.
void BM_SwitchHalfReplaceTarget(benchmark::State& state) {
    const SwitchFolder data;
    const std::string target = TargetFilePath(data.settings);
    const std::string plainTarget = data.plainTarget();
    int replaced = 1;
    int plain = 1;
    Compare(state,
            {
                [] {},
                [&] {
                    replaced = nextRecord(replaced);
                    std::string error;
                    if (!ReplaceWholeFile(target, data.targetBytes[static_cast<size_t>(replaced)],
                                          &error)) {
                        state.SkipWithError(error.c_str());
                    }
                },
                [&] {
                    plain = nextRecord(plain);
                    const std::string& bytes = data.targetBytes[static_cast<size_t>(plain)];
                    ReplaceRaw(plainTarget, bytes.data(), bytes.size());
                },
                2.0,
            });
}
BENCHMARK(BM_SwitchHalfReplaceTarget)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same switch as the window's "Update Now" makes it: the Main tab shows the block.
void BM_UpdateNowThroughTheWindow(benchmark::State& state) {
    testing::TestApp run;
    StartOnFullDatabase(run);
    const SwitchFolder data(run.app());
    CompareSwitches(state, data, 1.6, [&](int record) {
        return SwitchSignatureNow(run.app(), record) ? std::string()
                                                     : run.app().mainWindow.lblMessage.text();
    });
}
BENCHMARK(BM_UpdateNowThroughTheWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 86,400 one-second ticks with switching on at a delay of one second. Memory is also taken
// after the first hour, when the allocator has settled: the day must not grow from there.
void BM_ADayOfSwitchingEverySecond(benchmark::State& state) {
    constexpr int kSecondsPerHour = 3600;
    constexpr int kSecondsPerDay = 24 * kSecondsPerHour;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TestApp run;
        // Draws that visit records all over the file, not one record over and over.
        for (int n = 1, draw = 0; draw <= kSecondsPerDay; ++draw, n = nextRecord(n)) {
            run.fakes.random.values.push_back((n + 0.5) / (formats::kMaxRecords + 1));
        }
        StartOnFullDatabase(run, {"RandomizerDelay=1"});
        App& app = run.app();
        StartSwitching(app);
        const auto tick = [&app](int seconds) {
            for (int second = 0; second < seconds; ++second) {
                app.mainWindow.switchingTimer.tick();
            }
        };
        const long residentBefore = ResidentKilobytes();
        const int descriptorsBefore = OpenDescriptors();
        const int drawsBefore = run.fakes.random.draws;
        state.ResumeTiming();

        tick(kSecondsPerHour);
        state.PauseTiming();
        const long residentAfterHour = ResidentKilobytes();
        state.ResumeTiming();
        tick(kSecondsPerDay - kSecondsPerHour);

        state.PauseTiming();
        const long residentAfter = ResidentKilobytes();
        const int descriptorsAfter = OpenDescriptors();
        state.counters["switches"] = run.fakes.random.draws - drawsBefore;
        state.counters["rss_before_kB"] = static_cast<double>(residentBefore);
        state.counters["rss_after_1h_kB"] = static_cast<double>(residentAfterHour);
        state.counters["rss_after_day_kB"] = static_cast<double>(residentAfter);
        state.counters["fds_before"] = descriptorsBefore;
        state.counters["fds_after"] = descriptorsAfter;
        state.SetLabel(residentAfter <= residentAfterHour && descriptorsAfter <= descriptorsBefore
                           ? "no growth"
                           : "GREW");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ADayOfSwitchingEverySecond)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qbx::bench
