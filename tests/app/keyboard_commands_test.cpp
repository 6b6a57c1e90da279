// The Ctrl-key commands and the controls that take part in them.

#include "app/keyboard_commands.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::MainWindow;

constexpr int ctrl(char letter) {
    return letter - 'A' + 1;
}

// The extra configuration lines are for tests that need a setting turned on before the program
// starts.
App& start(TestApp& t, const std::vector<std::string>& config = {}) {
    return t.start({Record("One", "first\r\n"), Record("Two", "second\r\n")}, config);
}

TEST(RunKeyCommand, TheTabKeysBringTheirTabs) {
    const struct {
        int code;
        int tab;
    } cases[] = {
        {ctrl('I'), MainWindow::MainTab},  {ctrl('E'), MainWindow::EditorTab},
        {ctrl('S'), MainWindow::SetupTab}, {ctrl('A'), MainWindow::DatabaseTab},
        {ctrl('H'), MainWindow::AboutTab},  // no command: the tab stays
        {'a', MainWindow::AboutTab},
    };
    TestApp t;
    App& app = start(t);
    for (const auto& c : cases) {
        // Going back to the About tab before each key makes "nothing happened" visible: it is the
        // tab expected for keys without a command.
        app.mainWindow.setCurrentTabNumber(MainWindow::AboutTab);
        RunKeyCommand(app, c.code);
        EXPECT_EQ(app.mainWindow.CurrentTabNumber(), c.tab) << c.code;
    }
}

TEST(RunKeyCommand, CtrlEOnTheEditorTabRunsNoTabSwitch) {
    TestApp t;
    App& app = start(t);
    app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
    int switches = 0;
    // Replaces the program's own handler, so this test counts tab clicks and nothing reacts to
    // them.
    app.mainWindow.SSTab1.onClick = [&] { ++switches; };
    RunKeyCommand(app, ctrl('E'));
    EXPECT_EQ(switches, 0);
}

TEST(RunKeyCommand, CtrlNBringsTheEditorAndAsksForATitle) {
    TestApp t;
    App& app = start(t);
    // The answer must be in place before the key, because the command asks for the title while the
    // key is being handled.
    t.fakes.inputBox.answers = {"Typed"};
    // Typed into a button on purpose: this covers the way from a control's key handler to the
    // command, which calling RunKeyCommand would skip.
    app.mainWindow.userTypeCharacter(app.mainWindow.cmdUpdateNow, ctrl('N'));
    EXPECT_EQ(app.mainWindow.CurrentTabNumber(), MainWindow::EditorTab);
    EXPECT_EQ(t.fakes.inputBox.requests.size(), 1u);
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items().back(), "Typed");
}

TEST(RunKeyCommand, CtrlCWithNothingPickedSwitchesAtRandom) {
    TestApp t;
    App& app = start(t);
    RunKeyCommand(app, ctrl('C'));
    // A single draw shows that the signature was chosen at random, and the file shows that it was
    // also written.
    EXPECT_EQ(t.fakes.random.draws, 1);
    EXPECT_TRUE(t.exists("sigfile.txt"));
}

TEST(RunKeyCommand, CtrlTTogglesSwitchingAndTheCaptionsFollow) {
    TestApp t;
    App& app = start(t);
    RunKeyCommand(app, ctrl('T'));
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    // The ampersand marks the access key and is part of the caption. The two checks read different
    // buttons, since both must follow the one setting.
    EXPECT_EQ(app.mainWindow.cmdStartStop.text(), "S&top");
    RunKeyCommand(app, ctrl('T'));
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    EXPECT_EQ(app.mainWindow.cmdStartStopOnSetup.text(), "S&tart");
}

TEST(RunKeyCommand, CtrlRAndCtrlFActOnlyWhileTheirBlocksAreUsed) {
    TestApp off;
    // This program is started without the two settings, so both keys must leave the tab and the
    // editor alone.
    App& app = start(off);
    RunKeyCommand(app, ctrl('R'));
    RunKeyCommand(app, ctrl('F'));
    EXPECT_EQ(app.mainWindow.CurrentTabNumber(), MainWindow::MainTab);
    EXPECT_EQ(app.editor.block(), signatures::EditedBlock::None);

    TestApp on;
    App& other = start(on, {"Headers_Enabled=True", "Footers_Enabled=True"});
    RunKeyCommand(other, ctrl('R'));
    EXPECT_EQ(other.mainWindow.CurrentTabNumber(), MainWindow::EditorTab);
    EXPECT_EQ(other.editor.block(), signatures::EditedBlock::Header);
    // Goes straight from the open header to the footer, without leaving the block in between.
    RunKeyCommand(other, ctrl('F'));
    EXPECT_EQ(other.editor.block(), signatures::EditedBlock::Footer);
}

