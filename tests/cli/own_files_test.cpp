// What quillbox reads and keeps besides the user's files, run as a separate process on a
// data folder of its own: the program's own files (the rotation's cycles, the title
// cache) are never written through a link and never read beyond what the program writes;
// no file, the user's or its own, is ever waited on; and the title cache follows every
// change of the database. Each run has a deadline, so that a read that waits fails the
// test instead of holding it.

#include <sys/stat.h>

#include <chrono>

#include <gtest/gtest.h>

#include "base/file_identity.h"
#include "base/text.h"
#include "program_run.h"
#include "support/eventually.h"
#include "support/test_app.h"

namespace qbx {
namespace {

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

}  // namespace
}  // namespace qbx
