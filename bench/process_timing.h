#pragma once

// The clock, the statistics and the environment of the benchmarks that time whole
// processes.

#include <sys/time.h>
#include <time.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace qbx::bench {

// Seconds on the monotonic clock.
inline double now() {
    timespec time{};
    ::clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// A CPU time from getrusage or wait4, in seconds.
inline double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline double minimum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// This process's environment less the variables that each run sets for itself.
inline std::vector<std::string> EnvironmentForRuns() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (text.rfind("QUILLBOX_HOME=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            text.rfind("XDG_RUNTIME_DIR=", 0) != 0) {
            variables.push_back(text);
        }
    }
    return variables;
}

}  // namespace qbx::bench
