// The desktop's opener as the program runs it: a stand-in script in its place, started for
// real and watched through the event loop, so that the window never waits for it.

#include "platform/posix/program_starter.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <optional>
#include <string>

#include "support/eventually.h"
#include "support/temporary_folder.h"

namespace qbx::testing {
namespace {

bool eventually(const std::function<bool()>& condition) {
    return Eventually(condition, std::chrono::seconds(10),
                      [](std::chrono::milliseconds step) { QTest::qWait(int(step.count())); });
}

class DocumentOpenerTest : public ::testing::Test {
protected:
    // An opener that waits until the file it is given has a ".go" beside it, then ends
    // with that status.
    std::string opener(int status) {
        const std::string path = folder.path("opener");
        folder.writeFile("opener",
                         "#!/bin/sh\nwhile [ ! -e \"$1.go\" ]; do sleep 0.02; done\nexit " +
                             std::to_string(status) + "\n");
        EXPECT_EQ(::chmod(path.c_str(), 0755), 0);
        return path;
    }
    void open(platform::DocumentOpener& documents) {
        documents.open(folder.path("README.txt"),
                       [this](const std::string& reason) { report = reason; });
    }
    void letTheOpenerEnd() { folder.writeFile("README.txt.go", ""); }

    TemporaryFolder folder;
    std::optional<std::string> report;
};

TEST_F(DocumentOpenerTest, AnOpenerThatEndsInFailureIsToldFromTheEventLoop) {
    const struct {
        int status;
        const char* reason;
    } cases[] = {
        {4, "could not open the file (status 4)"},
        {3, "found no program to open the file with (status 3)"},
        {1, "ended with status 1"},
    };
    for (const auto& c : cases) {
        report.reset();
        const std::string path = opener(c.status);
        platform::PosixDocumentOpener documents(path);
        open(documents);
        // Open returned while the opener still runs.
        EXPECT_FALSE(report.has_value()) << c.status;
        letTheOpenerEnd();
        ASSERT_TRUE(eventually([&] { return report.has_value(); })) << c.status;
        EXPECT_EQ(*report, path + " " + c.reason);
        ::unlink(folder.path("README.txt.go").c_str());
    }
}

TEST_F(DocumentOpenerTest, AnOpenerThatIsNotThereIsToldAtOnce) {
    platform::PosixDocumentOpener documents(folder.path("no-such-opener"));
    open(documents);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report,
              folder.path("no-such-opener") + ", the desktop's file opener, is not installed");
}

}  // namespace
}  // namespace qbx::testing
