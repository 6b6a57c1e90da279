#include "app/header_footer_editing.h"

#include "app/editor.h"
#include "app/editor_view.h"
#include "app/header_footer.h"
#include "app/size_hint.h"

namespace qbx {

using signatures::EditedBlock;

void Headers_On(App& app) {
    app.settings.UseHeaders = true;
    app.Form1.chkUseHeaders.setTicked(true);
    HeadersRefresh(app);
}

void Headers_Off(App& app) {
    app.settings.UseHeaders = false;
    app.Form1.chkUseHeaders.setTicked(false);
    HeadersRefresh(app);
}

void Footers_On(App& app) {
    app.settings.UseFooters = true;
    app.Form1.chkUseFooters.setTicked(true);
    HeadersRefresh(app);
}

void Footers_Off(App& app) {
    app.settings.UseFooters = false;
    app.Form1.chkUseFooters.setTicked(false);
    HeadersRefresh(app);
}

void HeadersRefresh(App& app) {
    ui::Form1& f = app.Form1;
    const EditedBlock block = app.editor.block();
    f.cmdEditHeader.setEnabled(app.settings.UseHeaders && block != EditedBlock::Header);
    f.cmdEditFooter.setEnabled(app.settings.UseFooters && block != EditedBlock::Footer);
    ShowEditorSignatureSize(app);
}

void EditBlock(App& app, EditedBlock block) {
    if (!SavePendingEdit(app)) {
        return;
    }
    app.Form1.setMousePointer(ui::MousePointer::Hourglass);
    // A block edited before is stored first.
    const signatures::BlockOutcome begun = app.editor.beginBlock(block);
    ShowBlockOutcome(app, begun);
    app.Form1.setMousePointer(ui::MousePointer::Default);
    if (!begun.ok) {
        return;
    }
    HeadersRefresh(app);
    SuspendSwitching(app);
    ShowEditor(app);
    app.Form1.lblMessage1.setText(block == EditedBlock::Header
                                      ? "Edit your header. Any changes will be saved."
                                      : "Edit your footer. Any changes will be saved.");
}

bool EndBlockEditing(App& app) {
    app.Form1.setMousePointer(ui::MousePointer::Hourglass);
    const signatures::BlockOutcome ended = app.editor.endBlock();
    ShowBlockOutcome(app, ended);
    app.Form1.setMousePointer(ui::MousePointer::Default);
    if (!ended.ok) {
        return false;
    }
    HeadersRefresh(app);
    ShowEditor(app);
    app.Form1.lblMessage1.setText("Select a signature to edit from the selections above.");
    return true;
}

void ConnectHeaderFooterEditingHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.cmdEditHeader.onClick = [&app] { EditBlock(app, EditedBlock::Header); };
    f.cmdEditFooter.onClick = [&app] { EditBlock(app, EditedBlock::Footer); };
    f.lblHFBig.onClick = [&app] { EndBlockEditing(app); };
    f.chkUseHeaders.onClick = [&app] {
        app.settings.UseHeaders = app.Form1.chkUseHeaders.ticked();
        HeadersRefresh(app);
    };
    f.chkUseFooters.onClick = [&app] {
        app.settings.UseFooters = app.Form1.chkUseFooters.ticked();
        HeadersRefresh(app);
    };
}

}  // namespace qbx
