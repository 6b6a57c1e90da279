// What quillbox reads and keeps besides the user's files, run as a separate process on a
// data folder of its own: the program's own files (the rotation's cycles, the title
// cache) are never written through a link and never read beyond what the program writes;
// no file, the user's or its own, is ever waited on; and the title cache follows every
// change of the database. Each run has a deadline, so that a read that waits fails the
// test instead of holding it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "base/file_identity.h"
#include "base/text.h"
#include "program_run.h"
#include "support/eventually.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::FolderContents;
using testing::ProgramRun;
using testing::Record;
using testing::TestApp;

const std::vector<formats::SigRecord> kRecords = {
    Record("First", "one\r\n"),
    Record("Second", "two\r\n"),
    Record("Third", "three\r\n"),
};

// Longer than any run here takes on a loaded machine, far shorter than a hang.
constexpr std::chrono::seconds kDeadline{10};

ProgramRun run(const TestApp& t, const std::vector<std::string>& options) {
    return testing::RunQuillbox(t.folder(), options, "quillbox", kDeadline);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Waits until the database changed long enough ago for the title cache to be kept for it.
void settle(const std::string& path) {
    ASSERT_TRUE(testing::Eventually([&path] {
        const std::optional<FileIdentity> identity = IdentifyFile(path);
        return identity && !ChangedJustNow(*identity);
    })) << path;
}

void makePipe(const TestApp& t, const std::string& name) {
    ASSERT_EQ(::mkfifo(t.path(name).c_str(), 0600), 0) << name;
}

// Paths in the expected messages name the data folder as "<folder>".
std::string inFolder(const std::string& text, const std::string& folder) {
    const size_t mark = text.find("<folder>");
    return mark == std::string::npos ? text : text.substr(0, mark) + folder + text.substr(mark + 8);
}

// Where each of the program's own files goes, and a run that writes it.
const struct OwnFile {
    const char* name;
    const char* firstLine;
    std::vector<std::string> config;
    std::vector<std::vector<std::string>> runs;
} kOwnFiles[] = {
    {"cycle.dat",
     "quillbox cycle 1\n",
     {"DrawWithoutRepeats=True"},
     {{"--print"}, {"--next", "--quiet"}}},
    {"cache.dat",
     "quillbox cache 1\n",
     {},
     {{"--list"}, {"--print", "--match=S*"}, {"--fit", "--print"}}},
};

TEST(OwnFiles, ALinkInTheirPlaceIsReplacedAndWhatItPointsToKeepsItsBytes) {
    std::string notes;
    for (int i = 0; i < 1200; ++i) {
        notes += static_cast<char>(i % 94 + 33);
    }
    for (const OwnFile& own : kOwnFiles) {
        for (const std::vector<std::string>& options : own.runs) {
            SCOPED_TRACE(std::string(own.name) + ", " + options.front());
            TestApp t;
            t.writeConfig(own.config);
            t.writeDatabase(kRecords);
            t.writeFile("notes.txt", notes);
            ASSERT_EQ(::symlink(t.path("notes.txt").c_str(), t.path(own.name).c_str()), 0);
            settle(t.path("qbx.dat"));

            const ProgramRun done = run(t, options);

            EXPECT_EQ(done.exitStatus, 0) << done;
            EXPECT_EQ(t.readFile("notes.txt"), notes);
            EXPECT_TRUE(isRegularFile(t.path(own.name)));
            EXPECT_TRUE(StartsWith(t.readFile(own.name), own.firstLine)) << t.readFile(own.name);
        }
    }
}

TEST(OwnFiles, APipeInTheirPlaceIsNotWaitedOnAndGivesWayToAFile) {
    for (const OwnFile& own : kOwnFiles) {
        for (const std::vector<std::string>& options : own.runs) {
            SCOPED_TRACE(std::string(own.name) + ", " + options.front());
            TestApp t;
            t.writeConfig(own.config);
            t.writeDatabase(kRecords);
            makePipe(t, own.name);
            settle(t.path("qbx.dat"));

            const ProgramRun done = run(t, options);

            EXPECT_FALSE(done.timedOut) << done;
            EXPECT_EQ(done.exitStatus, 0) << done;
            EXPECT_TRUE(isRegularFile(t.path(own.name)));
        }
    }
}

// A cycle file is some hundred bytes, and never more than 64 KiB: a longer one is
// damaged, however long, and is not read.
TEST(OwnFiles, ACycleFileLongerThanAnyTheProgramWritesStartsANewCycle) {
    TestApp t;
    t.writeConfig({"DrawWithoutRepeats=True"});
    t.writeDatabase(kRecords);
    const int fd = ::open(t.path("cycle.dat").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // Sparse: it takes no room on the disk.
    ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
    ::close(fd);

    const ProgramRun done = run(t, {"--print"});

    EXPECT_FALSE(done.timedOut) << done;
    EXPECT_EQ(done.exitStatus, 0) << done;
    struct stat info {};
    ASSERT_EQ(::stat(t.path("cycle.dat").c_str(), &info), 0);
    EXPECT_LT(info.st_size, 1024);
    EXPECT_TRUE(StartsWith(t.readFile("cycle.dat"), "quillbox cycle 1\n"));
}

// What a user keeps as the configuration, the database, the header or the footer must
// be a file (or a link to one); anything else is a failure of one sentence, found without
// waiting, and nothing is written.
TEST(UsersFiles, OneThatIsNotAFileIsAFailureOfOneSentence) {
    const auto pipeFor = [](const char* name, std::vector<std::string> config) {
        return [name, config](TestApp& t) {
            if (std::string(name) != "quillbox.INI") {
                t.writeConfig(config);
            }
            if (std::string(name) != "qbx.dat") {
                t.writeDatabase(kRecords);
            }
            makePipe(t, name);
        };
    };
    const std::string notAFile = " could not be read: Is a named pipe, not a file.";
    const struct {
        const char* situation;
        std::function<void(TestApp&)> setUp;
        std::vector<std::string> options;
        std::string sentence;
    } cases[] = {
        {"a database that is a pipe",
         pipeFor("qbx.dat", {}),
         {"--print", "--next=2", "--list", "--print=1"},
         "The signature database <folder>/qbx.dat" + notAFile},
        {"a database that is a pipe, drawn from a selection",
         pipeFor("qbx.dat", {}),
         {"--print --fit", "--print --match=*"},
         "The signature database <folder>/qbx.dat" + notAFile},
        {"a database that is a link to a device",
         [](TestApp& t) {
             t.writeConfig();
             ASSERT_EQ(::symlink("/dev/zero", t.path("qbx.dat").c_str()), 0);
         },
         {"--print", "--list"},
         "The signature database <folder>/qbx.dat could not be read: Is a device, not a file."},
        {"a configuration that is a pipe",
         pipeFor("quillbox.INI", {}),
         {"--print", "--list"},
         "The configuration file <folder>/quillbox.INI" + notAFile},
        {"a header that is a pipe",
         pipeFor("header.dat", {"Headers_Enabled=True"}),
         {"--print", "--next=1", "--list"},
         "The block file <folder>/header.dat" + notAFile},
        {"a footer that is a pipe",
         pipeFor("footer.dat", {"Footers_Enabled=True"}),
         {"--print=3"},
         "The block file <folder>/footer.dat" + notAFile},
    };
    for (const auto& c : cases) {
        for (const std::string& option : c.options) {
            SCOPED_TRACE(std::string(c.situation) + ", " + option);
            TestApp t;
            c.setUp(t);
            const std::map<std::string, std::string> before = FolderContents(t.folder());
            std::vector<std::string> options;
            for (size_t at = 0; at <= option.size();) {
                const size_t blank = std::min(option.find(' ', at), option.size());
                options.push_back(option.substr(at, blank - at));
                at = blank + 1;
            }

            const ProgramRun failed = run(t, options);

            EXPECT_FALSE(failed.timedOut) << failed;
            EXPECT_EQ(failed.exitStatus, 1) << failed;
            EXPECT_EQ(failed.out, "");
            EXPECT_EQ(failed.err, inFolder(c.sentence, t.folder()) + "\n");
            EXPECT_EQ(FolderContents(t.folder()), before);
        }
    }
}

// A database copied over in place with its size and time kept (cp -p) is another
// database: its change time tells, which no user can set back.
TEST(TitleCache, FollowsADatabaseRewrittenInPlaceWithItsSizeAndTime) {
    TestApp t;
    t.writeConfig();
    t.writeDatabase({Record("Old 1", "old one\r\n"), Record("Old 2", "old two\r\n")});
    settle(t.path("qbx.dat"));
    const ProgramRun first = run(t, {"--list"});
    ASSERT_EQ(first.exitStatus, 0) << first;
    ASSERT_TRUE(t.exists("cache.dat"));
    struct stat old {};
    ASSERT_EQ(::stat(t.path("qbx.dat").c_str(), &old), 0);

    const std::string replacement =
        testing::DatabaseBytes({Record("New 1", "new one\r\n"), Record("New 2", "new two\r\n")});
    ASSERT_EQ(replacement.size(), static_cast<size_t>(old.st_size));
    ASSERT_TRUE(testing::WriteBytes(t.path("qbx.dat"), replacement));
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, t.path("qbx.dat").c_str(), times, 0), 0);
    struct stat copied {};
    ASSERT_EQ(::stat(t.path("qbx.dat").c_str(), &copied), 0);
    ASSERT_EQ(copied.st_ino, old.st_ino);

    const ProgramRun list = run(t, {"--list"});
    EXPECT_EQ(list.out, "1  1x7  New 1\n2  1x7  New 2\n") << list;
    const ProgramRun oldTitle = run(t, {"--print", "--match=Old 2"});
    EXPECT_EQ(oldTitle.exitStatus, 1) << oldTitle;
    EXPECT_EQ(oldTitle.out, "");
    EXPECT_EQ(oldTitle.err, "No signature title matches \"Old 2\".\n");
    const ProgramRun newTitle = run(t, {"--print", "--match=New 2"});
    EXPECT_EQ(newTitle.exitStatus, 0) << newTitle;
    EXPECT_EQ(newTitle.out, "new two\n");
}

}  // namespace
}  // namespace qbx
