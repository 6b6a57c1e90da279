// One switch: the record chosen, the block composed and the exact bytes of the target
// signature file.

#include "app/switching.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/database_tab.h"
#include "app/switching_control.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

class SwitchTest : public ::testing::Test {
protected:
    App& startWith(const std::vector<formats::SigRecord>& records,
                   const std::vector<std::string>& config = {}) {
        return t.start(records, config);
    }
    std::string target() { return t.readFile("sigfile.txt"); }
    TestApp t;
};

TEST_F(SwitchTest, TheTargetFileEndsRightAfterTheText) {
    App& app = startWith({Record("Two lines", "first\r\nsecond\r\n")});
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(target(), "first\nsecond\n");
    EXPECT_EQ(app.mainWindow.txtCurrentSignature.text(), "first\r\nsecond\r\n");
    EXPECT_EQ(app.mainWindow.lblCurrentSig.text(), "Two lines");
    EXPECT_EQ(app.mainWindow.lblMainSigInfo.text(), "(Signature # 1)");
    EXPECT_EQ(app.switcher.lastDrawn(), 1);
    EXPECT_TRUE(app.mainWindow.cmdUpdateNow.enabled());
    EXPECT_TRUE(app.mainWindow.cmdSetCurrent.enabled());
    EXPECT_EQ(app.mainWindow.mousePointer(), ui::MousePointer::Default);
}

// How the header and footer frame a text is the signature layer's (switch_test.cpp); the
// user's ticks reach the next switch.
TEST_F(SwitchTest, TheUseTicksReachTheNextSwitch) {
    t.writeFile("header.dat", "Head\r\n");
    t.writeFile("footer.dat", "Foot\r\n");
    App& app = startWith({Record("Sig", "text\r\n")});
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::SetupTab);
    f.userClick(f.chkUseHeaders);
    f.userClick(f.chkUseFooters);
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(target(), "Head\ntext\nFoot\n");
    f.userClick(f.chkUseHeaders);
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(target(), "text\nFoot\n");
}

TEST_F(SwitchTest, AHeaderOfNoLinesAddsNothingAndAnEmptyRecordWritesItsMark) {
    t.writeFile("header.dat", "");
    App& app = startWith({Record("Blank", "[Empty]\r\n")}, {"Headers_Enabled=True"});
    ASSERT_TRUE(app.mainWindow.chkUseHeaders.ticked());
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(target(), "[Empty]\n");
}

TEST_F(SwitchTest, ASignatureInUtf8ComesOutInUtf8) {
    App& app = startWith({Record("Caf\xC3\xA9", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC\r\n")});
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(target(), "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC\n");
}

TEST_F(SwitchTest, TheDrawCoversEveryRecordAndDrawsAgainOnZero) {
    App& app = startWith({Record("A", "a\r\n"), Record("B", "b\r\n"), Record("C", "c\r\n")});
    // u × (3 + 1): 0.1 → 0 (drawn again), 0.3 → 1, 0.5 → 2, 0.99 → 3.
    const struct {
        std::vector<double> values;
        int record;
    } cases[] = {{{0.3}, 1}, {{0.5}, 2}, {{0.99}, 3}, {{0.1, 0.2, 0.6}, 2}};
    for (const auto& c : cases) {
        t.fakes.random.values.assign(c.values.begin(), c.values.end());
        ASSERT_TRUE(SwitchSignatureNow(app, 0));
        EXPECT_EQ(app.switcher.lastDrawn(), c.record);
    }
    // The same record may come twice in a row.
    t.fakes.random.values = {0.5, 0.5};
    SwitchSignatureNow(app, 0);
    SwitchSignatureNow(app, 0);
    EXPECT_EQ(app.switcher.lastDrawn(), 2);
}

TEST_F(SwitchTest, ASourceStuckAtZeroDoesNotHoldTheProgram) {
    App& app = startWith({Record("A", "a\r\n"), Record("B", "b\r\n")});
    t.fakes.random.values.assign(5000, 0.0);
    EXPECT_TRUE(SwitchSignatureNow(app, 0));
    EXPECT_EQ(app.switcher.lastDrawn(), 1);
}

TEST_F(SwitchTest, WithOneRecordEveryRandomSwitchWritesIt) {
    App& app = startWith({Record("Only", "me\r\n")});
    for (double u : {0.5, 0.75, 0.999}) {
        t.fakes.random.values = {u};
        ASSERT_TRUE(SwitchSignatureNow(app, 0));
        EXPECT_EQ(app.switcher.lastDrawn(), 1);
    }
}

TEST_F(SwitchTest, AnEmptyDatabaseWritesNothingAndSaysSo) {
    App& app = startWith({});
    EXPECT_FALSE(SwitchSignatureNow(app, 0));
    EXPECT_FALSE(t.exists("sigfile.txt"));
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " There are no signatures in the database to switch to.");
    EXPECT_TRUE(app.mainWindow.cmdUpdateNow.enabled());
}

TEST_F(SwitchTest, ARecordBeyondTheEndWritesNothing) {
    App& app = startWith({Record("A", "a\r\n")});
    t.writeFile("sigfile.txt", "old\r\n");
    EXPECT_FALSE(SwitchSignatureNow(app, 5));
    EXPECT_EQ(target(), "old\r\n");
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " There is no signature # 5 in the database.");
}

// The Main tab shows what the file holds: a switch that could not write leaves it, and
// the number of the signature last written, as they were.
TEST_F(SwitchTest, ATargetThatCannotBeWrittenKeepsTheOldFileAndSaysWhy) {
    App& app = startWith({Record("A", "a\r\n"), Record("B", "b\r\n")});
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    app.settings.SigTargetFilepath = t.folder() + "/gone/";
    EXPECT_FALSE(SwitchSignatureNow(app, 2));
    EXPECT_EQ(target(), "a\n");
    EXPECT_EQ(app.mainWindow.txtCurrentSignature.text(), "a\r\n");
    EXPECT_EQ(app.mainWindow.lblCurrentSig.text(), "A");
    EXPECT_EQ(app.mainWindow.lblMainSigInfo.text(), "(Signature # 1)");
    EXPECT_EQ(
        app.mainWindow.lblMessage.text().rfind(
            " The signature file " + t.folder() + "/gone/sigfile.txt could not be written: ", 0),
        0u)
        << app.mainWindow.lblMessage.text();

    app.settings.SigTargetFile.clear();
    EXPECT_FALSE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " No target signature file is chosen; the signature was not written.");
}

