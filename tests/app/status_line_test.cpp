// The status line: whole sentences in the pane's tooltip, the last failures on a click,
// and the latest failure shown until what failed works again.

#include "app/status_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/status_line_state.h"
#include "app/switching.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// ShowStatus puts up its text exactly as passed, so the caller supplies the leading space.
// ShowProblem takes the bare sentence and puts the space in front itself. In both cases the label
// and its tooltip must hold the same string, so a sentence too long for the pane can still be read
// whole.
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

// The fake message box records every box shown, so index 0 is the answer to a click before
// anything failed and index 1 the answer after twelve failures.
TEST(StatusLine, AClickListsTheLastTenFailuresWithTheirTimes) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n")});
    app.mainWindow.userClick(app.mainWindow.lblMessage);
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(t.fakes.messages.shown[0].text, "Nothing has failed since Quillbox started.");

    // Set before the failures, because each one is kept with its time and the list is later built
    // without asking the clock. The single-digit 9, 5 and 7 also check the padding to 09:05:07.
    t.fakes.clock.date = {2026, 12, 16, 9, 5, 7};
    // Twelve failures against a list of ten: numbers 1 and 2 drop out, and 3 to 12 remain with the
    // oldest first.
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

TEST(StatusLine, SwitchingOnItsOwnShowsItsLatestFailureAndKeepsItOnce) {
    TestApp t;
    // Switching on, and a database that cannot be read.
    t.writeConfig(
        {"StartRandomizer=True", "RandomizerDelay=1", "SigDBaseFile=" + t.path("gone.dat")});
    // Two failures happen in here, in a fixed order: first the database cannot be read, then the
    // switch at start-up finds no signatures. The second replaces the first on the line, but both
    // stay in the list.
    App& app = t.start();
    // The switch at start-up failed after the read did: the line shows the latest.
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " There are no signatures in the database to switch to.");
    // With a delay of 1 each tick is a switch, so the same failure comes back five times. An
    // automatic failure equal to the one already shown must not be added again, or a program left
    // running would push every other reason out of the list.
    for (int tick = 0; tick < 5; ++tick) {
        app.mainWindow.switchingTimer.tick();
    }
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " There are no signatures in the database to switch to.");
    // Said once in the list, not at every tick; the first reason stays in it.
    ASSERT_EQ(app.state.status.failures().size(), 2u);
    // Calling rfind with position 0 matches only at the very start, so this checks a prefix and
    // leaves the system's own reason after the colon open.
    EXPECT_EQ(app.state.status.failures()[0].sentence.rfind(
                  "The signature database " + t.path("gone.dat") + " could not be read: ", 0),
              0u);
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
    // The kind is kept beside the text, not worked out from it: the same words count as a size
    // warning here and as a plain message after showMessage.
    EXPECT_EQ(line.shows(), StatusLine::Shows::SizeWarning);
    // The same words as a message are a message.
    line.showMessage(" The signature has 5 lines.");
    EXPECT_EQ(line.shows(), StatusLine::Shows::Message);
    line.showFailure("The disk is full.", at);
    EXPECT_EQ(line.shows(), StatusLine::Shows::Failure);
    EXPECT_EQ(line.text(), " The disk is full.");
    // An empty message clears the line and its kind, but leaves the failure in the list, as the
    // check of failureList below shows.
    line.showMessage("");
    EXPECT_EQ(line.shows(), StatusLine::Shows::Message);
    EXPECT_EQ(line.failureList(),
              "The last failures since Quillbox started:\n\n23:59:01  The disk is full.");
}

// One StatusLine lives through the whole table, so the rows depend on their order: each starts
// from the text and the list the row before left behind. A row added or moved changes the expected
// count of all rows after it if it keeps a failure.
TEST(StatusLineState, ASwitchShowsTheLatestFailureAndOneThatWorksAgainTakesItOff) {
    StatusLine line;
    const platform::Date at{2026, 12, 16, 8, 0, 0};
    // Builds the report of an automatic switch, marked by the leading true. An empty failure means
    // the switch worked and an empty size means the signature fitted. The third field, left empty
    // here, is the rotation failure used in the last row.
    const auto automatic = [](std::string failure, std::string size = {}) {
        return SwitchReport{true, std::move(failure), {}, std::move(size)};
    };
    const struct {
        const char* what;
        std::function<void()> act;
        std::string text;
        // The size of failures() after the step. It only grows in this table: taking a failure off
        // the line does not remove it from the list, and size warnings are not kept at all.
        size_t kept;
    } steps[] = {
        {"a first failure", [&] { line.showSwitch(automatic("First."), at); }, " First.", 1},
        {"the same again is kept once", [&] { line.showSwitch(automatic("First."), at); },
         " First.", 1},
        {"the latest is shown", [&] { line.showSwitch(automatic("Second."), at); }, " Second.", 2},
        {"a switch that works takes it off", [&] { line.showSwitch(automatic(""), at); }, "", 2},
        {"after it, the same failure is news", [&] { line.showSwitch(automatic("Second."), at); },
         " Second.", 3},
        {"a working switch's size warning replaces a switch's failure",
         [&] { line.showSwitch(automatic("", "Too long."), at); }, "Too long.", 3},
        {"a fitting one takes the size warning off", [&] { line.showSwitch(automatic(""), at); },
         "", 3},
        {"a failure of something else", [&] { line.showFailure("The disk is full.", at); },
         " The disk is full.", 4},
        {"stays when switching on its own writes a long one",
         [&] { line.showSwitch(automatic("", "Too long."), at); }, " The disk is full.", 4},
        {"and when a fitting one is written", [&] { line.showSwitch(automatic(""), at); },
         " The disk is full.", 4},
        {"the user's own switch says the size over it",
         [&] {
             // The leading false marks the user's own switch. Its size warning may cover the disk
             // failure, while the automatic switch two rows up had to leave that failure standing.
             // The count stays at 4.
             line.showSwitch({false, "", "", "Too long."}, at);
         },
         "Too long.", 4},
        {"the user's repeated failure is kept each time",
         [&] {
             // Two equal failures in a row add two entries, 4 + 2 = 6, because each answers a
             // separate action of the user. The same pair from automatic switching would add one.
             line.showSwitch({false, "Third.", "", ""}, at);
             line.showSwitch({false, "Third.", "", ""}, at);
         },
         " Third.", 6},
        {"a rotation that could not be kept shows as a failure of the switch",
         [&] {
             // The failure field is empty, so the signature itself was written; the rotation
             // sentence alone is enough to show a failure and keep it as the seventh.
             line.showSwitch({true, "", "No cycle.", ""}, at);
         },
         " No cycle.", 7},
    };
    // The checks do not stop the loop, so the row's description is printed to tell which step went
    // wrong.
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(line.text(), step.text) << step.what;
        EXPECT_EQ(line.failures().size(), step.kept) << step.what;
    }
}

}  // namespace
}  // namespace qbx
