// Automatic switching: the countdown, the delay, and the controls that start and stop it.

#include "app/switching_control.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// Drives the timer by hand on three known records, so no test waits for real time. Each test gets
// its own TestApp, and with it a fresh folder, clock and random source.
class AutomaticSwitching : public ::testing::Test {
protected:
    // Every random switch draws record 2: the random source gives 0.5 when not told.
    App& start(const std::vector<std::string>& config = {}) {
        return t.start({Record("A", "a\r\n"), Record("B", "b\r\n"), Record("C", "c\r\n")}, config);
    }
    // Counts draws in place of switches. That holds because 0.5 × (3 + 1) = 2 is never the zero
    // that makes a switch draw again, so each random switch takes one draw.
    int switches() const { return t.fakes.random.draws; }
    void tick(App& app, int times = 1) {
        for (int i = 0; i < times; ++i) {
            app.mainWindow.switchingTimer.tick();
        }
    }
    std::string countdown(App& app) { return app.mainWindow.lblTimeRemaining.text(); }
    TestApp t;
};

TEST_F(AutomaticSwitching, StartingSwitchesAtOnceAndSetsEveryControl) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    StartSwitching(app);
    EXPECT_EQ(switches(), 1);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(f.switchingTimer.enabled());
    // The timer fires once a second although the delay is 30 seconds: the delay is counted in
    // ticks, which lets the countdown change every second.
    EXPECT_EQ(f.switchingTimer.interval(), 1000);
    EXPECT_EQ(f.lblMiddleMessage.text(), " AUTO");
    // Three buttons on different tabs toggle the same setting, so all of them must change their
    // caption together.
    for (const ui::Control* c :
         {&f.cmdStartStop, &f.cmdStartStopOnEditor, &f.cmdStartStopOnSetup}) {
        EXPECT_EQ(c->text(), "S&top");
    }
    EXPECT_EQ(f.optEnabled.value(), 1);
    EXPECT_EQ(f.optDisabled.value(), 0);
    // The target file and the newsreader cannot be changed while switching is on; stopping gives
    // the file controls back.
    EXPECT_FALSE(f.cmdSigFile.enabled());
    EXPECT_FALSE(f.txtSigFile.enabled());
    EXPECT_FALSE(f.cmdChangeNewsreader.enabled());

    StopSwitching(app);
    EXPECT_FALSE(f.switchingTimer.enabled());
    EXPECT_EQ(f.lblMiddleMessage.text(), "");
    EXPECT_EQ(countdown(app), "");
    for (const ui::Control* c :
         {&f.cmdStartStop, &f.cmdStartStopOnEditor, &f.cmdStartStopOnSetup}) {
        EXPECT_EQ(c->text(), "S&tart");
    }
    EXPECT_EQ(f.optDisabled.value(), 1);
    EXPECT_TRUE(f.cmdSigFile.enabled());
    EXPECT_TRUE(f.txtSigFile.enabled());
    // Still the one switch made by starting: stopping writes nothing.
    EXPECT_EQ(switches(), 1);
}

// Starting switches once and the count begins at 30. Tick 1 leaves 29 and tick 29 leaves 1. Tick
// 30 switches and starts the count over in the same step, so the label goes from 1 to 30 without
// passing 0.
TEST_F(AutomaticSwitching, SwitchesEveryThirtyTicksAndTheCountdownNeverShowsZero) {
    App& app = start();
    StartSwitching(app);
    tick(app);
    EXPECT_EQ(countdown(app), " Next signature switch will be in 29 seconds.");
    tick(app, 28);
    EXPECT_EQ(countdown(app), " Next signature switch will be in 1 seconds.");
    EXPECT_EQ(switches(), 1);
    tick(app);
    EXPECT_EQ(switches(), 2);
    EXPECT_EQ(countdown(app), " Next signature switch will be in 30 seconds.");
    tick(app, 30);
    EXPECT_EQ(switches(), 3);
}

// The shortest delay: every tick uses up the whole count, so the label always reads 1. The
// expected total is the switch at the start plus one for each tick.
TEST_F(AutomaticSwitching, WithADelayOfOneEveryTickSwitches) {
    App& app = start({"RandomizerDelay=1"});
    StartSwitching(app);
    for (int i = 1; i <= 3; ++i) {
        tick(app);
        EXPECT_EQ(switches(), 1 + i);
        EXPECT_EQ(countdown(app), " Next signature switch will be in 1 seconds.");
    }
}

// Ten seconds are already counted when the delay drops to 5. Expiry must therefore mean reaching
// or passing the delay; a test for equality would never be met. The count then starts over from
// the new delay.
TEST_F(AutomaticSwitching, LoweringTheDelayBelowTheSecondsCountedSwitchesAtTheNextTick) {
    App& app = start();
    StartSwitching(app);
    tick(app, 10);
    app.mainWindow.HScrollFreq.setValue(5);
    EXPECT_EQ(app.settings.RandomizerDelay, 5);
    EXPECT_EQ(app.mainWindow.lblFrequency.text(), "Randomize every  5 seconds.");
    tick(app);
    EXPECT_EQ(switches(), 2);
    EXPECT_EQ(countdown(app), " Next signature switch will be in 5 seconds.");
}

