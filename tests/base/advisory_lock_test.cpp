// The lock that keeps a second window off a data folder.

#include "base/advisory_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace qbx {
namespace {

// As the window takes its lock: alone, at once, with its process number for people.
AdvisoryLock::FileLock windowLock() {
    AdvisoryLock::FileLock how;
    // The number is for people who look into the file. The tests below show that what a file
    // already holds never decides who has the lock.
    how.writeProcessNumber = true;
    return how;
}

// Another process that takes the lock and holds it until it is ended.
class OtherHolder {
public:
    // Forks a child that tries the lock and sends one byte back through the pipe. The read in the
    // parent waits for that byte, so once the constructor returns the lock is either held or known
    // to have failed.
    explicit OtherHolder(const std::string& path) {
        int ready[2];
        // pid_ stays -1 and held_ false, so a test sees the failure through held() and end() has
        // nothing to kill.
        if (::pipe(ready) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            // The child never leaves the loop below, so this object is never destroyed and only
            // the end of the process gives the lock up.
            AdvisoryLock lock;
            const char state =
                lock.lockFile(path, windowLock(), nullptr) == AdvisoryLock::State::Held ? 'H' : 'F';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &state, 1);
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char state = 0;
        // The parent has closed its own writing end by now. If the child dies before it reports,
        // the read meets the end of the pipe and held_ is false, where it would otherwise wait for
        // ever.
        held_ = pid_ > 0 && ::read(ready[0], &state, 1) == 1 && state == 'H';
        ::close(ready[0]);
    }
    // A test that stops at a failed ASSERT still ends its child this way.
    ~OtherHolder() { end(); }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    bool held() const { return held_; }
    // Ends it as a crash would: nothing of its own runs.
    void end() {
        // The guard lets end() run twice, by hand and then from the destructor. It also matters
        // because kill() with -1 would signal every process this user may signal. The waitpid()
        // makes sure the child is gone, and its lock with it, before end() returns.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST(LockFile, AFileLeftBehindInAnyStateIsTakenAndGetsThisProcessNumber) {
    const struct {
        const char* name;
        std::string bytes;
    } leftovers[] = {
        {"empty", ""},
        {"all NUL", std::string(64, '\0')},
        {"damaged", "\xFF\xFEnot a number\n\n"},
        {"a process that has ended, this host", "2147483646\nquillbox\nlocalhost\n"},
        {"another host", "1\nquillbox\nsome-other-host.example\n"},
        {"this very process", std::to_string(::getpid()) + "\n"},
    };
    // Each leftover is a file that nobody has locked, so its bytes alone must not keep the lock
    // from being taken.
    for (const auto& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        const testing::TemporaryFolder folder;
        folder.writeFile("quillbox.lock", leftover.bytes);
        AdvisoryLock lock;
        std::string error;
        EXPECT_EQ(lock.lockFile(folder.path("quillbox.lock"), windowLock(), &error),
                  AdvisoryLock::State::Held)
            << error;
        // The whole content is compared, so a longer leftover, such as the 64 NULs, must be cut
        // off and not just written over at its start.
        EXPECT_EQ(folder.readFile("quillbox.lock"), std::to_string(::getpid()) + "\n");
    }
}

TEST(LockFile, IsRefusedWhileAnotherHoldsItAndFreeOnceItHasEnded) {
    const testing::TemporaryFolder folder;
    const std::string path = folder.path("quillbox.lock");
    {
        // Within one process as well: a second opening does not share the first one's lock.
        AdvisoryLock first;
        ASSERT_EQ(first.lockFile(path, windowLock(), nullptr), AdvisoryLock::State::Held);
        // Both locks go at the end of this block. The child below could not take the lock while
        // the first was still held.
        AdvisoryLock second;
        EXPECT_EQ(second.lockFile(path, windowLock(), nullptr), AdvisoryLock::State::HeldElsewhere);
    }
    OtherHolder other(path);
    ASSERT_TRUE(other.held());
    AdvisoryLock mine;
    EXPECT_EQ(mine.lockFile(path, windowLock(), nullptr), AdvisoryLock::State::HeldElsewhere);
    other.end();
    // The same object that was refused before is used again. This can succeed at once because
    // end() has waited for the child.
    EXPECT_EQ(mine.lockFile(path, windowLock(), nullptr), AdvisoryLock::State::Held);
}

TEST(LockFile, AFileThatCannotBeWrittenIsAFailureWithItsReason) {
    const testing::TemporaryFolder folder;
    AdvisoryLock lock;
    std::string error;
    EXPECT_EQ(lock.lockFile(folder.path("missing/quillbox.lock"), windowLock(), &error),
              AdvisoryLock::State::Failed);
    // The reason is the system's own text and nothing else.
    EXPECT_EQ(error, "No such file or directory");

    // Without write permission no new name can be made in the folder. The mode is put back after
    // the child has run, so that the folder can be cleared away.
    ASSERT_EQ(::chmod(folder.folder().c_str(), 0500), 0);
    // Root is not bound by file modes, so the check runs in a child with a setup of its own. The
    // child's failed checks reach this test only as the outcome compared below.
    const testing::ChildOutcome readOnly = testing::RunInChild(testing::HonourFilePermissions, [&] {
        AdvisoryLock locked;
        std::string reason;
        EXPECT_EQ(locked.lockFile(folder.path("quillbox.lock"), windowLock(), &reason),
                  AdvisoryLock::State::Failed);
        EXPECT_EQ(reason, "Permission denied");
    });
    ::chmod(folder.folder().c_str(), 0700);
    EXPECT_EQ(readOnly, testing::ChildOutcome::Passed);
}

}  // namespace
}  // namespace qbx
