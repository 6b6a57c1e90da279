// The Ctrl-key commands and the controls that take part in them.

#include "app/keyboard_commands.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::Form1;

constexpr int ctrl(char letter) {
    return letter - 'A' + 1;
}

App& start(TestApp& t, const std::vector<std::string>& config = {}) {
    return t.start({Record("One", "first\r\n"), Record("Two", "second\r\n")}, config);
}

TEST(SendKey, TheTabKeysBringTheirTabs) {
    const struct {
        int code;
        int tab;
    } cases[] = {
        {ctrl('I'), Form1::MainTab},  {ctrl('E'), Form1::EditorTab},
        {ctrl('S'), Form1::SetupTab}, {ctrl('A'), Form1::DatabaseTab},
        {ctrl('H'), Form1::AboutTab},  // no command: the tab stays
        {'a', Form1::AboutTab},
    };
    TestApp t;
    App& app = start(t);
    for (const auto& c : cases) {
        app.Form1.setCurrentTabNumber(Form1::AboutTab);
        SendKey(app, c.code);
        EXPECT_EQ(app.Form1.CurrentTabNumber(), c.tab) << c.code;
    }
}

TEST(SendKey, CtrlEOnTheEditorTabRunsNoTabSwitch) {
    TestApp t;
    App& app = start(t);
    app.Form1.setCurrentTabNumber(Form1::EditorTab);
    int switches = 0;
    app.Form1.SSTab1.onClick = [&] { ++switches; };
    SendKey(app, ctrl('E'));
    EXPECT_EQ(switches, 0);
}

TEST(SendKey, CtrlNBringsTheEditorAndAsksForATitle) {
    TestApp t;
    App& app = start(t);
    t.fakes.inputBox.answers = {"Typed"};
    app.Form1.userTypeCharacter(app.Form1.cmdRandomizeNow, ctrl('N'));
    EXPECT_EQ(app.Form1.CurrentTabNumber(), Form1::EditorTab);
    EXPECT_EQ(t.fakes.inputBox.requests.size(), 1u);
    EXPECT_EQ(app.Form1.lstCurrentSig.items().back(), "Typed");
}

TEST(SendKey, CtrlCWithNothingPickedSwitchesAtRandom) {
    TestApp t;
    App& app = start(t);
    SendKey(app, ctrl('C'));
    EXPECT_EQ(t.fakes.random.draws, 1);
    EXPECT_TRUE(t.exists("sigfile.txt"));
}

TEST(SendKey, CtrlTTogglesSwitchingAndTheCaptionsFollow) {
    TestApp t;
    App& app = start(t);
    SendKey(app, ctrl('T'));
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_EQ(app.Form1.cmdStopRandomizer.text(), "S&top");
    SendKey(app, ctrl('T'));
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    EXPECT_EQ(app.Form1.cmdStopRandomizer2.text(), "S&tart");
}

TEST(SendKey, CtrlRAndCtrlFActOnlyWhileTheirButtonsAreEnabled) {
    TestApp off;
    App& app = start(off);
    SendKey(app, ctrl('R'));
    SendKey(app, ctrl('F'));
    EXPECT_EQ(app.Form1.CurrentTabNumber(), Form1::MainTab);
    EXPECT_EQ(app.editor.block(), signatures::EditedBlock::None);

    TestApp on;
    App& other = start(on, {"Headers_Enabled=True", "Footers_Enabled=True"});
    SendKey(other, ctrl('R'));
    EXPECT_EQ(other.Form1.CurrentTabNumber(), Form1::EditorTab);
    EXPECT_EQ(other.editor.block(), signatures::EditedBlock::Header);
    SendKey(other, ctrl('F'));
    EXPECT_EQ(other.editor.block(), signatures::EditedBlock::Footer);
}

TEST(SendKey, ReachesItFromExactlyTheListedControls) {
    TestApp t;
    App& app = start(t);
    Form1& f = app.Form1;
    const ui::Control* const silent[] = {
        &f.lstBatch,   &f.cmdDBPurge,    &f.cmdDBRefresh,   &f.cmdExecute,
        &f.cmdImport,  &f.lstImport,     &f.optBatchDelete, &f.chkPurge,
        &f.txtSigFile, &f.txtNewsreader, &f.txtFPitchFixed, &f.txtFPitchVariable,
    };
    for (const ui::Control* control : silent) {
        EXPECT_FALSE(control->onKeyPress) << control->name();
    }
    const ui::Control* const listening[] = {
        &f.SSTab1,        &f.txtTab1_CurrentSig, &f.cmdExit,
        &f.lstCurrentSig, &f.txtSignature,       &f.cmdSave,
        &f.HScrollFreq,   &f.chkUseFooters,      &f.cmdSaveConfig,
        &f.cmdTheAuthor,  &f.cmdAgentRestore,
    };
    for (const ui::Control* control : listening) {
        EXPECT_TRUE(control->onKeyPress) << control->name();
    }
    // A Ctrl-letter typed in a Database tab control does nothing.
    f.setCurrentTabNumber(Form1::DatabaseTab);
    f.userTypeCharacter(f.lstBatch, ctrl('E'));
    EXPECT_EQ(f.CurrentTabNumber(), Form1::DatabaseTab);
}

}  // namespace
}  // namespace qbx
