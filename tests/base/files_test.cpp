/*
 * Tests replacing a whole file, writing in place, reading and clearing leftover temporary files,
 * on real files in a new folder for each case. Faults come in through FileCalls, a set of function
 * pointers that starts as the system's own and has single entries swapped for the fakes; the fakes
 * count their calls in globals that a case must reset first. A typical case sets up with plain
 * system calls, runs one operation, then compares bytes, mode, the names in the folder and the
 * number of open descriptors. What could hang, crash or limit the whole process runs in a forked
 * child.
 */
#include "base/file_calls.h"
#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/kept_folder.h"
#include "base/temporary_names.h"
#include "base/writable_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace qbx {
namespace {

using namespace std::string_literals;

// A folder of its own for each test, so that runs side by side never meet; removed with
// everything in it.
class TempFolder {
public:
    // A constructor cannot use the ASSERT macros, so a failure only leaves path_ empty and each
    // test asserts valid() before it goes on.
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        // An unset and an empty TMPDIR both fall back to /tmp. mkdtemp() puts the final name over
        // the six X's in this very buffer.
        std::string name = std::string(base && *base ? base : "/tmp") + "/quillbox-files-XXXXXX";
        if (::mkdtemp(name.data()) != nullptr) {
            path_ = name;
        }
    }
    ~TempFolder() {
        // An empty path_ means that no folder was made, so there is nothing to remove. The error
        // code overload keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // With an empty path_ this would name something in the root folder, one more reason why
    // valid() has to be asserted first.
    std::string path(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes without the code under test, so that a fault there cannot hide in the setup.
void putFile(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    // O_TRUNC keeps an existing file and its inode, so putting a file twice is a change in place
    // and not a replacement. Some cases below depend on that.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    // A failed ASSERT leaves only this function; the test is marked as failed but its body runs
    // on.
    ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // open() lets the umask cut the mode and ignores it for a file that exists. This sets exactly
    // the mode asked for in both cases.
    ASSERT_EQ(::fchmod(fd, mode), 0);
    ASSERT_EQ(::close(fd), 0);
}

std::string fileBytes(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Stands for any file that cannot be opened, so that a comparison fails with readable text
        // instead of taking a missing file for an empty one.
        return "<missing>";
    }
    char piece[4096];
    ssize_t got;
    // A read error ends the loop just as the end of the file does, so what was read so far is
    // returned and the comparison in the test shows the gap.
    while ((got = ::read(fd, piece, sizeof piece)) > 0) {
        bytes.append(piece, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// Says where the bytes first differ rather than printing them all.
::testing::AssertionResult holds(const std::string& path, const std::string& expected) {
    const std::string bytes = fileBytes(path);
    if (bytes == expected) {
        return ::testing::AssertionSuccess();
    }
    // The form with four iterators stops at the shorter of the two. If one is the beginning of the
    // other, such as 3 bytes against 5, the place reported is 3, the length of the shorter.
    const auto differ = std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure()
           << path << " holds " << bytes.size() << " bytes where " << expected.size()
           << " were expected; they differ from byte " << (differ.first - bytes.begin()) << " on";
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    // Follows links, so for a link this is the mode of its target. The mask drops the file type
    // and keeps the permission bits with setuid, setgid and sticky. A path that cannot be examined
    // gives 0, which none of the expected modes is.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The names in a folder, sorted; a temporary file left behind shows up here.
std::vector<std::string> entries(const std::string& folder) {
    return testing::FolderEntries(folder);
}

// Every name below a folder, relative to it and sorted; links are not followed.
std::vector<std::string> tree(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Drops the folder's own path and the slash after it: below /tmp/a, the entry /tmp/a/sub/x
        // becomes sub/x. Folders are listed as well as files.
        names.push_back(entry.path().string().substr(folder.size() + 1));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Compares device and inode, since one folder can be spelled in several ways: sub/../other and
// other are the same place but different strings.
bool sameFolder(const std::string& one, const std::string& other) {
    struct stat a {};
    struct stat b {};
    return ::stat(one.c_str(), &a) == 0 && ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A descriptor left open on an unlinked temporary file keeps its disk space in use.
size_t openDescriptors() {
    // The count includes the descriptor that is open to list this very folder. It is there at
    // every call, so only the difference between two counts means something.
    return entries("/proc/self/fd").size();
}

// Bytes of every value, NULs and line ends included, in a length that needs many writes.
std::string newContent(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // The second term moves the pattern on by one every 251 bytes, so that blocks of 256 do
        // not repeat: byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1. A block written twice,
        // left out or put in the wrong place therefore shows up.
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

bool mentions(const std::string& reason, int code) {
    // Looks for the system's text for the code anywhere in the reason, so that the words around it
    // may change without breaking the tests.
    return reason.find(std::strerror(code)) != std::string::npos;
}

// Sets the umask for one test and puts the old one back.
class Umask {
public:
    // umask() can only be read by setting it, so the old value comes from the same call that sets
    // the new one. The mask belongs to the whole process, hence the short scopes in which this
    // class is used.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

// Fake system calls for the replacement. They must be plain functions, so the little state
// they need lives here and is reset before each case.
int writeCalls = 0;

int makeTemporaryFails(char*) {
    errno = EMFILE;
    return -1;
}

ssize_t writeFails(int, const void*, size_t) {
    ++writeCalls;
    errno = EIO;
    return -1;
}

// A disk filling up part way: the first write gets half in, the next finds no room.
ssize_t writeHalfThenNoSpace(int fd, const void* bytes, size_t size) {
    if (writeCalls++ == 0) {
        // Offered 5000 bytes, this takes 2500 and says so. The writer then has to come back for
        // the rest and meets the full disk on the second call.
        return ::write(fd, bytes, size / 2);
    }
    errno = ENOSPC;
    return -1;
}

ssize_t writeHalfThenRest(int fd, const void* bytes, size_t size) {
    // Takes all it is offered from the second call on. A writer that offers the whole text again
    // instead of the remaining half leaves a file with the wrong bytes.
    return ::write(fd, bytes, writeCalls++ == 0 ? size / 2 : size);
}

// Three bytes at a time shows a loop that loses its place in the bytes; one that never
// ends is stopped with an error of the fake's own.
ssize_t writeThreeBytesAtATime(int fd, const void* bytes, size_t size) {
    // The 5000 bytes used with this fake need 1667 calls, far below the limit. Only a loop that
    // makes no progress gets there.
    if (writeCalls++ > 100000) {
        errno = EDOM;
        return -1;
    }
    return ::write(fd, bytes, std::min<size_t>(size, 3));
}

ssize_t writeInterruptedOnce(int fd, const void* bytes, size_t size) {
    if (writeCalls++ == 0) {
        // EINTR means that nothing was written and the call may be made again, so the replacement
        // is expected to succeed here.
        errno = EINTR;
        return -1;
    }
    return ::write(fd, bytes, size);
}

// A write that takes nothing and reports no error must not be retried for ever; should it
// be, the fake gives up with an error of its own after a while.
ssize_t writeTakesNothing(int, const void*, size_t) {
    if (writeCalls++ < 1000) {
        return 0;
    }
    // The case expects EIO, the replacement's own answer to a write that takes nothing. EDOM in
    // the reason would show that the loop had gone on until the fake gave up.
    errno = EDOM;
    return -1;
}

int flushFails(int) {
    errno = EIO;
    return -1;
}

// A failing close still releases the descriptor, as the system's does.
int closeFails(int fd) {
    ::close(fd);
    // Set after the real close, which may change errno itself.
    errno = EIO;
    return -1;
}

int renameFails(const char*, const char*) {
    errno = EACCES;
    return -1;
}

int makeUnnamedFails(int, const char*, mode_t) {
    errno = EMFILE;
    return -1;
}

// A file system without unnamed files: the named way serves.
int makeUnnamedUnsupported(int, const char*, mode_t) {
    // The error by which a file system says that it has no unnamed files. Unlike EMFILE in the
    // fake above, it must not fail the replacement but send it the named way.
    errno = EOPNOTSUPP;
    return -1;
}

int linkFails(int, int, const char*) {
    errno = EIO;
    return -1;
}

FileCalls withCalls(int (*makeTemporary)(char*), ssize_t (*write)(int, const void*, size_t),
                    int (*flush)(int), int (*close)(int), int (*rename)(const char*, const char*),
                    int (*link)(int, int, const char*) = nullptr) {
    // Starts from the system's calls and swaps only what is given; nullptr keeps the real one. A
    // case therefore has just the faults it names, and all other steps work on the real file
    // system.
    FileCalls calls = SystemFileCalls();
    if (makeTemporary) {
        // No temporary file at all: neither way can make one.
        calls.makeTemporary = makeTemporary;
        calls.makeUnnamed = makeUnnamedFails;
    }
    calls.write = write ? write : calls.write;
    calls.flush = flush ? flush : calls.flush;
    calls.close = close ? close : calls.close;
    calls.rename = rename ? rename : calls.rename;
    calls.link = link ? link : calls.link;
    return calls;
}

// The same calls on a file system that makes only named temporary files.
FileCalls namedOnly(FileCalls calls) {
    // Calls that already fail to make an unnamed file stay as they are, so the case in which no
    // temporary file can be made means the same in every way it is run.
    if (calls.makeUnnamed != makeUnnamedFails) {
        calls.makeUnnamed = makeUnnamedUnsupported;
    }
    return calls;
}

TEST(ReplaceWholeFile, LeavesTheOldFileAndNoTemporaryFileWhenAnyStepFails) {
    const struct {
        const char* name;
        FileCalls calls;
        bool replaced;
        // The seven failing cases come first. The last three interfere with the writing without
        // breaking it, and must end in a full replacement.
        int reason;  // the error whose text the reason carries when not replaced
    } cases[] = {
        {"temporary file cannot be made",
         withCalls(makeTemporaryFails, nullptr, nullptr, nullptr, nullptr), false, EMFILE},
        {"first write fails", withCalls(nullptr, writeFails, nullptr, nullptr, nullptr), false,
         EIO},
        {"disk fills after a short write",
         withCalls(nullptr, writeHalfThenNoSpace, nullptr, nullptr, nullptr), false, ENOSPC},
        {"write takes nothing", withCalls(nullptr, writeTakesNothing, nullptr, nullptr, nullptr),
         false, EIO},
        {"flush fails", withCalls(nullptr, nullptr, flushFails, nullptr, nullptr), false, EIO},
        {"close fails", withCalls(nullptr, nullptr, nullptr, closeFails, nullptr), false, EIO},
        {"rename fails", withCalls(nullptr, nullptr, nullptr, nullptr, renameFails), false, EACCES},
        {"short write, then the rest",
         withCalls(nullptr, writeHalfThenRest, nullptr, nullptr, nullptr), true, 0},
        {"three bytes at a time",
         withCalls(nullptr, writeThreeBytesAtATime, nullptr, nullptr, nullptr), true, 0},
        {"write interrupted once",
         withCalls(nullptr, writeInterruptedOnce, nullptr, nullptr, nullptr), true, 0},
    };
    // The s suffix is needed: without it the string would end at the NUL, and an old file cut off
    // there would go unnoticed.
    const std::string oldBytes = "old signature\r\n\0with a NUL\r\n"s;
    const std::string bytes = newContent(5000);
    enum class Way { Unnamed, Named, ThroughAKeptFolder };
    for (const auto& c : cases) {
        // Each case runs three ways, since an unnamed file, a named one and a folder kept open
        // take different paths through the replacement and each has its own things to clear up.
        for (const Way way : {Way::Unnamed, Way::Named, Way::ThroughAKeptFolder}) {
            SCOPED_TRACE(std::string(c.name) + (way == Way::Named ? ", named temporary file"
                                                : way == Way::ThroughAKeptFolder
                                                    ? ", through a kept folder"
                                                    : ""));
            TempFolder folder;
            ASSERT_TRUE(folder.valid());
            const std::string path = folder.path("sig.txt");
            putFile(path, oldBytes, 0640);
            // The fakes act on the first call or count up to a limit, so a count left over from
            // the run before would change what they do.
            writeCalls = 0;
            // Counted before the kept folder is used and compared after kept.forget(). The folder
            // it holds open in between would otherwise look like a leak.
            const size_t descriptors = openDescriptors();
            std::string error;
            KeptFolder kept;

            const bool done = ReplaceWholeFile(
                path, bytes, &error, way == Way::Named ? namedOnly(c.calls) : c.calls,
                FileOwner::User, way == Way::ThroughAKeptFolder ? &kept : nullptr);
            kept.forget();

            EXPECT_EQ(done, c.replaced);
            if (c.replaced) {
                EXPECT_TRUE(holds(path, bytes));
            } else {
                EXPECT_EQ(fileBytes(path), oldBytes);
                EXPECT_TRUE(mentions(error, c.reason)) << "reason: \"" << error << "\"";
            }
            // The same in success and failure: the new file takes over the mode of the old one,
            // and a failed attempt must not touch it.
            EXPECT_EQ(modeOf(path), 0640u);
            EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"sig.txt"});
            EXPECT_EQ(openDescriptors(), descriptors);
        }
    }
}

// An unnamed file gets its name through the link call, so a failure there comes after all the
// bytes were written. The file must still vanish, together with its descriptor.
TEST(ReplaceWholeFile, AnUnnamedFileThatCannotBeNamedIsAFailureThatLeavesNothing) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.path("sig.txt");
    putFile(path, "old\r\n");
    const size_t descriptors = openDescriptors();
    std::string error;
    // Only the last argument differs from the system's calls; the five nullptrs keep the others
    // real.
    EXPECT_FALSE(
        ReplaceWholeFile(path, "new\r\n", &error,
                         withCalls(nullptr, nullptr, nullptr, nullptr, nullptr, linkFails)));
    EXPECT_TRUE(mentions(error, EIO)) << error;
    EXPECT_EQ(fileBytes(path), "old\r\n");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"sig.txt"});
    EXPECT_EQ(openDescriptors(), descriptors);
}

int flushCalls = 0;

int flushCounted(int fd) {
    // Counts every flush that goes through the calls, for the file and for its folder alike, and
    // then does the real one.
    ++flushCalls;
    return ::fsync(fd);
}

int flushCountedFails(int) {
    ++flushCalls;
    errno = EIO;
    return -1;
}

// The program's own file (the rotation's cycle, the title cache) is replaced without
// flushing the file or its folder, so that a flush that would fail cannot fail it; every
// file of the user's waits for both.
TEST(ReplaceWholeFile, FlushesTheFileAndItsFolderUnlessTheFileIsTheProgramsOwn) {
    const struct {
        const char* name;
        int (*flush)(int);
        FileOwner owner;
        bool replaced;
        // Two flushes are the file and its folder. When the first one fails, the replacement stops
        // there, so the count is 1 and the old file stays.
        int flushes;
    } cases[] = {
        {"the user's", flushCounted, FileOwner::User, true, 2},
        {"the user's, the flush fails", flushCountedFails, FileOwner::User, false, 1},
        {"the program's own", flushCounted, FileOwner::Program, true, 0},
        {"the program's own, a flush would fail", flushCountedFails, FileOwner::Program, true, 0},
    };
    for (const auto& c : cases) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named temporary file" : ""));
            TempFolder folder;
            ASSERT_TRUE(folder.valid());
            const std::string path = folder.path("cache.dat");
            putFile(path, "old", 0640);
            const FileCalls unnamed = withCalls(nullptr, nullptr, c.flush, nullptr, nullptr);
            // Reset for each run, as the number of calls is itself the result under test.
            flushCalls = 0;
            std::string error;

            EXPECT_EQ(ReplaceWholeFile(path, "new", &error, named ? namedOnly(unnamed) : unnamed,
                                       c.owner),
                      c.replaced)
                << error;

            EXPECT_EQ(flushCalls, c.flushes);
            EXPECT_EQ(fileBytes(path), c.replaced ? "new" : "old");
            EXPECT_EQ(modeOf(path), 0640u);
            EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"cache.dat"});
        }
    }
}

// A writer that dies part way, as under kill -9: its destructor never runs.
TEST(FileReplacement, AWriterThatDiesLeavesNothingButANameOfTheProgramsOwn) {
    // The two ways end differently. A named temporary file outlives its writer and has to be
    // recognised later by its name; an unnamed one has no name that could stay behind.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        TempFolder folder;
        ASSERT_TRUE(folder.valid());
        const std::string path = folder.path("qbx.dat");
        putFile(path, "old");
        const FileCalls calls = named ? namedOnly(SystemFileCalls()) : SystemFileCalls();
        const testing::ChildOutcome died = testing::RunInChild(
            [] { return true; },
            [&] {
                // Made with new and never deleted, so that nothing closes or removes the temporary
                // file before the process ends.
                auto* replacement = new FileReplacement(path, calls);
                std::string error;
                EXPECT_TRUE(replacement->open(&error) && replacement->write("new", &error))
                    << error;
                // _exit() does not flush the stdio buffers, so without this the text of a failed
                // check would be lost. The exit status carries the result to the parent.
                std::fflush(nullptr);
                ::_exit(::testing::Test::HasFailure() ? 1 : 0);
            });
        ASSERT_EQ(died, testing::ChildOutcome::Passed);
        const std::vector<std::string> left = entries(folder.path());
        EXPECT_EQ(fileBytes(path), "old");
        if (named) {
            ASSERT_EQ(left.size(), 2u);
            // The entries are sorted and a dot sorts before q, so the temporary file comes first.
            // The 22 characters are the dot, the target's name and the fixed middle part;
            // IsTemporaryName() then judges the whole name, ending included.
            EXPECT_EQ(left[0].substr(0, 22), ".qbx.dat.quillbox-tmp-") << left[0];
            EXPECT_TRUE(IsTemporaryName(left[0])) << left[0];
        } else {
            // The system frees an unnamed file as soon as its last descriptor is closed, which the
            // end of the process sees to.
            EXPECT_EQ(left, std::vector<std::string>{"qbx.dat"});
        }
    }
}