TEST(RunKeyCommand, ReachesItFromExactlyTheListedControls) {
    TestApp t;
    App& app = start(t);
    MainWindow& f = app.mainWindow;
    // These controls have no key handler, so a Ctrl-letter typed in them reaches no command. The
    // path and font boxes are among them, as are the Database tab's lists and buttons.
    const ui::Control* const silent[] = {
        &f.lstBatch,   &f.cmdDBPurge,    &f.cmdDBRefresh,   &f.cmdExecute,
        &f.cmdImport,  &f.lstImport,     &f.optBatchDelete, &f.chkPurge,
        &f.txtSigFile, &f.txtNewsreader, &f.txtFPitchFixed, &f.txtFPitchVariable,
    };
    for (const ui::Control* control : silent) {
        EXPECT_FALSE(control->onKeyPress) << control->name();
    }
    const ui::Control* const listening[] = {
        &f.SSTab1,        &f.txtCurrentSignature,   &f.cmdExit,
        &f.lstCurrentSig, &f.txtSignature,          &f.cmdSave,
        &f.HScrollFreq,   &f.chkUseFooters,         &f.cmdSaveConfig,
        &f.cmdTheAuthor,  &f.cmdMinimizeNewsreader,
    };
    for (const ui::Control* control : listening) {
        EXPECT_TRUE(control->onKeyPress) << control->name();
    }
    // A Ctrl-letter typed in a Database tab control does nothing.
    f.setCurrentTabNumber(MainWindow::DatabaseTab);
    f.userTypeCharacter(f.lstBatch, ctrl('E'));
    EXPECT_EQ(f.CurrentTabNumber(), MainWindow::DatabaseTab);
}

// In a box that edits, or holds a selection, the editing keys are the box's own: Ctrl+C
// copies without rewriting the signature file, Ctrl+A selects without changing the tab.
TEST(KeyTypedInto, ATextBoxThatEditsKeepsItsEditingKeys) {
    TestApp t;
    App& app = start(t);
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::EditorTab);
    // The baselines below are taken after this, so anything that selecting does is not blamed on
    // the keys.
    f.userSelectItem(f.lstCurrentSig, 0);
    // The file may not exist yet, in which case an empty text stands for it both here and in the
    // comparison afterwards.
    const std::string written = t.exists("sigfile.txt") ? t.readFile("sigfile.txt") : "";
    const int draws = t.fakes.random.draws;
    // Select all, copy, cut and paste. A and C are also program commands, so those two would
    // change the tab or the signature file if the box did not keep them.
    for (const char letter : {'A', 'C', 'X', 'V'}) {
        f.userTypeCharacter(f.txtSignature, ctrl(letter));
        EXPECT_EQ(f.CurrentTabNumber(), MainWindow::EditorTab) << letter;
    }
    EXPECT_EQ(t.fakes.random.draws, draws);
    EXPECT_EQ(t.exists("sigfile.txt") ? t.readFile("sigfile.txt") : "", written);
    // The program's other keys still work from the box.
    f.userTypeCharacter(f.txtSignature, ctrl('I'));
    EXPECT_EQ(f.CurrentTabNumber(), MainWindow::MainTab);

    // The Main tab's read-only box is the program's while nothing in it is selected.
    f.txtCurrentSignature.setText("shown\r\n");
    // Nothing is selected in this read-only box, so Ctrl+A is still the command that opens the
    // Database tab.
    f.userTypeCharacter(f.txtCurrentSignature, ctrl('A'));
    EXPECT_EQ(f.CurrentTabNumber(), MainWindow::DatabaseTab);
    f.setCurrentTabNumber(MainWindow::MainTab);
    // Selects the five letters of "shown". From here on the same keys belong to the box.
    f.txtCurrentSignature.setTextSelection(0, 5);
    f.userTypeCharacter(f.txtCurrentSignature, ctrl('A'));
    f.userTypeCharacter(f.txtCurrentSignature, ctrl('C'));
    EXPECT_EQ(f.CurrentTabNumber(), MainWindow::MainTab);
    EXPECT_EQ(t.fakes.random.draws, draws);
}

TEST(KeyBindings, NoKeyMeansTwoThingsInOnePlace) {
    const std::vector<KeyBinding>& bindings = KeyBindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        // Starts after i, so each pair is compared once and no binding is compared with itself.
        // The same key may occur twice as long as the places differ.
        for (size_t j = i + 1; j < bindings.size(); ++j) {
            EXPECT_FALSE(bindings[i].key == bindings[j].key &&
                         bindings[i].place == bindings[j].place)
                << bindings[i].what << " and " << bindings[j].what;
        }
        // Only a text box's own keys are left to the box.
        EXPECT_EQ(bindings[i].run == nullptr, bindings[i].place == KeyPlace::TextBox)
            << bindings[i].what;
    }
}

}  // namespace
}  // namespace qbx
