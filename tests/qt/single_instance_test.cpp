// One window per data folder.

#include "qt/single_instance.h"

#include <gtest/gtest.h>

#include <QSysInfo>

#include "support/temporary_folder.h"

namespace qbx::qt {
namespace {

TEST(SingleInstance, ASecondLockOfTheSameFolderIsRefusedUntilTheFirstGoes) {
    const testing::TemporaryFolder folder;
    std::unique_ptr<QLockFile> first = LockDataFolder(folder.folder());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LockDataFolder(folder.folder()), nullptr);
    first.reset();
    EXPECT_NE(LockDataFolder(folder.folder()), nullptr);
}

TEST(SingleInstance, TheLockOfAProcessThatHasDiedIsTakenOver) {
    const testing::TemporaryFolder folder;
    // A lock file as a process that no longer runs left it: its number, name and host.
    folder.writeFile("quillbox.lock",
                     "2147483646\nquillbox\n" + QSysInfo::machineHostName().toStdString() + "\n");
    EXPECT_NE(LockDataFolder(folder.folder()), nullptr);
}

}  // namespace
}  // namespace qbx::qt
