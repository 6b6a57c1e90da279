// Automatic switching: the countdown, the delay, and the controls that start and stop it.

#include "app/randomizer_control.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// The fixture for switching tests. They call `tick` to fire the timer by hand, so no real time
// passes, and at the interval of 1000 checked below one tick stands for one second of the
// countdown.
class AutomaticSwitching : public ::testing::Test {
protected:
    // Every random switch draws record 2: the random source gives 0.5 when not told.
    App& start(const std::vector<std::string>& config = {}) {
        return t.start({Record("A", "a\r\n"), Record("B", "b\r\n"), Record("C", "c\r\n")}, config);
    }
    // Counts draws from the fake random source. A switch takes one draw, so this serves as the
    // number of switches tried, even those whose file could not be written.
    int switches() const { return t.fakes.random.draws; }
    void tick(App& app, int times = 1) {
        for (int i = 0; i < times; ++i) {
            app.Form1.Timer1.tick();
        }
    }
    std::string countdown(App& app) { return app.Form1.lblTimeRemaining.text(); }
    TestApp t;
};

TEST_F(AutomaticSwitching, StartingSwitchesAtOnceAndSetsEveryControl) {
    App& app = start();
    ui::Form1& f = app.Form1;
    Timer_On(app);
    // The start itself switches, without waiting for the first expiry. The counts in the tests
    // below therefore begin at one.
    EXPECT_EQ(switches(), 1);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(f.Timer1.interval(), 1000);
    EXPECT_EQ(f.lblMiddleMessage.text(), " AUTO");
    // Three buttons share one state, and all of them have to change their text together whichever
    // way switching was started.
    for (const ui::Control* c :
         {&f.cmdStopRandomizer, &f.cmdStopRandomizer1, &f.cmdStopRandomizer2}) {
        EXPECT_EQ(c->text(), "S&top");
    }
    EXPECT_EQ(f.optEnabled.value(), 1);
    EXPECT_EQ(f.optDisabled.value(), 0);
    // While switching runs, the target file and the signature block cannot be changed. Stopping
    // gives the target controls back.
    EXPECT_FALSE(f.cmdSigFile.enabled());
    EXPECT_FALSE(f.txtSigFile.enabled());
    EXPECT_FALSE(f.cmdSigBlock.enabled());

    Timer_Off(app);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_EQ(f.lblMiddleMessage.text(), "");
    EXPECT_EQ(countdown(app), "");
    for (const ui::Control* c :
         {&f.cmdStopRandomizer, &f.cmdStopRandomizer1, &f.cmdStopRandomizer2}) {
        EXPECT_EQ(c->text(), "S&tart");
    }
    EXPECT_EQ(f.optDisabled.value(), 1);
    EXPECT_TRUE(f.cmdSigFile.enabled());
    EXPECT_TRUE(f.txtSigFile.enabled());
    // Stopping only ends the countdown; it writes no signature of its own.
    EXPECT_EQ(switches(), 1);
}

