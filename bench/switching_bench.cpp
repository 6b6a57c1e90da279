// Switching: one switch against its raw file operations, and a day of switching every
// second, watching the process's memory and descriptors.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "bench_support.h"
#include "randomizer/randomizer_control.h"
#include "randomizer/switching.h"
#include "store/database_file.h"

namespace qbx::bench {
namespace {

// Walks the records in a scattered order, the same for the switch and its raw twin.
int nextRecord(int n) {
    return n % store::kMaxRecords * 7919 % store::kMaxRecords + 1;
}

void BM_OneSwitchIn10001Records(benchmark::State& state) {
    testing::TestApp run;
    StartOnFullDatabase(run);
    const std::string database = run.path("qbx.dat");
    const std::string target = run.path("raw.txt");
    const int fd = ::open(database.c_str(), O_RDONLY | O_CLOEXEC);
    int switched = 1;
    int read = 1;
    Compare(state, {
                       [] {},
                       [&] {
                           switched = nextRecord(switched);
                           if (!SignatureRandomize(run.app(), switched)) {
                               state.SkipWithError(run.app().Form1.lblMessage.text().c_str());
                           }
                       },
                       [&] {
                           read = nextRecord(read);
                           char record[store::kRecordSize];
                           const off_t at = static_cast<off_t>(read - 1) * store::kRecordSize;
                           if (::pread(fd, record, sizeof record, at) != sizeof record) {
                               state.SkipWithError("cannot read the database");
                           }
                           ReplaceRaw(target, record, sizeof record);
                       },
                       2.0,
                   });
    ::close(fd);
}
BENCHMARK(BM_OneSwitchIn10001Records)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
            run.fakes.random.values.push_back((n + 0.5) / (store::kMaxRecords + 1));
        }
        StartOnFullDatabase(run, {"RandomizerDelay=1"});
        App& app = run.app();
        Timer_On(app);
        const auto tick = [&app](int seconds) {
            for (int second = 0; second < seconds; ++second) {
                app.Form1.Timer1.tick();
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
