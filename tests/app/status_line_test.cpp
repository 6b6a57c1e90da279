// The status line: whole sentences in the pane's tooltip, the last failures on a click,
// and switching on its own never hiding a failure's reason.

#include "app/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "app/status_line_state.h"
#include "app/switching.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

TEST(StatusLine, ShowsTheWholeSentenceAsItsTooltip) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n")});
    ShowStatus(app, " Configuration saved.");
    EXPECT_EQ(app.mainWindow.lblMessage.toolTip(), " Configuration saved.");
    const std::string longOne =
        "The signature file /home/someone/a/rather/long/folder/name/sigfile.txt could not be "
        "written: Permission denied.";
    ShowProblem(app, longOne);
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " " + longOne);
    EXPECT_EQ(app.mainWindow.lblMessage.toolTip(), " " + longOne);
}

TEST(StatusLine, AClickListsTheLastTenFailuresWithTheirTimes) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n")});
    app.mainWindow.userClick(app.mainWindow.lblMessage);
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(t.fakes.messages.shown[0].text, "Nothing has failed since Quillbox started.");

    t.fakes.clock.date = {2026, 12, 16, 9, 5, 7};
    for (int n = 1; n <= 12; ++n) {
        ShowProblem(app, "Failure " + std::to_string(n) + ".");
    }
    app.mainWindow.userClick(app.mainWindow.lblMessage);
    ASSERT_EQ(t.fakes.messages.shown.size(), 2u);
    std::string expected = "The last failures since Quillbox started:\n";
    for (int n = 3; n <= 12; ++n) {
        expected += "\n09:05:07  Failure " + std::to_string(n) + ".";
    }
    EXPECT_EQ(t.fakes.messages.shown[1].text, expected);
}

TEST(StatusLine, SwitchingOnItsOwnLeavesAFailuresReasonInPlace) {
    TestApp t;
    // Switching on, and a database that cannot be read.
    t.writeConfig(
        {"StartRandomizer=True", "RandomizerDelay=1", "SigDBaseFile=" + t.path("gone.dat")});
    App& app = t.start();
    const std::string reason = app.mainWindow.lblMessage.text();
    EXPECT_EQ(
        reason.rfind(" The signature database " + t.path("gone.dat") + " could not be read: ", 0),
        0u)
        << reason;
    for (int tick = 0; tick < 5; ++tick) {
        app.mainWindow.switchingTimer.tick();
    }
    EXPECT_EQ(app.mainWindow.lblMessage.text(), reason);
    // Said once in the list, not at every tick.
    ASSERT_EQ(app.state.status.failures().size(), 2u);
    EXPECT_EQ(app.state.status.failures()[1].sentence,
              "There are no signatures in the database to switch to.");

    // The user's own action says what it came to.
    app.mainWindow.userClick(app.mainWindow.cmdUpdateNow);
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " There are no signatures in the database to switch to.");
}

// The line's own state, with no window.
TEST(StatusLineState, KnowsWhatItShowsWithoutReadingItsText) {
    StatusLine line;
    const platform::Date at{2026, 12, 16, 23, 59, 1};
    EXPECT_EQ(line.shows(), StatusLine::Shows::Message);
    line.showSizeWarning(" The signature has 5 lines.");
    EXPECT_EQ(line.shows(), StatusLine::Shows::SizeWarning);
    // The same words as a message are a message.
    line.showMessage(" The signature has 5 lines.");
    EXPECT_EQ(line.shows(), StatusLine::Shows::Message);
    line.showFailure("The disk is full.", at);
    EXPECT_EQ(line.shows(), StatusLine::Shows::Failure);
    EXPECT_EQ(line.text(), " The disk is full.");
    line.showMessage("");
    EXPECT_EQ(line.shows(), StatusLine::Shows::Message);
    EXPECT_EQ(line.failureList(),
              "The last failures since Quillbox started:\n\n23:59:01  The disk is full.");
}

TEST(StatusLineState, ARepeatedFailureLeavesTheShownOneAndIsKeptOnce) {
    StatusLine line;
    const platform::Date at{2026, 12, 16, 8, 0, 0};
    line.showRepeatedFailure("First.", at);
    EXPECT_EQ(line.text(), " First.");
    line.showRepeatedFailure("First.", at);
    line.showRepeatedFailure("Second.", at);
    line.showRepeatedFailure("Second.", at);
    EXPECT_EQ(line.text(), " First.");
    ASSERT_EQ(line.failures().size(), 2u);
    EXPECT_EQ(line.failures()[1].sentence, "Second.");
    // Once the line shows something else, a repeated failure is said again.
    line.showMessage(" Configuration saved.");
    line.showRepeatedFailure("Second.", at);
    EXPECT_EQ(line.text(), " Second.");
    EXPECT_EQ(line.failures().size(), 3u);
}

}  // namespace
}  // namespace qbx
