#include "app/header_footer_editing.h"

#include "app/editor.h"
#include "app/header_footer.h"
#include "app/randomizer_control.h"
#include "app/signatures.h"
#include "app/size_hint.h"
#include "base/text.h"

namespace qbx {

namespace {

// The controls that change places when block editing begins or ends.
void showSelectionArea(App& app, bool selection) {
    ui::Form1& f = app.Form1;
    for (ui::Control* control : {&f.frm1_CurrentSig, &f.lstCurrentSig, &f.cmdCreateNewSig}) {
        control->setVisible(selection);
    }
    f.cmdDeleteSig.setVisible(selection);
    for (ui::Control* control : {&f.frmHFEdit, &f.lblHFBig, &f.lblHFSmall}) {
        control->setVisible(!selection);
    }
    f.cmdSave.setVisible(selection);
}

}  // namespace

void Headers_On(App& app) {
    app.settings.UseHeaders = true;
    app.Form1.chkUseHeaders.setTicked(true);
    app.Form1.cmdEditHeader.setEnabled(true);
}

void Headers_Off(App& app) {
    app.settings.UseHeaders = false;
    app.Form1.chkUseHeaders.setTicked(false);
    app.Form1.cmdEditHeader.setEnabled(false);
}

void Footers_On(App& app) {
    app.settings.UseFooters = true;
    app.Form1.chkUseFooters.setTicked(true);
    app.Form1.cmdEditFooter.setEnabled(true);
}

void Footers_Off(App& app) {
    app.settings.UseFooters = false;
    app.Form1.chkUseFooters.setTicked(false);
    app.Form1.cmdEditFooter.setEnabled(false);
}

void HeadersRefresh(App& app) {
    app.settings.UseHeaders ? Headers_On(app) : Headers_Off(app);
    app.settings.UseFooters ? Footers_On(app) : Footers_Off(app);
    ShowEditorSignatureSize(app);
}

void HFEdit_Show(App& app) {
    AppState& s = app.state;
    showSelectionArea(app, false);
    const std::string text =
        JoinLines(s.EditingBlock == "Header" ? app.blocks.HeaderLines : app.blocks.FooterLines);
    // Held for the whole edit, so that typing there is no change of the picked signature.
    s.SuppressChange = true;
    app.Form1.txtSignature.setText(text);
    ShowEditorSignatureSize(app);
}

void HFEdit_Hide(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    showSelectionArea(app, true);
    f.cmdSave.setEnabled(false);
    s.SuppressChange = true;
    f.txtSignature.setText(s.SavedEditorText);
    f.lblMessage1.setText("Select a signature to edit from the selections above.");
    s.SuppressChange = false;
    ShowEditorSignatureSize(app);
}

void EditBlock(App& app, const std::string& block) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    const bool header = block == "Header";
    if (!SavePendingEdit(app)) {
        return;
    }
    if (s.EditingBlock.empty()) {
        s.SavedEditorText = f.txtSignature.text();
    }
    HeadersRefresh(app);
    (header ? f.cmdEditHeader : f.cmdEditFooter).setEnabled(false);
    HF_Save(app);
    s.EditingBlock = block;
    f.lblHFBig.setText(block);
    SuspendSwitching(app);
    HFEdit_Show(app);
    f.lblMessage1.setText(header ? "Edit your header. Any changes will be saved."
                                 : "Edit your footer. Any changes will be saved.");
}

void EndBlockEditing(App& app) {
    HeadersRefresh(app);
    HF_Save(app);
    app.state.EditingBlock.clear();
    HFEdit_Hide(app);
}

void ConnectHeaderFooterEditingHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.cmdEditHeader.onClick = [&app] { EditBlock(app, "Header"); };
    f.cmdEditFooter.onClick = [&app] { EditBlock(app, "Footer"); };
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
