// A database longer than the table the program holds: the command line sees the same
// first 10001 signatures as the window, for the list, a named record and a draw.

#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "formats/database_file.h"
#include "program_run.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::ProgramRun;
using testing::RunQuillbox;
using testing::TestApp;

// Two more than the table holds: 10001 + 2 = 10003, so records 10002 and 10003 are in the file but
// out of reach.
constexpr int kRecordsInFile = formats::kMaxRecords + 2;

class BeyondTheTableLimit : public ::testing::Test {
protected:
    // About 50 MB: written once for every test here.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TestApp>();
        std::vector<formats::SigRecord> records;
        records.reserve(kRecordsInFile);
        for (int n = 1; n <= kRecordsInFile; ++n) {
            records.push_back(testing::Record("Title " + std::to_string(n),
                                              "Text " + std::to_string(n) + "\r\n"));
        }
        folder_->writeConfig();
        folder_->writeDatabase(records);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    // What a switch to record n should give. The record's text ends in CR LF, but the expected
    // output ends in a lone LF.
    static std::string target(int n) { return "Text " + std::to_string(n) + "\n"; }

    static std::unique_ptr<TestApp> folder_;
};

std::unique_ptr<TestApp> BeyondTheTableLimit::folder_;

TEST_F(BeyondTheTableLimit, TheListStopsAtTheTablesLastRecordAndSaysSo) {
    const ProgramRun list = RunQuillbox(folder_->folder(), {"--list"});
    ASSERT_EQ(list.exitStatus, 0) << list;
    EXPECT_EQ(list.err, "The signature database " + folder_->path("qbx.dat") +
                            " holds 10003 signatures; only the first 10001 are used.\n");
    std::istringstream lines(list.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        all.push_back(line);
    }
    // Checked with ASSERT because the lines below index into the list, and all[9999] needs at
    // least 10000 entries.
    ASSERT_EQ(all.size(), static_cast<size_t>(formats::kMaxRecords));
    // The size column follows from the text: "Text 1" is one line of 6 characters, so 1x6, and
    // "Text 10000" has 10, so 1x10.
    EXPECT_EQ(all.front(), "    1   1x6  Title 1");
    EXPECT_EQ(all[9999], "10000  1x10  Title 10000");
    EXPECT_EQ(all.back(), "10001  1x10  Title 10001");
}

TEST_F(BeyondTheTableLimit, ANumberedSwitchReachesTheTablesLastRecordAndNoFurther) {
    // This successful switch also sets the stage for the loop below, which checks that refused
    // numbers leave record 10001's text in the target file.
    const ProgramRun last = RunQuillbox(folder_->folder(), {"--next=10001"});
    ASSERT_EQ(last.exitStatus, 0) << last;
    EXPECT_EQ(folder_->readFile("sigfile.txt"), target(10001));

    for (const char* option : {"--next=10002", "--print=10003"}) {
        const ProgramRun beyond = RunQuillbox(folder_->folder(), {option});
        EXPECT_EQ(beyond.exitStatus, 1) << option << "\n" << beyond;
        EXPECT_EQ(beyond.out, "");
        // Only the part before the first semicolon is compared, so the rest of the message may
        // change without failing this test.
        EXPECT_EQ(beyond.err.substr(0, beyond.err.find(';')),
                  "Only the first 10001 signatures of the database are used")
            << option;
        EXPECT_EQ(folder_->readFile("sigfile.txt"), target(10001)) << option;
    }
}

TEST_F(BeyondTheTableLimit, ADrawCoversTheTableAndNoMore) {
    // A draw u picks floor(u × (count + 1)), where count is the table's 10001.
    const struct {
        double draw;
        int record;
    } cases[] = {{0.0001, 1}, {0.5, 5001}, {0.99991, 10001}, {0.9999999, 10001}};
    for (const auto& c : cases) {
        // The command line is called inside this process here, because the draw comes from a fake
        // random source that a separate program could not be handed.
        folder_->fakes.random.values = {c.draw};
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::RunCommandLine({"--print"}, folder_->fakes.environment,
                                               folder_->fakes.random, out, err);
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(out.str(), target(c.record)) << c.draw;
    }
}

}  // namespace
}  // namespace qbx