TEST(RemoveLeftoverTemporaries, RemovesOnlyOldFilesOfTheProgramsOwnName) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    // A file goes only if its name has the full form and it is old enough. The rows that are kept
    // break one condition at a time: too young, no middle part, no leading dot, five or seven
    // characters at the end, a character that is no letter or digit, no target name.
    const struct {
        const char* name;
        bool old;
        bool removed;
    } files[] = {
        {".qbx.dat.quillbox-tmp-Ab12Cd", true, true},
        {".sigfile.txt.quillbox-tmp-zzzzzz", true, true},
        {".qbx.dat.quillbox-tmp-Xy34Zw", false, false},  // a running writer's, perhaps
        {".qbx.dat.Ab12Cd", true, false},                // the old way's: could be the user's
        {"qbx.dat.quillbox-tmp-Ab12Cd", true, false},
        {".qbx.dat.quillbox-tmp-Ab12C", true, false},
        {".qbx.dat.quillbox-tmp-Ab12Cd7", true, false},
        {".qbx.dat.quillbox-tmp-Ab-2Cd", true, false},
        {".quillbox-tmp-Ab12Cd", true, false},
        {"qbx.dat", true, false},
        // The import's journal and the writers' lock are no leftovers, however old.
        {".qbx.dat.quillbox-journal", true, false},
        {".qbx.dat.quillbox-lock", true, false},
    };
    const std::time_t now = std::time(nullptr);
    const auto age = [&](const std::string& path, bool old) {
        // An old file is set to two hours ago and a young one to now, on either side of the limit
        // of one hour used below. AT_SYMLINK_NOFOLLOW gives the time to a link itself; otherwise
        // it would go to the file the link points to.
        const timespec times[2] = {{now - (old ? 7200 : 0), 0}, {now - (old ? 7200 : 0), 0}};
        return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
    };
    std::vector<std::string> kept;
    for (const auto& file : files) {
        putFile(folder.path(file.name), "x");
        ASSERT_TRUE(age(folder.path(file.name), file.old));
        if (!file.removed) {
            kept.push_back(file.name);
        }
    }
    // Only a regular file is taken: not a folder, nor a link (nor what it points to).
    ASSERT_EQ(::mkdir(folder.path(".dir.quillbox-tmp-Ab12Cd").c_str(), 0755), 0);
    // Points to qbx.dat, so a removal or a write that followed the link would show in that file,
    // which is read again below.
    ASSERT_EQ(::symlink("qbx.dat", folder.path(".lnk.quillbox-tmp-Ab12Cd").c_str()), 0);
    ASSERT_TRUE(age(folder.path(".dir.quillbox-tmp-Ab12Cd"), true));
    ASSERT_TRUE(age(folder.path(".lnk.quillbox-tmp-Ab12Cd"), true));
    kept.insert(kept.end(), {".dir.quillbox-tmp-Ab12Cd", ".lnk.quillbox-tmp-Ab12Cd"});
    std::sort(kept.begin(), kept.end());

    // The second argument is the limit: what was last changed before it counts as left behind. Two
    // of the names above are both old and of the right form.
    EXPECT_EQ(RemoveLeftoverTemporaries(folder.path(), now - 3600), 2);
    EXPECT_EQ(entries(folder.path()), kept);
    EXPECT_EQ(fileBytes(folder.path("qbx.dat")), "x");
    // A folder that does not exist gives 0, like one with nothing to remove.
    EXPECT_EQ(RemoveLeftoverTemporaries(folder.path("missing"), now), 0);
}

