#include "app/keyboard_commands.h"

#include "app/editor.h"
#include "app/header_footer_editing.h"
#include "app/switching_control.h"

namespace qbx {

namespace {

using ui::MainWindow;

void showTab(App& app, int tab) {
    app.mainWindow.setCurrentTabNumber(tab);
}

void editBlockFromKey(App& app, signatures::EditedBlock block) {
    if (app.editor.mayEditBlock(block)) {
        showTab(app, MainWindow::EditorTab);
        EditBlock(app, block);
    }
}

// Every key the program gives a meaning, once. A text box that edits, or holds a
// selection, keeps the editing keys every desktop user expects; everywhere else the keys
// are the program's commands.
const KeyBinding kKeyBindings[] = {
    {CtrlKey('A'), KeyPlace::TextBox, "select all", nullptr},
    {CtrlKey('C'), KeyPlace::TextBox, "copy", nullptr},
    {CtrlKey('X'), KeyPlace::TextBox, "cut", nullptr},
    {CtrlKey('V'), KeyPlace::TextBox, "paste", nullptr},
    {CtrlKey('N'), KeyPlace::Anywhere, "Create New",
     [](App& app) {
         showTab(app, MainWindow::EditorTab);
         CreateNewSignature(app);
     }},
    {CtrlKey('C'), KeyPlace::Anywhere, "Set As Current", [](App& app) { SetAsCurrent(app); }},
    {CtrlKey('T'), KeyPlace::Anywhere, "Start or Stop", [](App& app) { ToggleSwitching(app); }},
    {CtrlKey('R'), KeyPlace::Anywhere, "Edit Header",
     [](App& app) { editBlockFromKey(app, signatures::EditedBlock::Header); }},
    {CtrlKey('F'), KeyPlace::Anywhere, "Edit Footer",
     [](App& app) { editBlockFromKey(app, signatures::EditedBlock::Footer); }},
    {CtrlKey('I'), KeyPlace::Anywhere, "the Main tab",
     [](App& app) { showTab(app, MainWindow::MainTab); }},
    {CtrlKey('E'), KeyPlace::Anywhere, "the Editor tab",
     [](App& app) { showTab(app, MainWindow::EditorTab); }},
    {CtrlKey('S'), KeyPlace::Anywhere, "the Setup tab",
     [](App& app) { showTab(app, MainWindow::SetupTab); }},
    {CtrlKey('A'), KeyPlace::Anywhere, "the Database tab",
     [](App& app) { showTab(app, MainWindow::DatabaseTab); }},
};

const KeyBinding* bindingOf(int key, KeyPlace place) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.key == key && binding.place == place) {
            return &binding;
        }
    }
    return nullptr;
}

// A box the user types into, or copies from: the editor's box, and the Main tab's while
// part of it is selected.
bool editsText(const ui::Control& control) {
    return control.kind() == ui::ControlKind::TextBox &&
           (!control.style.readOnly || control.selLength() > 0);
}

}  // namespace

const std::vector<KeyBinding>& KeyBindings() {
    static const std::vector<KeyBinding> bindings(std::begin(kKeyBindings), std::end(kKeyBindings));
    return bindings;
}

void RunKeyCommand(App& app, int key) {
    if (const KeyBinding* binding = bindingOf(key, KeyPlace::Anywhere)) {
        binding->run(app);
    }
}

void KeyTypedInto(App& app, const ui::Control& control, int key) {
    if (editsText(control) && bindingOf(key, KeyPlace::TextBox)) {
        return;  // the box's own key
    }
    RunKeyCommand(app, key);
}

void ConnectKeyboardCommands(App& app) {
    MainWindow& f = app.mainWindow;
    // No control of the Database tab takes part, nor the mark box, the two path boxes
    // and the two size boxes.
    ui::Control* const controls[] = {
        &f.SSTab1,
        // Main tab.
        &f.txtCurrentSignature,
        &f.cmdUpdateNow,
        &f.cmdStartStop,
        &f.cmdMinimize,
        &f.cmdExit,
        &f.cmdLaunchNewsreader,
        &f.cmdNewsreaderToTop,
        &f.cmdMinimizeNewsreader,
        // Editor tab.
        &f.lstCurrentSig,
        &f.txtSignature,
        &f.cmdCreateNewSig,
        &f.cmdDeleteSig,
        &f.cmdSetCurrent,
        &f.cmdSave,
        &f.cmdEditHeader,
        &f.cmdEditFooter,
        &f.cmdStartStopOnEditor,
        // Setup tab.
        &f.cmdSigFile,
        &f.cmdChangeNewsreader,
        &f.optEnabled,
        &f.optDisabled,
        &f.HScrollFreq,
        &f.cmdStartStopOnSetup,
        &f.optFPitchFixed,
        &f.optFPitchVariable,
        &f.chkUseHeaders,
        &f.chkUseFooters,
        &f.chkSetCurrentSwitchTab,
        &f.chkSetCurrentMinimize,
        &f.chkMinimize,
        &f.chkLaunchNewsreader,
        &f.cmdSaveConfig,
        // About tab.
        &f.cmdDocs,
        &f.cmdRevisionHistory,
        &f.cmdPlannedChanges,
        &f.cmdContributors,
        &f.cmdEULA,
        &f.cmdTheAuthor,
    };
    for (ui::Control* control : controls) {
        control->onKeyPress = [&app, control](int key) { KeyTypedInto(app, *control, key); };
    }
}

}  // namespace qbx
