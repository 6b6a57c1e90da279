// One window per data folder, and what a start says when it cannot have the folder.

#include "qt/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/fake_services.h"
#include "support/temporary_folder.h"

namespace qbx::qt {
namespace {

using testing::FakeMessageBoxes;
using testing::FakeWindowSystem;

class ClaimingTheDataFolder : public ::testing::Test {
protected:
    bool claim(AdvisoryLock& lock, const std::string& dataFolder) {
        return ClaimDataFolder(dataFolder, lock, messages, windows);
    }

    testing::TemporaryFolder folder;
    FakeMessageBoxes messages;
    FakeWindowSystem windows;
};

TEST_F(ClaimingTheDataFolder, AStaleAdvisoryLockDoesNotKeepTheUserOut) {
    folder.writeFile("quillbox.lock", "");
    AdvisoryLock lock;
    EXPECT_TRUE(claim(lock, folder.folder()));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(windows.actions.empty());
}

TEST_F(ClaimingTheDataFolder, ASecondStartRaisesTheFirstWindowOrSaysItCannotBeFound) {
    AdvisoryLock first;
    ASSERT_TRUE(claim(first, folder.folder()));

    windows.titles = {{3, "Agent - News"}, {7, "Quillbox 3.0"}};
    AdvisoryLock second;
    EXPECT_FALSE(claim(second, folder.folder()));
    EXPECT_EQ(windows.actions, std::vector<std::string>{"bringToTop 7"});
    EXPECT_TRUE(messages.shown.empty());

    windows.titles.erase(7);
    windows.actions.clear();
    AdvisoryLock third;
    EXPECT_FALSE(claim(third, folder.folder()));
    EXPECT_TRUE(windows.actions.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Quillbox");
    EXPECT_EQ(messages.shown[0].text, "Quillbox is already running on the data folder " +
                                          folder.folder() + ", but its window could not be found.");
}

TEST_F(ClaimingTheDataFolder, AFolderThatCouldNotBeMadeOrALockThatCannotBeWrittenIsSaid) {
    // The folder's parent is a file: no folder can be made there.
    folder.writeFile("file", "x");
    AdvisoryLock lock;
    EXPECT_TRUE(claim(lock, folder.path("file/quillbox")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The data folder " + folder.path("file/quillbox") +
                                          " could not be made: Not a directory; no signature "
                                          "can be kept there.");

    // A folder in the lock file's place.
    messages.shown.clear();
    ASSERT_TRUE(testing::MakeFolders(folder.path("quillbox.lock")));
    AdvisoryLock blocked;
    EXPECT_TRUE(claim(blocked, folder.folder()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The lock file " + folder.path("quillbox.lock") +
                  " could not be written: Is a directory; a second Quillbox on this data folder "
                  "would not be stopped.");

    // A pipe in the lock file's place, found without waiting on it.
    messages.shown.clear();
    testing::TemporaryFolder piped;
    ASSERT_EQ(::mkfifo(piped.path("quillbox.lock").c_str(), 0600), 0);
    AdvisoryLock beside;
    EXPECT_TRUE(claim(beside, piped.folder()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The lock file " + piped.path("quillbox.lock") +
                  " could not be written: Is a named pipe, not a file; a second Quillbox on this "
                  "data folder would not be stopped.");
}

// The lock file is the program's own: a link in its place is replaced by a file that the
// window locks, and whatever the link pointed to keeps its bytes.
TEST_F(ClaimingTheDataFolder, ALinkInTheLockFilesPlaceIsReplacedAndWhatItPointsToIsLeft) {
    const std::string notes(1200, 'n');
    const struct {
        const char* situation;
        const char* target;
    } cases[] = {
        {"a file", "notes.txt"},
        {"a missing file", "missing.txt"},
        {"a link to itself", "quillbox.lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        testing::TemporaryFolder data;
        data.writeFile("notes.txt", notes);
        ASSERT_EQ(::symlink(c.target, data.path("quillbox.lock").c_str()), 0);

        AdvisoryLock lock;
        EXPECT_TRUE(claim(lock, data.folder()));
        EXPECT_TRUE(messages.shown.empty());

        EXPECT_EQ(data.readFile("notes.txt"), notes);
        EXPECT_FALSE(data.exists("missing.txt"));
        struct stat info {};
        ASSERT_EQ(::lstat(data.path("quillbox.lock").c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(data.readFile("quillbox.lock"), std::to_string(::getpid()) + "\n");
        // The file that replaced the link is the one locked.
        AdvisoryLock second;
        windows.titles = {{7, "Quillbox 3.0"}};
        EXPECT_FALSE(claim(second, data.folder()));
        windows.actions.clear();
    }
}

}  // namespace
}  // namespace qbx::qt
