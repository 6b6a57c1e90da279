/*
 * Runs a check in a forked child, whose limits, mounts and user can be changed without touching
 * the test process, and turns its exit status into an outcome. The other functions each make one
 * such restriction and report whether it took hold, which lets them serve as the setup step.
 */
#include "support/child_process.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace qbx::testing {

namespace {

constexpr int kNotSetUp = 2;

}  // namespace

ChildOutcome RunInChild(const std::function<bool()>& setUp, const std::function<void()>& check) {
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return ChildOutcome::NotSetUp;
    }
    if (child == 0) {
        if (!setUp()) {
            ::_exit(kNotSetUp);
        }
        check();
        // Needed because _exit does not flush stdio buffers, and the failure messages would be
        // lost.
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // A child ended by a signal has no exit status and counts as failed.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return ChildOutcome::Failed;
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            return ChildOutcome::Passed;
        case kNotSetUp:
            return ChildOutcome::NotSetUp;
        default:
            return ChildOutcome::Failed;
    }
}

bool LimitFileSizes(unsigned long bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool MountReadOnly(const std::string& folder) {
    // Propagation is made private first, so the bind mount stays inside this namespace. The folder
    // is then bound onto itself, because only a mount point can be remounted read-only.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return false;
    }
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
           0;
}

bool HonourFilePermissions() {
    if (::geteuid() != 0) {
        return true;
    }
    constexpr uid_t kNobody = 65534;
    // The order matters: once the user is no longer root, the groups cannot be changed.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace qbx::testing
