// The command line within the test's own process, where the draw and the standard
// output can be scripted.

#include <sstream>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// What one run gave back: the exit status and everything written to the two streams.
struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command line on the fakes of t, so a test scripts the draws in t.fakes.random before
// the call and can look there afterwards for what was used.
Answer answer(TestApp& t, const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        cli::RunCommandLine(arguments, t.fakes.environment, t.fakes.random, out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, TheDrawRunsOverEveryRecordAndDrawsAgainOnZero) {
    TestApp t;
    t.writeConfig();
    t.writeDatabase({Record("A", "a\r\n"), Record("B", "b\r\n"), Record("C", "c\r\n")});
    // u × (3 + 1): 0.1 gives 0, drawn again.
    const struct {
        std::deque<double> draws;
        const char* written;
    } cases[] = {
        {{0.3}, "a\n"},
        {{0.1, 0.5}, "b\n"},
        {{0.0, 0.99}, "c\n"},
    };
    // With three records, 0.3 gives 1.2 and so the first record, 0.5 gives 2, and 0.99 gives 3.96
    // and so the third; nothing is rounded up.
    for (const auto& c : cases) {
        t.fakes.random.values = c.draws;
        const Answer next = answer(t, {"--next"});
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(t.readFile("sigfile.txt"), c.written) << c.draws.back();
        // Nothing left over shows that the draw went on past a zero to the second value.
        EXPECT_TRUE(t.fakes.random.values.empty());
    }
}

TEST(CommandLine, ANamedRecordDrawsNothing) {
    TestApp t;
    t.writeConfig();
    t.writeDatabase({Record("A", "a\r\n"), Record("B", "b\r\n")});
    for (const char* option : {"--next=2", "--print=2", "--list"}) {
        // The fakes outlive the loop's runs, so the count starts again for each option.
        t.fakes.random.draws = 0;
        EXPECT_EQ(answer(t, {option}).status, 0) << option;
        EXPECT_EQ(t.fakes.random.draws, 0) << option;
    }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
    TestApp t;
    t.writeConfig();
    t.writeDatabase({Record("A", "a\r\n")});
    for (const char* option : {"--help", "--version", "--list", "--print=1"}) {
        // A stream without a buffer is in a failed state from the start, so whatever is written to
        // it is lost.
        std::ostream broken(nullptr);
        std::ostringstream err;
        const int status =
            cli::RunCommandLine({option}, t.fakes.environment, t.fakes.random, broken, err);
        EXPECT_EQ(status, 1) << option;
        EXPECT_EQ(err.str(), "The output could not be written.\n") << option;
    }
}

}  // namespace
}  // namespace qbx
