/*
 * Answers folder questions from the test's own list when it gives one and from the real disk
 * otherwise, where makeFolder creates folders in either case.
 */
#include "support/fake_services.h"

#include <unistd.h>

#include <algorithm>

#include "support/temporary_folder.h"

namespace qbx::testing {

bool FakeEnvironment::isWritableFolder(const std::string& path) {
    if (!writableFolders.empty()) {
        return std::find(writableFolders.begin(), writableFolders.end(), path) !=
               writableFolders.end();
    }
    return ::access(path.c_str(), W_OK) == 0;
}

bool FakeEnvironment::makeFolder(const std::string& path) {
    return MakeFolders(path);
}

}  // namespace qbx::testing