TEST(FileReplacement, GoingAwayWithoutCommitLeavesTheOldFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.path("sig.txt");
    putFile(path, "old\r\n");
    const size_t descriptors = openDescriptors();
    {
        // The inner block ends the replacement after a successful write but without commit(), so
        // the clearing up is left to the destructor alone. The checks after the block see what it
        // left.
        FileReplacement replacement(path);
        std::string error;
        ASSERT_TRUE(replacement.open(&error)) << error;
        ASSERT_TRUE(replacement.write("new, never committed\r\n", &error)) << error;
    }
    EXPECT_EQ(fileBytes(path), "old\r\n");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"sig.txt"});
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST(FileReplacement, RefusesToWriteOrCommitWhenNotOpenOrAfterAFailedWrite) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.path("sig.txt");
    putFile(path, "old\r\n");
    std::string error;

    FileReplacement notOpened(path);
    EXPECT_FALSE(notOpened.write("x", &error));
    EXPECT_FALSE(error.empty());
    // Cleared between the calls, so that the reason found next must come from commit() and not
    // from the write before it.
    error.clear();
    EXPECT_FALSE(notOpened.commit(&error));
    EXPECT_FALSE(error.empty());

    // A replacement whose write failed must not commit what it got in before the failure.
    const FileCalls calls = withCalls(nullptr, writeHalfThenNoSpace, nullptr, nullptr, nullptr);
    FileReplacement failed(path, calls);
    // The fake takes half of the bytes only on its first call, so the count must be 0 right before
    // the write under test.
    writeCalls = 0;
    ASSERT_TRUE(failed.open(&error)) << error;
    EXPECT_FALSE(failed.write("new bytes\r\n", &error));
    error.clear();
    EXPECT_FALSE(failed.commit(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileBytes(path), "old\r\n");
    // Both replacements are still alive here, so the folder has to be free of temporary files
    // before either destructor runs.
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"sig.txt"});
}

