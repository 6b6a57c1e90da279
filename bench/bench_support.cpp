#include "bench_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "store/database_file.h"

namespace qbx::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string fullDatabaseBytes() {
    std::vector<store::SigRecord> records;
    records.reserve(store::kMaxRecords);
    for (int n = 1; n <= store::kMaxRecords; ++n) {
        const std::string number = std::to_string(n);
        records.push_back(testing::Record(
            "Signature " + number,
            "-- \r\nSomeone, signature number " + number + "\r\nsomewhere on the net\r\n",
            n % 7 == 0));
    }
    return testing::DatabaseBytes(records);
}

void check(bool done, const std::string& what) {
    if (!done) {
        throw std::runtime_error(what);
    }
}

int openOrThrow(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    check(fd >= 0, "cannot open " + path);
    return fd;
}

void writeAll(int fd, const char* bytes, size_t size, const std::string& path) {
    for (size_t done = 0; done < size;) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        check(written > 0, "cannot write " + path);
        done += static_cast<size_t>(written);
    }
}

// Flushes the new file to the disk and puts it in the old one's place.
void commit(int fd, const std::string& fresh, const std::string& path) {
    check(::fdatasync(fd) == 0 && ::close(fd) == 0, "cannot flush " + fresh);
    check(std::rename(fresh.c_str(), path.c_str()) == 0, "cannot rename over " + path);
}

}  // namespace

const std::string& FullDatabaseBytes() {
    // Built once: the 51 MB are the same for every benchmark.
    static const std::string bytes = fullDatabaseBytes();
    return bytes;
}

void StartOnFullDatabase(testing::TestApp& run, const std::vector<std::string>& extraLines) {
    run.writeConfig(extraLines);
    run.writeFile("qbx.dat", FullDatabaseBytes());
    run.start();
}

void ReadRaw(const std::string& path, std::vector<char>& buffer) {
    const int fd = openOrThrow(path, O_RDONLY);
    buffer.resize(static_cast<size_t>(::lseek(fd, 0, SEEK_END)));
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got =
            ::pread(fd, buffer.data() + done, buffer.size() - done, static_cast<off_t>(done));
        check(got > 0, "cannot read " + path);
        done += static_cast<size_t>(got);
    }
    ::close(fd);
}

void ReplaceRaw(const std::string& path, const char* bytes, size_t size) {
    const std::string fresh = path + ".new";
    const int fd = openOrThrow(fresh, O_WRONLY | O_CREAT | O_TRUNC);
    writeAll(fd, bytes, size, fresh);
    commit(fd, fresh, path);
}

void CopyRaw(const std::string& from, const std::string& to) {
    constexpr size_t kPiece = 1 << 20;
    std::vector<char> piece(kPiece);
    const int in = openOrThrow(from, O_RDONLY);
    const std::string fresh = to + ".new";
    const int out = openOrThrow(fresh, O_WRONLY | O_CREAT | O_TRUNC);
    for (ssize_t got; (got = ::read(in, piece.data(), kPiece)) != 0;) {
        check(got > 0, "cannot read " + from);
        writeAll(out, piece.data(), static_cast<size_t>(got), fresh);
    }
    ::close(in);
    commit(out, fresh, to);
}

void Compare(benchmark::State& state, const Comparison& comparison) {
    double operationSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        comparison.prepare();
        const double operation = secondsOf(comparison.operation);
        comparison.prepare();
        rawSeconds += secondsOf(comparison.raw);
        operationSeconds += operation;
        state.SetIterationTime(operation);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = rawSeconds / iterations * 1e3;
    state.counters["ratio"] = operationSeconds / rawSeconds;
    state.counters["goal_ratio"] = comparison.goalRatio;
    state.SetLabel(operationSeconds <= comparison.goalRatio * rawSeconds ? "goal met"
                                                                         : "GOAL MISSED");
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
    return -1;
}

int OpenDescriptors() {
    // The listing's own descriptor counts too, the same before and after.
    return static_cast<int>(
        QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

}  // namespace qbx::bench