TEST_F(AutomaticSwitching, SwitchesEveryThirtyTicksAndTheCountdownNeverShowsZero) {
    App& app = start();
    Timer_On(app);
    tick(app);
    // The delay here is 30. One tick leaves 29 and 28 more leave 1. The thirtieth switches and
    // begins the next round in the same step, so the line goes from 1 straight to 30.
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

TEST_F(AutomaticSwitching, WithADelayOfOneEveryTickSwitches) {
    App& app = start({"RandomizerDelay=1"});
    Timer_On(app);
    for (int i = 1; i <= 3; ++i) {
        tick(app);
        // One switch from the start and one from each tick: two, three, then four. The line shows
        // 1 every time because each tick also begins a new round.
        EXPECT_EQ(switches(), 1 + i);
        EXPECT_EQ(countdown(app), " Next signature switch will be in 1 seconds.");
    }
}

TEST_F(AutomaticSwitching, LoweringTheDelayBelowTheSecondsCountedSwitchesAtTheNextTick) {
    App& app = start();
    Timer_On(app);
    tick(app, 10);
    // Ten seconds are already counted when the delay drops to 5. The next tick makes eleven, which
    // is past the delay and not equal to it, so the expiry has to be tested as "at least"; testing
    // for equality would miss it.
    app.Form1.HScrollFreq.setValue(5);
    EXPECT_EQ(app.settings.RandomizerDelay, 5);
    EXPECT_EQ(app.Form1.lblFrequency.text(), "Randomize every  5 seconds.");
    tick(app);
    EXPECT_EQ(switches(), 2);
    EXPECT_EQ(countdown(app), " Next signature switch will be in 5 seconds.");
}

TEST_F(AutomaticSwitching, StoppingAndStartingKeepsTheCountdown) {
    App& app = start();
    Timer_On(app);
    tick(app, 10);
    Timer_Off(app);
    Timer_On(app);
    // The restart adds its own switch, but the ten seconds counted before the stop remain, so
    // twenty of the thirty are still to run.
    EXPECT_EQ(switches(), 2);  // at once
    tick(app, 19);
    EXPECT_EQ(switches(), 2);
    tick(app);
    EXPECT_EQ(switches(), 3);  // twenty ticks after the start
}

TEST_F(AutomaticSwitching, AManualSwitchDoesNotResetTheCountdown) {
    App& app = start();
    Timer_On(app);
    tick(app, 10);
    app.Form1.userClick(app.Form1.cmdRandomizeNow);
    // The switch by hand raises the count to two and leaves the ten counted seconds alone. The
    // next tick is the eleventh, and 30 - 11 gives the 19 shown.
    EXPECT_EQ(switches(), 2);
    tick(app);
    EXPECT_EQ(countdown(app), " Next signature switch will be in 19 seconds.");
}

TEST_F(AutomaticSwitching, EachStartStopButtonSavesAPendingEditAndToggles) {
    App& app = start();
    ui::Form1& f = app.Form1;
    f.setCurrentTabNumber(ui::Form1::EditorTab);
    f.userSelectItem(f.lstCurrentSig, 0);
    // An edit that has not been saved yet. Starting must store it first, which is why the record
    // is read back right after the click.
    f.userSetText(f.txtSignature, "a, edited\r\n");
    f.userClick(f.cmdStopRandomizer1);
    EXPECT_EQ(t.records().at(0).Text, "a, edited\r\n");
    EXPECT_TRUE(app.settings.RandomizerEnabled);

    f.setCurrentTabNumber(ui::Form1::SetupTab);
    f.userClick(f.cmdStopRandomizer2);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    f.setCurrentTabNumber(ui::Form1::MainTab);
    f.userClick(f.cmdStopRandomizer);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    // The three clicks start, stop and start again, and only the starts switch.
    EXPECT_EQ(switches(), 2);  // one switch for each start, none more
}

TEST_F(AutomaticSwitching, TheOptionButtonsStartAndStopWithOneSwitch) {
    App& app = start();
    ui::Form1& f = app.Form1;
    f.setCurrentTabNumber(ui::Form1::SetupTab);
    f.userClick(f.optEnabled);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_EQ(switches(), 1);
    // Choosing the option that is already on must not count as another start, or it would switch a
    // second time.
    f.userClick(f.optEnabled);
    EXPECT_EQ(switches(), 1);
    f.userClick(f.optDisabled);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
}

TEST_F(AutomaticSwitching, TheScrollBarStaysWithinItsRange) {
    App& app = start();
    ui::Form1& f = app.Form1;
    f.setCurrentTabNumber(ui::Form1::SetupTab);
    // Scrolling past either end is held at the limit: 400 becomes 300 and 0 becomes 1. The lower
    // limit keeps the delay from reaching zero.
    f.userScroll(f.HScrollFreq, 400, false);
    EXPECT_EQ(app.settings.RandomizerDelay, 300);
    f.userScroll(f.HScrollFreq, 0, true);
    EXPECT_EQ(app.settings.RandomizerDelay, 1);
    EXPECT_EQ(f.lblFrequency.text(), "Randomize every  1 seconds.");
}

TEST_F(AutomaticSwitching, AnEmptyDatabaseKeepsSwitchingOnAndTriesAgain) {
    // Writes both files itself, because the fixture's `start` would put three signatures in the
    // database.
    t.writeConfig({"RandomizerDelay=2"});
    t.writeDatabase({});
    App& app = t.start();
    Timer_On(app);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(app.Form1.Timer1.enabled());
    EXPECT_FALSE(t.exists("sigfile.txt"));
    // A signature arrives; the next expiry writes it.
    t.writeDatabase({Record("New", "new\r\n")});
    // The database file was replaced behind the application's back, so the count it keeps in
    // memory has to be set by hand before a switch can find the new record.
    app.table.TotalNumberOfSigs = 1;
    tick(app, 2);
    // The record is stored with CRLF and the target file gets a bare LF, the line end in use when
    // the configuration names none.
    EXPECT_EQ(t.readFile("sigfile.txt"), "new\n");
}

TEST_F(AutomaticSwitching, AFailedWriteKeepsSwitchingGoing) {
    App& app = start({"RandomizerDelay=1"});
    // Changed in memory after the start, so the fault first shows when a switch tries to write and
    // not during the check at start-up.
    app.settings.SigTargetFilepath = t.folder() + "/missing/";
    Timer_On(app);
    tick(app, 3);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    // One try from the start and three from the ticks. A failed write neither stops the timer nor
    // skips later tries; it is reported on the message line.
    EXPECT_EQ(switches(), 4);
    EXPECT_NE(app.Form1.lblMessage.text().find("could not be written"), std::string::npos);
}

}  // namespace
}  // namespace qbx