// The ten ticks counted before the stop survive it, and the switch made by starting again does not
// clear them. So 30 - 10 = 20 ticks remain: nineteen bring no switch and the twentieth does.
TEST_F(AutomaticSwitching, StoppingAndStartingKeepsTheCountdown) {
    App& app = start();
    StartSwitching(app);
    tick(app, 10);
    StopSwitching(app);
    StartSwitching(app);
    EXPECT_EQ(switches(), 2);  // at once
    tick(app, 19);
    EXPECT_EQ(switches(), 2);
    tick(app);
    EXPECT_EQ(switches(), 3);  // twenty ticks after the start
}

// Twenty seconds are left when the user switches by hand, and the next tick shows 19 rather than
// 29.
TEST_F(AutomaticSwitching, AManualSwitchDoesNotResetTheCountdown) {
    App& app = start();
    StartSwitching(app);
    tick(app, 10);
    app.mainWindow.userClick(app.mainWindow.cmdUpdateNow);
    EXPECT_EQ(switches(), 2);
    tick(app);
    EXPECT_EQ(countdown(app), " Next signature switch will be in 19 seconds.");
}

TEST_F(AutomaticSwitching, EachStartStopButtonSavesAPendingEditAndToggles) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::EditorTab);
    f.userSelectItem(f.lstCurrentSig, 0);
    // Typed as the user would, so the edit is pending and not yet in the file. The click on the
    // button has to save it as well as start switching.
    f.userSetText(f.txtSignature, "a, edited\r\n");
    f.userClick(f.cmdStartStopOnEditor);
    EXPECT_EQ(t.records().at(0).Text, "a, edited\r\n");
    EXPECT_TRUE(app.settings.RandomizerEnabled);

    f.setCurrentTabNumber(ui::MainWindow::SetupTab);
    f.userClick(f.cmdStartStopOnSetup);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    f.setCurrentTabNumber(ui::MainWindow::MainTab);
    f.userClick(f.cmdStartStop);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    // The three clicks turn switching on, off and on again.
    EXPECT_EQ(switches(), 2);  // one switch for each start, none more
}

TEST_F(AutomaticSwitching, TheOptionButtonsStartAndStopWithOneSwitch) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::SetupTab);
    f.userClick(f.optEnabled);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_EQ(switches(), 1);
    // Clicking the option that is already chosen must not start switching a second time, which
    // would bring an extra switch.
    f.userClick(f.optEnabled);
    EXPECT_EQ(switches(), 1);
    f.userClick(f.optDisabled);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
}

// 400 is held to 300 and 0 is raised to 1, so scrolling cannot set a delay of zero.
TEST_F(AutomaticSwitching, TheScrollBarStaysWithinItsRange) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::SetupTab);
    f.userScroll(f.HScrollFreq, 400, false);
    EXPECT_EQ(app.settings.RandomizerDelay, 300);
    f.userScroll(f.HScrollFreq, 0, true);
    EXPECT_EQ(app.settings.RandomizerDelay, 1);
    EXPECT_EQ(f.lblFrequency.text(), "Randomize every  1 seconds.");
}

TEST_F(AutomaticSwitching, AnEmptyDatabaseKeepsSwitchingOnAndTriesAgain) {
    t.writeConfig({"RandomizerDelay=2"});
    t.writeDatabase({});
    App& app = t.start();
    StartSwitching(app);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(app.mainWindow.switchingTimer.enabled());
    EXPECT_FALSE(t.exists("sigfile.txt"));
    // A signature arrives; the next expiry writes it.
    t.writeDatabase({Record("New", "new\r\n")});
    // The file was replaced behind the program's back, so the count in memory still says zero. It
    // is raised by hand to let the next switch find the record.
    app.table.count = 1;
    // The delay is 2, so the second tick is the expiry. With one record the draw is 0.5 × 2 = 1,
    // the new signature.
    tick(app, 2);
    EXPECT_EQ(t.readFile("sigfile.txt"), "new\n");
}

TEST_F(AutomaticSwitching, AFailedWriteKeepsSwitchingGoing) {
    App& app = start({"RandomizerDelay=1"});
    // The file name is appended straight to this folder, hence the slash at the end. The folder
    // does not exist, so each write fails after its record was drawn.
    app.settings.SigTargetFilepath = t.folder() + "/missing/";
    StartSwitching(app);
    tick(app, 3);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    // One switch at the start and three from the ticks: a failed write neither stops the timer nor
    // skips later attempts.
    EXPECT_EQ(switches(), 4);
    EXPECT_NE(app.mainWindow.lblMessage.text().find("could not be written"), std::string::npos);
}

}  // namespace
}  // namespace qbx
