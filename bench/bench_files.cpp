/*
 * Builds the full database in memory, picks the folder the benchmarks write in, and reads, copies
 * and replaces files through plain POSIX calls. A replacement is written in full under the
 * target's name plus ".new", flushed, and only then renamed over the target. Failed opens, reads
 * and writes throw a std::runtime_error that names the file.
 */
#include "bench_files.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "formats/database_file.h"
#include "support/temporary_folder.h"

namespace qbx::bench {

namespace {

std::string fullDatabaseBytes() {
    std::vector<formats::SigRecord> records;
    records.reserve(formats::kMaxRecords);
    // Numbers start at 1 and multiples of 7 are marked: 7, 14 and so on up to 9,996, which makes
    // 1,428 of the 10,001 records.
    for (int n = 1; n <= formats::kMaxRecords; ++n) {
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
    // write() may take fewer bytes than asked, so each turn goes on where the last one stopped.
    // With size 0 the loop does not run, and a freshly truncated file stays empty.
    for (size_t done = 0; done < size;) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        check(written > 0, "cannot write " + path);
        done += static_cast<size_t>(written);
    }
}

// Flushes the new file and puts it in the old one's place.
void commit(int fd, const std::string& fresh, const std::string& path) {
    // The flush must come before the rename, or the old name could point at contents that have not
    // reached the disk.
    check(::fsync(fd) == 0 && ::close(fd) == 0, "cannot flush " + fresh);
    check(std::rename(fresh.c_str(), path.c_str()) == 0, "cannot rename over " + path);
}

bool isTmpfs(const std::string& path) {
    struct statfs info {};
    // A path that cannot be examined counts as not tmpfs, so a missing /dev/shm is passed over.
    return ::statfs(path.c_str(), &info) == 0 &&
           static_cast<unsigned long>(info.f_type) == TMPFS_MAGIC;
}

}  // namespace

const std::string& FullDatabaseBytes() {
    // Built once: the 51 MB are the same for every benchmark.
    static const std::string bytes = fullDatabaseBytes();
    return bytes;
}

std::string ChooseScratchFolder() {
    const char* chosen = std::getenv("QUILLBOX_BENCH_FOLDER");
    const char* tmp = std::getenv("TMPDIR");
    std::string folder;
    // A variable set to an empty string counts as unset, here and for TMPDIR below.
    if (chosen && *chosen) {
        folder = chosen;
    } else if (isTmpfs("/dev/shm") && ::access("/dev/shm", W_OK | X_OK) == 0) {
        // Flushing costs nothing there, so the figures show the program's own work
        // rather than the disk's.
        folder = "/dev/shm";
    } else {
        folder = tmp && *tmp ? tmp : "/tmp";
    }
    ::setenv("TMPDIR", folder.c_str(), 1);
    return folder + (isTmpfs(folder) ? " (tmpfs)" : " (not tmpfs: flushing reaches the disk)");
}

void ReadInPieces(const std::string& path, std::vector<char>& buffer) {
    constexpr size_t kPiece = 1 << 20;
    const int fd = openOrThrow(path, O_RDONLY);
    const off_t length = ::lseek(fd, 0, SEEK_END);
    check(length >= 0 && ::lseek(fd, 0, SEEK_SET) == 0, "cannot seek in " + path);
    buffer.resize(static_cast<size_t>(length));
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got =
            ::read(fd, buffer.data() + done, std::min(kPiece, buffer.size() - done));
        // A file that became shorter after its length was taken gives 0 before the buffer is full;
        // that throws instead of looping forever.
        check(got > 0, "cannot read " + path);
        done += static_cast<size_t>(got);
    }
    ::close(fd);
}

void ReadThroughOnePiece(const std::string& path, std::vector<char>& piece) {
    constexpr size_t kPiece = 1 << 20;
    const int fd = openOrThrow(path, O_RDONLY);
    piece.resize(kPiece);
    for (ssize_t got; (got = ::read(fd, piece.data(), kPiece)) != 0;) {
        check(got > 0, "cannot read " + path);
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
    // `in` stays on the old file while the copy grows under another name, which is what lets
    // `from` and `to` be the same path.
    for (ssize_t got; (got = ::read(in, piece.data(), kPiece)) != 0;) {
        check(got > 0, "cannot read " + from);
        writeAll(out, piece.data(), static_cast<size_t>(got), fresh);
    }
    ::close(in);
    commit(out, fresh, to);
}

void RestoreFlushed(const std::string& path, const std::string& bytes) {
    ReplaceRaw(path, bytes.data(), bytes.size());
    // "/tmp/a/qbx.dat" gives "/tmp/a/". Without a slash, npos + 1 wraps to 0, the folder comes out
    // empty and "." is opened instead. Flushing the folder makes the rename itself durable.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const int fd = openOrThrow(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    check(::fsync(fd) == 0 && ::close(fd) == 0, "cannot flush " + folder);
}

}  // namespace qbx::bench