TEST(ReplaceWholeFile, GivesANewFileTheModeTheUmaskLeaves) {
    const struct {
        mode_t umask;
        // What is left of 0666 once the umask has taken its bits: 027 turns it into 0640 and 077
        // into 0600. A temporary file made with a tight mode must be opened up to this.
        mode_t mode;
    } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        TempFolder folder;
        ASSERT_TRUE(folder.valid());
        const std::string path = folder.path("new.txt");
        std::string error;
        {
            // In a block of its own, so that only the replacement runs under the case's umask and
            // the rest of the test under the usual one.
            Umask mask(c.umask);
            ASSERT_TRUE(ReplaceWholeFile(path, "first\r\n", &error)) << error;
        }
        EXPECT_EQ(fileBytes(path), "first\r\n");
        EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"new.txt"});
    }
}

TEST(ReplaceWholeFile, KeepsTheOldFilesModeWhateverTheUmask) {
    // A read-only file too: the temporary file is written before it gets that mode.
    const Umask mask(022);
    // Under a umask of 022 a new file would get 0644. None of these modes is that, so no case can
    // pass by accident with the mode of a new file.
    const mode_t modes[] = {0640, 0600, 0755, 0444};
    for (const mode_t mode : modes) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        ASSERT_TRUE(folder.valid());
        const std::string path = folder.path("sig.txt");
        putFile(path, "old\r\n", mode);
        std::string error;
        ASSERT_TRUE(ReplaceWholeFile(path, "new\r\n", &error)) << error;
        EXPECT_EQ(fileBytes(path), "new\r\n");
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"sig.txt"});
    }
}

TEST(ReplaceWholeFile, EmptiesAFileAndReplacesAnEmptyOne) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.path("sig.txt");
    putFile(path, "old\r\n");
    std::string error;
    // No bytes at all is a proper content: the file must end up empty, not missing and not with
    // its old bytes.
    ASSERT_TRUE(ReplaceWholeFile(path, "", &error)) << error;
    EXPECT_EQ(fileBytes(path), "");
    ASSERT_TRUE(ReplaceWholeFile(path, "again\r\n", &error)) << error;
    EXPECT_EQ(fileBytes(path), "again\r\n");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"sig.txt"});
}

// The name the last temporary file had, whichever way it was made.
std::string lastTemplate;

int recordingMakeTemporary(char* nameTemplate) {
    // Noted before the call, which is handed the buffer itself and may change it.
    lastTemplate = nameTemplate;
    return SystemFileCalls().makeTemporary(nameTemplate);
}

int recordingLink(int fd, int at, const char* name) {
    // An unnamed file gets its name only here, so this is the place to see it. The real link is
    // still made and the replacement goes on as usual.
    lastTemplate = name;
    return SystemFileCalls().link(fd, at, name);
}

TEST(ReplaceWholeFile, ReplacesTheTargetOfASymbolicLinkAndKeepsTheLink) {
    // The link, where it points, and the file that must change (all below the test's folder).
    const struct {
        const char* name;
        const char* link;
        const char* target;  // relative as written, or below the folder when absolute
        bool absolute;
        const char* file;
    } cases[] = {
        {"beside it", "sig.txt", "real.txt", false, "real.txt"},
        {"into a subfolder", "sig.txt", "sub/real.txt", false, "sub/real.txt"},
        {"out of a subfolder", "sub/sig.txt", "../other/real.txt", false, "other/real.txt"},
        {"absolute", "sig.txt", "sub/real.txt", true, "sub/real.txt"},
    };
    // Each way has its own call where the temporary file's name can be seen: the link for an
    // unnamed file, the making of it for a named one.
    FileCalls unnamed = SystemFileCalls();
    unnamed.link = recordingLink;
    FileCalls named = namedOnly(SystemFileCalls());
    named.makeTemporary = recordingMakeTemporary;
    for (const auto& c : cases) {
        for (const FileCalls& calls : {unnamed, named}) {
            SCOPED_TRACE(std::string(c.name) + (&calls == &named ? ", named" : ", unnamed"));
            lastTemplate.clear();
            TempFolder folder;
            ASSERT_TRUE(folder.valid());
            ASSERT_EQ(::mkdir(folder.path("sub").c_str(), 0755), 0);
            ASSERT_EQ(::mkdir(folder.path("other").c_str(), 0755), 0);
            const std::string file = folder.path(c.file);
            const std::string link = folder.path(c.link);
            // A relative target counts from the folder of the link, not from the current folder.
            // That is why ../other/real.txt in sub leads to other/real.txt.
            const std::string target = c.absolute ? folder.path(c.target) : c.target;
            putFile(file, "old\r\n", 0640);
            ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
            std::string error;

            ASSERT_TRUE(ReplaceWholeFile(link, "new\r\n", &error, calls)) << error;

            struct stat info {};
            // lstat() looks at the link itself; stat() would go through it and could not tell
            // whether a file had taken its place.
            ASSERT_EQ(::lstat(link.c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode));
            // readlink() does not end the text with a NUL. The zeroed buffer with one byte held
            // back does that.
            char written[4096] = {};
            ASSERT_GT(::readlink(link.c_str(), written, sizeof written - 1), 0);
            EXPECT_EQ(std::string(written), target);
            EXPECT_EQ(fileBytes(file), "new\r\n");
            EXPECT_EQ(modeOf(file), 0640u);
            // Made beside the target, so that the rename stays on one file system.
            EXPECT_TRUE(sameFolder(lastTemplate.substr(0, lastTemplate.rfind('/')),
                                   file.substr(0, file.rfind('/'))))
                << lastTemplate;
            EXPECT_TRUE(IsTemporaryName(lastTemplate.substr(lastTemplate.rfind('/') + 1)))
                << lastTemplate;
            // The two folders, the link and its target are all that may be there. The whole tree
            // is listed, so a temporary file left in the wrong folder is found as well.
            std::vector<std::string> expected = {"other", "sub", c.link, c.file};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(tree(folder.path()), expected);
        }
    }
}

// The program's own file never writes through a link: whatever the link at its name
// leads to, or fails to lead to, the link gives way to a file of the program's own, and
// what it points to keeps its bytes.
TEST(ReplaceWholeFile, TheProgramsOwnFileReplacesALinkAtItsNameAndNotWhatItPointsTo) {
    // The targets include a link to itself and a folder, where following the link could never end
    // in a file to replace. Each must still succeed, since only the name itself counts for the
    // program's own file.
    const struct {
        const char* name;
        const char* target;  // the link's target, as written
    } cases[] = {
        {"a file beside it", "notes.txt"},
        {"a link to that file", "chain"},
        {"nothing", "missing.txt"},
        {"itself", "cache.dat"},
        {"a folder", "sub"},
    };
    for (const auto& c : cases) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named" : ", unnamed"));
            TempFolder folder;
            ASSERT_TRUE(folder.valid());
            ASSERT_EQ(::mkdir(folder.path("sub").c_str(), 0755), 0);
            // Far longer than the 3 bytes written below, so that notes.txt would plainly change in
            // length or content if the write went through the link.
            const std::string notes = std::string(1200, 'n');
            putFile(folder.path("notes.txt"), notes, 0600);
            ASSERT_EQ(::symlink("notes.txt", folder.path("chain").c_str()), 0);
            const std::string path = folder.path("cache.dat");
            ASSERT_EQ(::symlink(c.target, path.c_str()), 0);
            std::string error;

            EXPECT_TRUE(ReplaceWholeFile(path, "own", &error,
                                         named ? namedOnly(SystemFileCalls()) : SystemFileCalls(),
                                         FileOwner::Program))
                << error;

            struct stat info {};
            ASSERT_EQ(::lstat(path.c_str(), &info), 0);
            // The name now holds a regular file: the link itself has been replaced.
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(fileBytes(path), "own");
            EXPECT_TRUE(holds(folder.path("notes.txt"), notes));
            EXPECT_EQ(modeOf(folder.path("notes.txt")), 0600u);
            // The second link and the folder must still be there, and no temporary file beside
            // them.
            EXPECT_EQ(tree(folder.path()),
                      std::vector<std::string>({"cache.dat", "chain", "notes.txt", "sub"}));
        }
    }
}

