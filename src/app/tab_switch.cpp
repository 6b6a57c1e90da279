#include "app/tab_switch.h"

#include "app/editor_view.h"
#include "app/header_footer.h"
#include "app/header_footer_editing.h"
#include "app/signatures.h"
#include "app/switching_control.h"

namespace qbx {

using ui::MainWindow;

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
    app.mainWindow.lblDBEntries.setText(std::to_string(s.count));
    app.mainWindow.lblDBPurge.setText(std::to_string(s.markedCount));
    app.mainWindow.lblDBSize.setText(GroupedSize(s.fileSize));
}

namespace {

// Coming back to the Editor tab ends a header or footer edit left open there.
void enterEditorTab(App& app) {
    MainWindow& f = app.mainWindow;
    if (app.editor.block() != signatures::EditedBlock::None) {
        EndBlockEditing(app);
    }
    ShowEditor(app);
    if (app.settings.RandomizerEnabled) {
        app.editor.holdTyping();
        f.txtSignature.setEnabled(true);
        f.lblEditorMessage.setEnabled(true);
        f.lblEditorMessage.setText(
            "Editing a signature will suspend the randomizer. It will resume when you leave the "
            "Edit tab.");
    }
}

}  // namespace

void TabChanged(App& app) {
    MainWindow& f = app.mainWindow;
    const int tab = f.CurrentTabNumber();
    if (!SavePendingEdit(app)) {
        // The edit could not be saved: the editor stays in front, the edit in its box.
        f.setCurrentTabNumber(MainWindow::EditorTab);
        return;
    }
    // Leaving the Editor tab stores an edited block, which stays in the box until the
    // Editor tab returns; a failure is said, and the block stays pending.
    if (tab != MainWindow::EditorTab) {
        ShowStoredBlocks(app, app.editor.leave());
    }
    if (tab == MainWindow::MainTab) {
        f.cmdLaunchNewsreader.setEnabled(!app.settings.SigNewsreader.empty());
    }
    if (tab == MainWindow::EditorTab) {
        enterEditorTab(app);
    }
    if (tab == MainWindow::SetupTab) {
        f.cmdSaveConfig.setText("Save Configuration");
    }
    ShowDeleteButton(app);
    if (tab == MainWindow::DatabaseTab) {
        ShowDatabaseCounters(app);
    }
    if (app.switcher.paused()) {
        StartSwitching(app);
    }
}

void ConnectTabHandlers(App& app) {
    app.mainWindow.SSTab1.onClick = [&app] { TabChanged(app); };
}

}  // namespace qbx
