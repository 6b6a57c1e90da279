/*
 * Switches the editor box between signature editing and editing of the header or footer, and keeps
 * the Edit buttons in line with the frame settings. The editor object holds which block is being
 * edited; these functions ask it to begin or end, report the outcome, and redraw only on success.
 * FollowFrameTicks is the shared step after a change of setting or block.
 */
#include "app/header_footer_editing.h"

#include "app/editor.h"
#include "app/editor_view.h"
#include "app/header_footer.h"
#include "app/size_hint.h"

namespace qbx {

using signatures::EditedBlock;

void UseFrameBlock(App& app, EditedBlock block, bool use) {
    const bool header = block == EditedBlock::Header;
    (header ? app.settings.UseHeaders : app.settings.UseFooters) = use;
    (header ? app.mainWindow.chkUseHeaders : app.mainWindow.chkUseFooters).setTicked(use);
    FollowFrameTicks(app);
}

// The framed size is shown anew as well, because turning a block on or off changes the composed
// signature.
void FollowFrameTicks(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.cmdEditHeader.setEnabled(app.editor.mayEditBlock(EditedBlock::Header));
    f.cmdEditFooter.setEnabled(app.editor.mayEditBlock(EditedBlock::Footer));
    ShowEditorSignatureSize(app);
}

void EditBlock(App& app, EditedBlock block) {
    // The box is about to be given to the block, so an unsaved signature edit is stored first; if
    // that fails, nothing changes.
    if (!SavePendingEdit(app)) {
        return;
    }
    app.mainWindow.setMousePointer(ui::MousePointer::Hourglass);
    // A block edited before is stored first.
    const signatures::Expected<signatures::StoredBlocks> begun = app.editor.beginBlock(block);
    ShowStoredBlocks(app, begun);
    app.mainWindow.setMousePointer(ui::MousePointer::Default);
    if (!begun) {
        return;
    }
    // Runs after beginBlock, since mayEditBlock depends on the block now in the box.
    FollowFrameTicks(app);
    SuspendSwitching(app);
    ShowEditor(app);
    app.mainWindow.lblEditorMessage.setText(block == EditedBlock::Header
                                                ? "Edit your header. Any changes will be saved."
                                                : "Edit your footer. Any changes will be saved.");
}

bool EndBlockEditing(App& app) {
    app.mainWindow.setMousePointer(ui::MousePointer::Hourglass);
    const signatures::Expected<signatures::StoredBlocks> ended = app.editor.endBlock();
    ShowStoredBlocks(app, ended);
    app.mainWindow.setMousePointer(ui::MousePointer::Default);
    // Leaving before the redraw keeps the label and the block's text on screen, so the user can
    // try again.
    if (!ended) {
        return false;
    }
    FollowFrameTicks(app);
    ShowEditor(app);
    // ShowEditor leaves this label alone, so the block's own note has to be replaced here.
    app.mainWindow.lblEditorMessage.setText(
        "Select a signature to edit from the selections above.");
    return true;
}

void ConnectHeaderFooterEditingHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.cmdEditHeader.onClick = [&app] { EditBlock(app, EditedBlock::Header); };
    f.cmdEditFooter.onClick = [&app] { EditBlock(app, EditedBlock::Footer); };
    f.lblHFBig.onClick = [&app] { EndBlockEditing(app); };
    f.chkUseHeaders.onClick = [&app] {
        app.settings.UseHeaders = app.mainWindow.chkUseHeaders.ticked();
        FollowFrameTicks(app);
    };
    f.chkUseFooters.onClick = [&app] {
        app.settings.UseFooters = app.mainWindow.chkUseFooters.ticked();
        FollowFrameTicks(app);
    };
}

}  // namespace qbx