// Renames without the code under test, as a user moving things around would.
void move(const std::string& from, const std::string& to) {
    ASSERT_EQ(::rename(from.c_str(), to.c_str()), 0) << std::strerror(errno);
}

// No name below the folder is one of a temporary file.
::testing::AssertionResult noTemporaryBelow(const std::string& folder) {
    // Searches the whole tree, because a kept folder may by now have another name and a file left
    // in it would not be beside the path.
    for (const std::string& name : tree(folder)) {
        // For a name at the top rfind() finds no slash and gives npos; npos + 1 wraps round to 0,
        // so the whole name is taken.
        if (IsTemporaryName(name.substr(name.rfind('/') + 1))) {
            return ::testing::AssertionFailure() << "left behind: " << name;
        }
    }
    return ::testing::AssertionSuccess();
}

// The window replaces its target every second through a folder kept open. Between two
// replacements the user may move things around; each replacement must still land where the
// path leads now, keep the file's mode and leave nothing anywhere.
TEST(ReplaceWholeFile, ThroughAKeptFolderLandsWhereThePathLeadsNow) {
    const struct {
        const char* name;
        std::function<void(const TempFolder&)> change;  // between the two replacements
        const char* written;                            // the file that gets the second bytes
        // Tells whether the old file was found. Where the change took it away with its folder, a
        // new file gets 0644 under the umask of 022; where it can still be reached, its own 0640
        // or the 0600 just given to it carries over.
        mode_t mode;                                    // the mode it then has
    } cases[] = {
        {"nothing changed", [](const TempFolder&) {}, "sigs/sig.txt", 0640},
        {"the folder renamed and made again",
         [](const TempFolder& top) {
             move(top.path("sigs"), top.path("old"));
             ASSERT_EQ(::mkdir(top.path("sigs").c_str(), 0755), 0);
         },
         "sigs/sig.txt", 0644},
        {"the folder removed and made again",
         [](const TempFolder& top) {
             std::filesystem::remove_all(top.path("sigs"));
             ASSERT_EQ(::mkdir(top.path("sigs").c_str(), 0755), 0);
         },
         "sigs/sig.txt", 0644},
        {"the folder now a link to another",
         [](const TempFolder& top) {
             move(top.path("sigs"), top.path("other"));
             ASSERT_EQ(::symlink("other", top.path("sigs").c_str()), 0);
         },
         "other/sig.txt", 0640},
        {"the file now a link",
         [](const TempFolder& top) {
             move(top.path("sigs/sig.txt"), top.path("sigs/real.txt"));
             ASSERT_EQ(::symlink("real.txt", top.path("sigs/sig.txt").c_str()), 0);
         },
         "sigs/real.txt", 0640},
        {"the file's mode changed",
         [](const TempFolder& top) {
             ASSERT_EQ(::chmod(top.path("sigs/sig.txt").c_str(), 0600), 0);
         },
         "sigs/sig.txt", 0600},
    };
    const Umask mask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        ASSERT_TRUE(top.valid());
        ASSERT_EQ(::mkdir(top.path("sigs").c_str(), 0755), 0);
        const std::string path = top.path("sigs/sig.txt");
        putFile(path, "old\n", 0640);
        // One object for both replacements: the first fills it and the second must notice when it
        // no longer fits the path.
        KeptFolder kept;
        std::string error;
        ASSERT_TRUE(
            ReplaceWholeFile(path, "first\n", &error, SystemFileCalls(), FileOwner::User, &kept))
            << error;
        // Checks the state before the change, so that a wrong mode at the end can be put down to
        // the second replacement.
        EXPECT_EQ(modeOf(path), 0640u);
        c.change(top);

        ASSERT_TRUE(
            ReplaceWholeFile(path, "second\n", &error, SystemFileCalls(), FileOwner::User, &kept))
            << error;

        // Read once at the place where the file should really be and once through the path, which
        // may go by a link. Bytes written into the folder that was moved away would fail both.
        EXPECT_EQ(fileBytes(top.path(c.written)), "second\n");
        EXPECT_EQ(fileBytes(path), "second\n");
        EXPECT_EQ(modeOf(top.path(c.written)), c.mode);
        EXPECT_TRUE(noTemporaryBelow(top.path()));
    }
}

// A mode the umask would take bits from is still given to the new file.
TEST(ReplaceWholeFile, ThroughAKeptFolderKeepsAModeTheUmaskWouldCut) {
    // A new file would get 0600 under this umask, so 0664 can only come from setting the old
    // file's mode outright.
    const Umask mask(077);
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.path("sig.txt");
    putFile(path, "old\n", 0664);
    KeptFolder kept;
    std::string error;
    // Twice, because the first replacement starts with an empty kept folder and the second uses
    // one that is already filled.
    for (const char* bytes : {"first\n", "second\n"}) {
        ASSERT_TRUE(
            ReplaceWholeFile(path, bytes, &error, SystemFileCalls(), FileOwner::User, &kept))
            << error;
        EXPECT_EQ(fileBytes(path), bytes);
        EXPECT_EQ(modeOf(path), 0664u);
    }
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"sig.txt"});
}

