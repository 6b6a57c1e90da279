#include "app/tab_switch.h"

#include "app/editor_view.h"
#include "app/header_footer.h"
#include "app/header_footer_editing.h"
#include "app/randomizer_control.h"

namespace qbx {

using ui::Form1;

std::string GroupedSize(long long bytes) {
    if (bytes <= 0) {
        return {};
    }
    std::string digits = std::to_string(bytes);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}

void ShowDatabaseCounters(App& app) {
    const signatures::SignatureTable& s = app.table;
    app.Form1.lblDBEntries.setText(std::to_string(s.TotalNumberOfSigs));
    app.Form1.lblDBPurge.setText(std::to_string(s.PurgeCount));
    app.Form1.lblDBSize.setText(GroupedSize(s.DBaseFileSize));
}

namespace {

// Coming back to the Editor tab ends a header or footer edit left open there.
void enterEditorTab(App& app) {
    Form1& f = app.Form1;
    if (app.editor.block() != signatures::EditedBlock::None) {
        EndBlockEditing(app);
    }
    ShowEditor(app);
    if (app.settings.RandomizerEnabled) {
        app.editor.holdTyping();
        f.txtSignature.setEnabled(true);
        f.lblMessage1.setEnabled(true);
        f.lblMessage1.setText(
            "Editing a signature will suspend the randomizer. It will resume when you leave the "
            "Edit tab.");
    }
}

}  // namespace

void TabSwitch(App& app) {
    Form1& f = app.Form1;
    const int tab = f.CurrentTabNumber();
    if (!SavePendingEdit(app)) {
        // The edit could not be saved: the editor stays in front, the edit in its box.
        f.setCurrentTabNumber(Form1::EditorTab);
        return;
    }
    // Leaving the Editor tab stores an edited block, which stays in the box until the
    // Editor tab returns; a failure is said, and the block stays pending.
    if (tab != Form1::EditorTab && app.editor.blockChanged()) {
        HF_Save(app);
    }
    if (tab == Form1::MainTab) {
        f.cmdStartAgent.setEnabled(!app.settings.SigNewsreader.empty());
    }
    if (tab == Form1::EditorTab) {
        enterEditorTab(app);
    }
    if (tab == Form1::SetupTab) {
        f.cmdSaveConfig.setText("Save Configuration");
    }
    UpdateDeleteButton(app);
    if (tab == Form1::DatabaseTab) {
        ShowDatabaseCounters(app);
    }
    if (app.switcher.paused()) {
        Timer_On(app);
    }
}

void ConnectTabHandlers(App& app) {
    app.Form1.SSTab1.onClick = [&app] { TabSwitch(app); };
}

}  // namespace qbx