// With DrawWithoutRepeats, the automatic switch goes through every record once before
// any comes again, and none follows itself where one cycle meets the next.
TEST_F(SwitchTest, TheAutomaticSwitchWithoutRepeatsTakesEveryRecordOnceACycle) {
    App& app = startWith(
        {Record("A", "a\r\n"), Record("B", "b\r\n"), Record("C", "c\r\n"), Record("D", "d\r\n")},
        {"DrawWithoutRepeats=True", "RandomizerDelay=1"});
    ASSERT_TRUE(app.settings.DrawWithoutRepeats);
    std::vector<int> drawn;
    StartSwitching(app);
    drawn.push_back(app.switcher.lastDrawn());
    while (drawn.size() < 16) {
        app.mainWindow.switchingTimer.tick();
        drawn.push_back(app.switcher.lastDrawn());
    }
    for (size_t cycle = 0; cycle < 4; ++cycle) {
        std::vector<int> one(drawn.begin() + static_cast<long>(4 * cycle),
                             drawn.begin() + static_cast<long>(4 * cycle + 4));
        std::sort(one.begin(), one.end());
        EXPECT_EQ(one, std::vector<int>({1, 2, 3, 4})) << "cycle " << cycle;
    }
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_NE(drawn[i], drawn[i - 1]) << i;
    }
    EXPECT_TRUE(t.exists("cycle.dat"));
}

// The draw stands when the rotation file cannot be kept, and the status line says so, once
// while switching goes on.
TEST_F(SwitchTest, ARotationThatCannotBeKeptStillSwitchesAndSaysSo) {
    App& app = startWith({Record("A", "a\r\n"), Record("B", "b\r\n")},
                         {"DrawWithoutRepeats=True", "RandomizerDelay=1"});
    // A folder where the file should go: it cannot be replaced.
    ASSERT_EQ(::mkdir(t.path("cycle.dat").c_str(), 0755), 0);
    const std::string said = " The rotation file " + t.path("cycle.dat") + " could not be kept: ";

    EXPECT_TRUE(SwitchSignatureNow(app, 0));
    EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(said, 0), 0u)
        << app.mainWindow.lblMessage.text();
    EXPECT_EQ(app.state.status.shows(), StatusLine::Shows::Failure);

    StartSwitching(app);
    const std::string list = app.state.status.failureList();
    app.mainWindow.switchingTimer.tick();
    app.mainWindow.switchingTimer.tick();
    EXPECT_NE(target(), "");
    EXPECT_EQ(app.state.status.failureList(), list);
    EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(said, 0), 0u)
        << app.mainWindow.lblMessage.text();
}

// Openings this process holds on a file that no name leads to any more.
int openingsOnRemovedFiles() {
    int count = 0;
    for (const std::string& entry : testing::FolderEntries("/proc/self/fd")) {
        char target[4096] = {};
        const std::string link = "/proc/self/fd/" + entry;
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        const std::string_view name(target, length > 0 ? static_cast<size_t>(length) : 0);
        constexpr std::string_view kRemoved = " (deleted)";
        count += name.size() >= kRemoved.size() &&
                 name.substr(name.size() - kRemoved.size()) == kRemoved;
    }
    return count;
}

// The switch keeps the database open; once the window reads a database that replaced it
// (as after a purge), the old file is let go, so that its space is freed at once.
TEST_F(SwitchTest, ADatabaseReadAgainIsNoLongerHeldInItsOldForm) {
    App& app = startWith({Record("A", "a\r\n"), Record("B", "b\r\n")});
    const int before = openingsOnRemovedFiles();
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    t.writeFile("new.dat", testing::DatabaseBytes({Record("C", "c\r\n")}));
    ASSERT_EQ(::rename(t.path("new.dat").c_str(), t.path("qbx.dat").c_str()), 0);
    ASSERT_EQ(openingsOnRemovedFiles(), before + 1);

    DatabaseRefresh(app);

    EXPECT_EQ(openingsOnRemovedFiles(), before);
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(target(), "c\n");
}

}  // namespace
}  // namespace qbx