// The window reads the database's record at each switch from an opening it keeps; what it
// reads must be what the path names at that moment.
TEST(ReadOnlyFile, ARefreshReadsWhatThePathNamesNow) {
    const struct {
        const char* name;
        std::function<void(const TempFolder&)> change;
        const char* read;  // nullptr: the refresh fails, the file is missing
    } cases[] = {
        {"nothing changed", [](const TempFolder&) {}, "first"},
        {"written again in place",
         [](const TempFolder& top) { putFile(top.path("d/qbx.dat"), "first, longer"); },
         "first, longer"},
        {"replaced by a rename",
         [&](const TempFolder& top) {
             // The rename puts another inode at the name. The old opening would still read the old
             // bytes without any error, which is just what the refresh has to prevent.
             putFile(top.path("d/new.dat"), "second");
             move(top.path("d/new.dat"), top.path("d/qbx.dat"));
         },
         "second"},
        {"moved away, another put in its place",
         [](const TempFolder& top) {
             move(top.path("d/qbx.dat"), top.path("d/old.dat"));
             putFile(top.path("d/qbx.dat"), "second");
         },
         "second"},
        {"its folder moved away, another made in its place",
         [](const TempFolder& top) {
             move(top.path("d"), top.path("old"));
             ASSERT_EQ(::mkdir(top.path("d").c_str(), 0755), 0);
             putFile(top.path("d/qbx.dat"), "second");
         },
         "second"},
        {"removed", [](const TempFolder& top) { ::unlink(top.path("d/qbx.dat").c_str()); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        ASSERT_TRUE(top.valid());
        ASSERT_EQ(::mkdir(top.path("d").c_str(), 0755), 0);
        const std::string path = top.path("d/qbx.dat");
        putFile(path, "first");
        ReadOnlyFile file;
        std::string error;
        ASSERT_TRUE(file.open(path, &error)) << error;
        // Counted after open(), so the one file held open is part of the number. A refresh that
        // opens the new file must close the old one to keep it the same.
        const size_t descriptors = openDescriptors();
        c.change(top);

        const bool refreshed = file.refresh(path, &error);

        EXPECT_EQ(refreshed, c.read != nullptr) << error;
        if (c.read) {
            EXPECT_EQ(file.length(), static_cast<long long>(std::strlen(c.read)));
            // Asks for 100 bytes, more than any of the files holds, so the answer is the whole
            // file and stops at its end.
            EXPECT_EQ(file.readAt(0, 100, &error), std::optional<std::string>(c.read)) << error;
            EXPECT_EQ(openDescriptors(), descriptors);
        } else {
            // The kept opening could still read the removed file, but the path leads to nothing
            // now and that is what must be reported.
            EXPECT_TRUE(mentions(error, ENOENT)) << error;
        }
    }
}

TEST(ReplaceWholeFile, ALoopOfLinksOrTooLongAChainIsAFailureThatChangesNothing) {
    const struct {
        const char* name;
        // The link at sig.txt comes on top of this number: 39 makes a chain of 40 links, the most
        // that Linux follows, and 40 makes one of 41. With a loop, 2 stands for three links in
        // all.
        int links;  // sig.txt -> link1 -> ... -> linkN
        bool loop;  // the last link points back to sig.txt, else to real.txt
        bool replaced;
    } cases[] = {
        {"a link to itself", 0, true, false},
        {"a loop of three", 2, true, false},
        {"as many links as the system follows", 39, false, true},
        {"one more than the system follows", 40, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(folder.valid());
        std::string from = "sig.txt";
        for (int n = 1; n <= c.links; ++n) {
            const std::string next = "link" + std::to_string(n);
            ASSERT_EQ(::symlink(next.c_str(), folder.path(from).c_str()), 0);
            // Moves on to the name just pointed to, which becomes the next link. After the loop it
            // is the last name of the chain, or still sig.txt when there are no links between.
            from = next;
        }
        ASSERT_EQ(::symlink(c.loop ? "sig.txt" : "real.txt", folder.path(from).c_str()), 0);
        if (!c.loop) {
            putFile(folder.path("real.txt"), "old\r\n");
        }
        // Taken after the set-up: neither a success nor a failure may add or remove a name, since
        // even the successful case replaces a file that is already there.
        const std::vector<std::string> before = entries(folder.path());
        std::string error;

        EXPECT_EQ(ReplaceWholeFile(folder.path("sig.txt"), "new\r\n", &error), c.replaced) << error;

        EXPECT_EQ(entries(folder.path()), before);
        // The same number of links as the system follows when it opens the file.
        EXPECT_EQ(FileExists(folder.path("sig.txt")), c.replaced);
        struct stat info {};
        // Whatever the result, the first link must still be a link and not have been replaced by a
        // file.
        ASSERT_EQ(::lstat(folder.path("sig.txt").c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        if (!c.replaced) {
            EXPECT_TRUE(mentions(error, ELOOP)) << error;
        }
        if (!c.loop) {
            EXPECT_EQ(fileBytes(folder.path("real.txt")), c.replaced ? "new\r\n" : "old\r\n");
        }
    }
}

TEST(ReplaceWholeFile, FollowsAChainOfLinksAndCreatesTheTargetOfADanglingOne) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    // sig.txt leads to middle and middle to real.txt, which does not exist yet. The new file must
    // be made at the end of the chain and both links must stay.
    ASSERT_EQ(::symlink("middle", folder.path("sig.txt").c_str()), 0);
    ASSERT_EQ(::symlink("real.txt", folder.path("middle").c_str()), 0);
    std::string error;

    ASSERT_TRUE(ReplaceWholeFile(folder.path("sig.txt"), "created\r\n", &error)) << error;

    EXPECT_EQ(fileBytes(folder.path("real.txt")), "created\r\n");
    struct stat info {};
    ASSERT_EQ(::lstat(folder.path("middle").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"middle", "real.txt", "sig.txt"}));
}

TEST(ReplaceWholeFile, FailsWithAReasonWhenTheFolderIsMissing) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    std::string error;
    EXPECT_FALSE(ReplaceWholeFile(folder.path("missing/sig.txt"), "x", &error));
    EXPECT_TRUE(mentions(error, ENOENT)) << error;
    error.clear();
    EXPECT_FALSE(ReplaceWholeFile("", "x", &error));
    // Only that there is a reason: the test does not fix which error an empty path gives.
    EXPECT_FALSE(error.empty());
}

// A full disk, for real. The checks run in a child process (a mount namespace can only be
// entered by a process with one thread, and a file size limit must not reach the other
// tests) that reports what went wrong through a pipe and its exit status.
constexpr int kCannotSetUp = 77;

// Collects text where the other tests use gtest's macros: these checks run in a forked child,
// whose results the parent's gtest never sees. It goes on after a failure, so that one run reports
// everything.
void check(bool ok, const std::string& what, std::string& failures) {
    if (!ok) {
        failures += what + "\n";
    }
}

std::string checkWritesBeyondTheFreeSpace(const std::string& folder) {
    std::string failures;
    const std::string path = folder + "/sig.txt";
    const std::string oldBytes = "old signature\r\n";
    std::string error;
    // Also makes sure that the small file system can be written to at all; without an old file the
    // checks below would mean nothing.
    if (!WriteFileAt(path, 0, oldBytes, true, &error)) {
        return "cannot write the old file: " + error + "\n";
    }
    // The two set-ups fail differently: a full file system gives ENOSPC, a file size limit gives
    // EFBIG.
    const auto tooFull = [](const std::string& reason) {
        return mentions(reason, ENOSPC) || mentions(reason, EFBIG);
    };

    error.clear();
    // 256 KiB against the 64 KiB that either set-up allows, so the write must break off part way.
    check(!ReplaceWholeFile(path, newContent(256 * 1024), &error),
          "replacing with more than fits succeeded", failures);
    check(tooFull(error), "reason for the failed replacement: \"" + error + "\"", failures);
    check(fileBytes(path) == oldBytes, "the old file changed", failures);
    check(entries(folder) == std::vector<std::string>{"sig.txt"},
          "a temporary file was left behind", failures);

    // All the room the failed attempt took must be free again.
    const std::string fits = newContent(40 * 1024);
    error.clear();
    // On the small file system 40 KiB fit beside the old file only if the failed attempt has given
    // back what it took. Under a size limit, which counts each file on its own, this shows only
    // that writing still works.
    check(ReplaceWholeFile(path, fits, &error),
          "replacing with what fits after a failure: \"" + error + "\"", failures);
    check(fileBytes(path) == fits, "the file does not hold what fits", failures);

    error.clear();
    // A write in place has no old file to fall back on, so only the failure and its reason are
    // checked.
    check(!WriteFileAt(folder + "/log.dat", 0, newContent(256 * 1024), true, &error),
          "writing in place beyond the free space succeeded", failures);
    check(tooFull(error), "reason for the failed write in place: \"" + error + "\"", failures);
    return failures;
}

// Runs the setup and the checks in a child; kCannotSetUp when the setup is not possible.
int inChild(bool (*setUp)(const std::string&), const std::string& folder, std::string& failures) {
    // The child sends its failures through this pipe, since it cannot change the parent's string.
    // The exit status says the rest: 0 for none, 1 for some and kCannotSetUp when the checks never
    // ran; -1 is the parent's own sign that the child gave no status.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        failures = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        failures = std::string("fork: ") + std::strerror(errno);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return -1;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The child leaves by _exit() on each path. A normal return would carry on with the
        // parent's tests in a second process and let its destructors remove the parent's folder.
        if (!setUp(folder)) {
            ::_exit(kCannotSetUp);
        }
        const std::string found = checkWritesBeyondTheFreeSpace(folder);
        size_t done = 0;
        // A pipe can take less than it is offered, so the rest is sent in further turns. If
        // sending breaks off, the exit status of 1 still tells that something failed.
        while (done < found.size()) {
            const ssize_t written = ::write(pipeEnds[1], found.data() + done, found.size() - done);
            if (written <= 0) {
                break;
            }
            done += static_cast<size_t>(written);
        }
        ::_exit(found.empty() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    char piece[1024];
    ssize_t got;
    // Reads to the end before waiting for the child: a child with more to say than the pipe holds
    // would block in its write while the parent waited for it. The end comes only because the
    // parent has closed its own writing end above.
    while ((got = ::read(pipeEnds[0], piece, sizeof piece)) != 0) {
        if (got > 0) {
            failures.append(piece, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    pid_t waited;
    do {
        // A signal may interrupt the wait, which then has to be made again, or the child would
        // stay behind as a zombie.
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        failures += std::string("waitpid: ") + std::strerror(errno);
        return -1;
    }
    // A child killed by a signal has no exit status, so this must be asked before WEXITSTATUS is
    // used.
    if (WIFSIGNALED(status)) {
        failures += "the child died of signal " + std::to_string(WTERMSIG(status));
        return -1;
    }
    return WEXITSTATUS(status);
}

// A 64 KiB file system of its own, seen only by this process.
bool mountTinyFileSystem(const std::string& folder) {
    // Needs rights that many systems do not give, and false then leads to the other set-up. Making
    // all mounts private keeps the new one from spreading to the parent's namespace; it goes away
    // when the child ends, so nothing has to be unmounted.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("none", folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
}

// Where no file system can be mounted, a file size limit fails writes much the same way.
bool limitFileSize(const std::string&) {
    // By default SIGXFSZ ends the process as soon as a write goes beyond the limit. With the
    // signal ignored, the write fails with EFBIG instead.
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
        return false;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return false;
    }
    // Only the soft limit is lowered, which a process may do without special rights.
    limit.rlim_cur = 64 * 1024;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

TEST(FullDisk, FailedWritesReportItAndLeaveTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    std::string failures;
    const char* setUp = "a 64 KiB file system";
    int status = inChild(mountTinyFileSystem, folder.path(), failures);
    if (status == kCannotSetUp) {
        setUp = "a 64 KiB file size limit";
        failures.clear();
        // A second child with the other set-up; the first one has ended and left no limit or mount
        // behind. The failures are cleared first, so that the report belongs to this run alone.
        status = inChild(limitFileSize, folder.path(), failures);
    }
    if (status == kCannotSetUp) {
        // Skipped rather than passed: without either set-up nothing was checked.
        GTEST_SKIP() << "neither a small file system nor a file size limit can be set up here";
    }
    EXPECT_EQ(status, 0) << "on " << setUp << ":\n" << failures;
}

class WriteFileAtTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so the tests of this fixture
    // need not check the folder again.
    void SetUp() override { ASSERT_TRUE(folder.valid()); }

    TempFolder folder;
    std::string error;
};

TEST_F(WriteFileAtTest, WritesInPlaceWithoutCuttingTheFileShort) {
    const struct {
        const char* name;
        long long offset;
        std::string bytes;
        bool mayCreate;
        std::string result;
    } cases[] = {
        {"in the middle", 2, "XY", false, "abXYef"},
        {"at the start", 0, "Z", false, "Zbcdef"},
        {"at the end", 6, "gh", false, "abcdefgh"},
        {"over the end", 5, "FGH", false, "abcdeFGH"},
        {"past the end", 8, "Z", false, std::string("abcdef\0\0Z", 9)},
        {"nothing", 3, "", false, "abcdef"},
        {"may create, but exists", 1, "B", true, "aBcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path("records.dat");
        // Put back before each case, so that every result starts from the same six bytes and the
        // same mode.
        putFile(path, "abcdef", 0640);
        ASSERT_TRUE(WriteFileAt(path, c.offset, c.bytes, c.mayCreate, &error)) << error;
        EXPECT_EQ(fileBytes(path), c.result);
        EXPECT_EQ(modeOf(path), 0640u);
    }
}

TEST_F(WriteFileAtTest, CreatesAMissingFileOnlyWhenAllowed) {
    const std::string path = folder.path("records.dat");
    EXPECT_FALSE(WriteFileAt(path, 0, "abc", false, &error));
    EXPECT_TRUE(mentions(error, ENOENT)) << error;
    // The refused call must not have made an empty file on the way.
    EXPECT_FALSE(FileExists(path));
    EXPECT_TRUE(entries(folder.path()).empty());

    ASSERT_TRUE(WriteFileAt(path, 3, "def", true, &error)) << error;
    // A new file written from offset 3 starts with three NULs, just as a gap past the end of an
    // old one does.
    EXPECT_EQ(fileBytes(path), std::string("\0\0\0def", 6));
}

TEST_F(WriteFileAtTest, FailsWithAReasonForAFolderAnEmptyNameOrABadOffset) {
    EXPECT_FALSE(WriteFileAt(folder.path(), 0, "abc", true, &error));
    EXPECT_TRUE(mentions(error, EISDIR)) << error;
    error.clear();
    EXPECT_FALSE(WriteFileAt("", 0, "abc", true, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    const std::string path = folder.path("records.dat");
    putFile(path, "abcdef");
    // A negative offset has no place in the file, and the bytes must be the same afterwards.
    EXPECT_FALSE(WriteFileAt(path, -1, "abc", false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileBytes(path), "abcdef");
}

ssize_t writeAtFails(int, const void*, size_t, off_t) {
    errno = EIO;
    return -1;
}

int truncateFails(int, off_t) {
    errno = EFBIG;
    return -1;
}

// Every step of a write in place can fail, and each failure is the write's, for one
// record as for many writes with one flush.
TEST_F(WriteFileAtTest, AWriteFlushTruncateOrCloseThatFailsIsAFailure) {
    // Each set has one fault of its own. The fifth stays as the system's and shows that the same
    // steps succeed when nothing fails.
    FileCalls calls[5];
    for (FileCalls& c : calls) {
        c = SystemFileCalls();
    }
    calls[0].writeAt = writeAtFails;
    calls[1].flush = flushFails;
    calls[2].close = closeFails;
    calls[3].truncate = truncateFails;
    const struct {
        const char* name;
        // A reference, so the array above has to outlive the table.
        const FileCalls& calls;
        int reason;
    } cases[] = {
        {"write", calls[0], EIO},      {"flush", calls[1], EIO}, {"close", calls[2], EIO},
        {"truncate", calls[3], EFBIG}, {"nothing", calls[4], 0},
    };
    const std::string path = folder.path("records.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(path, "abcdef");
        const size_t descriptors = openDescriptors();
        error.clear();
        // Only the truncate row carries EFBIG, so the reason also picks the call to make:
        // WriteFileAt() has no step that truncates.
        const bool truncates = c.reason == EFBIG;
        const bool written = truncates ? TruncateFile(path, 2, &error, c.calls)
                                       : WriteFileAt(path, 2, "XY", false, &error, c.calls);
        EXPECT_EQ(written, c.reason == 0);
        EXPECT_TRUE(c.reason == 0 ? error.empty() : mentions(error, c.reason)) << error;
        EXPECT_EQ(openDescriptors(), descriptors);

        WritableFile file(c.calls);
        ASSERT_TRUE(file.open(path, &error)) << error;
        error.clear();
        // The chain stops at the first step that fails, so the error is that step's own. A failing
        // flush or close only shows in finish(), after the write and the truncate have gone
        // through.
        const bool done =
            file.writeAt(0, "Z", &error) && file.truncate(4, &error) && file.finish(&error);
        EXPECT_EQ(done, c.reason == 0);
        EXPECT_TRUE(c.reason == 0 ? error.empty() : mentions(error, c.reason)) << error;
        // Where the write or the truncate failed, the chain above never came to finish(), and the
        // file would still be open. After a full run this is a second call, which must do no harm.
        file.finish(nullptr);
        EXPECT_EQ(openDescriptors(), descriptors);
    }
    // The last row runs without a fault: XY at 2 turns abcdef into abXYef, Z at 0 makes it ZbXYef
    // and the cut to 4 bytes leaves ZbXY.
    EXPECT_EQ(fileBytes(path), "ZbXY");
}

TEST(ReadFileAt, ReadsUpToTheEndAndNoFurther) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.path("records.dat");
    putFile(path, "abcdef");
    // Being at or past the end is no error: ten bytes from offset 4 give the two that are left,
    // and offset 100 gives an empty string, not a missing value.
    const struct {
        long long offset;
        size_t size;
        std::string bytes;
    } cases[] = {
        {0, 6, "abcdef"}, {1, 3, "bcd"}, {4, 10, "ef"}, {5, 1, "f"},
        {6, 4, ""},       {100, 4, ""},  {2, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        std::string error;
        const std::optional<std::string> bytes = ReadFileAt(path, c.offset, c.size, &error);
        ASSERT_TRUE(bytes.has_value()) << error;
        EXPECT_EQ(*bytes, c.bytes);
    }
}

TEST(ReadFiles, GiveNothingAndAReasonForAMissingFileOrAFolder) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    // All three ways to read must agree on each path. A folder is the odd one out, since the
    // system lets it be opened for reading and only a later step can turn it down.
    const struct {
        const char* name;
        std::string path;
        int reason;
    } cases[] = {
        {"missing file", folder.path("missing.txt"), ENOENT},
        {"missing folder", folder.path("missing/sig.txt"), ENOENT},
        {"folder", folder.path(), EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(ReadWholeFile(c.path, &error), std::nullopt);
        EXPECT_TRUE(mentions(error, c.reason)) << error;
        error.clear();
        EXPECT_EQ(FileLength(c.path, &error), std::nullopt);
        EXPECT_TRUE(mentions(error, c.reason)) << error;
        error.clear();
        EXPECT_EQ(ReadFileAt(c.path, 0, 4, &error), std::nullopt);
        EXPECT_TRUE(mentions(error, c.reason)) << error;
        EXPECT_FALSE(FileExists(c.path));
    }
    std::string error;
    EXPECT_EQ(ReadWholeFile("", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    // Without a place for the reason the answer is the same.
    EXPECT_EQ(ReadWholeFile(folder.path("missing.txt"), nullptr), std::nullopt);
}

// In a child that a hang ends: its own alarm kills it, and the test fails.
bool endsWithinTenSeconds() {
    ::alarm(10);
    // The set-up worked, so the checks may run. The alarm keeps running in the child; its signal
    // ends the process unless the checks are done first.
    return true;
}

// A pipe would hold a reader until something writes to it, a device could give bytes
// without end: every opening finds out what is there without waiting, and refuses all but
// a file, for reading as for writing in place.
TEST(ReadFiles, APipeADeviceOrASocketIsRefusedWithoutWaiting) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    ASSERT_EQ(::mkfifo(folder.path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", folder.path("link to pipe").c_str()), 0);
    // A link to a device stands in for the device itself, which only root could make here.
    ASSERT_EQ(::symlink("/dev/zero", folder.path("device").c_str()), 0);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.path("socket");
    // sun_path is a small array of fixed size, and a long TMPDIR could exceed it. The size must
    // leave room for the NUL that strcpy() adds.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what puts the socket's name into the folder. Nothing has to listen on it, as only
    // the kind of file at the path matters.
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"pipe", "Is a named pipe, not a file"},
        {"link to pipe", "Is a named pipe, not a file"},
        {"device", "Is a device, not a file"},
        {"socket", "Is a socket, not a file"},
    };
    // In a child, so that an opening which waits for the other end of the pipe ends by the alarm
    // and fails this test instead of stopping the whole run.
    const testing::ChildOutcome outcome = testing::RunInChild(endsWithinTenSeconds, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string path = folder.path(c.name);
            std::string error;
            EXPECT_EQ(ReadWholeFile(path, &error), std::nullopt);
            EXPECT_EQ(error, c.reason);
            error.clear();
            EXPECT_EQ(FileLength(path, &error), std::nullopt);
            EXPECT_EQ(error, c.reason);
            error.clear();
            EXPECT_EQ(ReadFileAt(path, 0, 4, &error), std::nullopt);
            EXPECT_EQ(error, c.reason);
            error.clear();
            // Opening for writing is where a pipe without a reader would block too, so the writing
            // calls must give the same reason as the reading ones.
            EXPECT_FALSE(WriteFileAt(path, 0, "x", false, &error));
            EXPECT_EQ(error, c.reason);
            error.clear();
            WritableFile writable;
            EXPECT_FALSE(writable.open(path, &error));
            EXPECT_EQ(error, c.reason);
            EXPECT_FALSE(FileExists(path));
            // Something is there: no file is made in its place.
            EXPECT_FALSE(NothingAt(path));
        }
    });
    ::close(socketFd);
    EXPECT_EQ(outcome, testing::ChildOutcome::Passed);
}

TEST(ReadFiles, NothingIsAtAPathOnlyWhereNoNameLeadsToAnything) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    putFile(folder.path("file"), "x");
    ASSERT_EQ(::symlink("missing", folder.path("dangling").c_str()), 0);
    EXPECT_TRUE(NothingAt(folder.path("missing")));
    EXPECT_TRUE(NothingAt(folder.path("missing/below")));
    // A file in the middle of the path means that nothing can be below it, which counts the same
    // as a missing folder.
    EXPECT_TRUE(NothingAt(folder.path("file/below")));
    // The link is there but leads to nothing, and what counts is where the path leads.
    EXPECT_TRUE(NothingAt(folder.path("dangling")));
    EXPECT_FALSE(NothingAt(folder.path("file")));
    EXPECT_FALSE(NothingAt(folder.path()));
    // An empty path names no place at all, so it must not be taken for one where nothing is.
    EXPECT_FALSE(NothingAt(""));
}

TEST(ReadFiles, ReadAWholeFileLargerThanOneReadAndItsLength) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.path("big.dat");
    // 200000 bytes, in a pattern that shows pieces lost or put together in the wrong order.
    const std::string bytes = newContent(200000);
    putFile(path, bytes);
    std::string error;
    const std::optional<std::string> read = ReadWholeFile(path, &error);
    ASSERT_TRUE(read.has_value()) << error;
    // Compared inside EXPECT_TRUE, so that a failure prints the two lengths and not both contents.
    EXPECT_TRUE(*read == bytes) << read->size() << " bytes read of " << bytes.size();
    EXPECT_EQ(FileLength(path, &error), 200000) << error;
    putFile(path, "");
    // An empty file gives an empty string, which is a value; only a failed read gives nullopt.
    EXPECT_EQ(ReadWholeFile(path, &error), "") << error;
    EXPECT_EQ(FileLength(path, &error), 0) << error;
}

TEST(FileExists, IsTrueOnlyForARegularFileThroughAnyLink) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    putFile(folder.path("real.txt"), "x");
    ASSERT_EQ(::symlink("real.txt", folder.path("link").c_str()), 0);
    ASSERT_EQ(::symlink("missing.txt", folder.path("dangling").c_str()), 0);
    EXPECT_TRUE(FileExists(folder.path("real.txt")));
    EXPECT_TRUE(FileExists(folder.path("link")));
    // A link counts as what it leads to: the one to real.txt is a file, this one is not, although
    // its name is in the folder.
    EXPECT_FALSE(FileExists(folder.path("dangling")));
    EXPECT_FALSE(FileExists(folder.path("missing.txt")));
    EXPECT_FALSE(FileExists(folder.path()));
    EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace qbx
