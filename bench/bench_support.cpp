/*
 * Times an operation against its plain counterpart and reports medians and their ratio, starts an
 * application on the full database, and reads the process's memory and descriptor figures from
 * /proc. In a comparison the two sides run in alternating order, and the goal is judged only after
 * the last iteration.
 */
#include "bench_support.h"

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace qbx::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 1, 2, 3, 9 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
    return values[middle];
}

}  // namespace

void StartOnFullDatabase(testing::TestApp& run, const std::vector<std::string>& extraLines) {
    // Both files are written before the start, so that the application finds them in place.
    run.writeConfig(extraLines);
    run.writeFile("qbx.dat", FullDatabaseBytes());
    run.start();
}

void Compare(benchmark::State& state, const Comparison& comparison) {
    // Once each untimed, so that both find the page cache and the allocator warm.
    comparison.prepare();
    comparison.operation();
    comparison.prepare();
    comparison.plain();

    std::vector<double> operationTimes;
    std::vector<double> plainTimes;
    bool operationFirst = true;
    for (auto _ : state) {
        double operation = 0;
        double plain = 0;
        if (operationFirst) {
            comparison.prepare();
            operation = secondsOf(comparison.operation);
            comparison.prepare();
            plain = secondsOf(comparison.plain);
        } else {
            comparison.prepare();
            plain = secondsOf(comparison.plain);
            comparison.prepare();
            operation = secondsOf(comparison.operation);
        }
        // Swapping the order each time keeps either side from always running in the other's wake.
        operationFirst = !operationFirst;
        operationTimes.push_back(operation);
        plainTimes.push_back(plain);
        // Takes effect as the benchmark's time only when it is registered with UseManualTime;
        // preparation and the plain run stay out of it.
        state.SetIterationTime(operation);
    }
    // Medians, not sums: one slow turn of a busy machine must not decide the ratio.
    const double operationMedian = median(operationTimes);
    const double plainMedian = median(plainTimes);
    const double ratio = plainMedian > 0 ? operationMedian / plainMedian : 0;
    // Seconds to microseconds: 0.0025 becomes 2500. The marking benchmark reads this counter back
    // and divides it by 1000, so the unit must stay.
    state.counters["op_us"] = operationMedian * 1e6;
    state.counters["plain_us"] = plainMedian * 1e6;
    state.counters["ratio"] = ratio;
    state.counters["goal_ratio"] = comparison.goalRatio;
    state.SetLabel(ratio <= comparison.goalRatio ? "goal met" : "GOAL MISSED");
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    // No such entry, or no readable status file, gives -1 rather than a size.
    return -1;
}

int OpenDescriptors() {
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) {
        return -1;
    }
    // The listing's own descriptor counts too, the same before and after.
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
        // Leaves out "." and ".."; the other entries are named by descriptor number.
        if (entry->d_name[0] != '.') {
            ++count;
        }
    }
    ::closedir(folder);
    return count;
}

}  // namespace qbx::bench
