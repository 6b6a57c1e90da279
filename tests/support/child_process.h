#pragma once

// Checks that need the process itself changed (a limit on file sizes, a folder mounted
// read-only) run in a forked child, so that the test process stays as it was.

#include <functional>
#include <string>

namespace qbx::testing {

enum class ChildOutcome {
    Passed,
    Failed,    // the child's own failures are printed above
    NotSetUp,  // the restriction could not be made here
};

// Runs check in a child process after setUp has restricted it; setUp returns false when
// it cannot.
ChildOutcome RunInChild(const std::function<bool()>& setUp, const std::function<void()>& check);

// In the child: every file may grow to this many bytes at most, and writing past it
// fails (EFBIG) instead of ending the process.
bool LimitFileSizes(unsigned long bytes);

// In the child: the folder, seen through a private mount namespace, is read-only, which
// stops root as well.
bool MountReadOnly(const std::string& folder);

// In the child: file permissions hold, for root as well (root becomes the user nobody).
bool HonourFilePermissions();

}  // namespace qbx::testing
