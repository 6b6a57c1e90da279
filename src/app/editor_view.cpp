#include "app/editor_view.h"

#include "app/signatures.h"
#include "app/size_hint.h"
#include "app/status_line.h"
#include "signatures/records.h"

namespace qbx {

namespace {

using signatures::EditedBlock;

// The controls that change places when block editing begins or ends.
void showFace(App& app) {
    ui::MainWindow& f = app.mainWindow;
    const EditedBlock block = app.editor.block();
    const bool selection = block == EditedBlock::None;
    for (ui::Control* control : {&f.frmSignatureToEdit, &f.lstCurrentSig, &f.cmdCreateNewSig,
                                 &f.cmdDeleteSig, &f.cmdSave}) {
        control->setVisible(selection);
    }
    for (ui::Control* control : {&f.frmHFEdit, &f.lblHFBig, &f.lblHFSmall}) {
        control->setVisible(!selection);
    }
    if (!selection) {
        f.lblHFBig.setText(signatures::BlockName(block));
    }
}

// What a load shows besides the box itself.
void showLoaded(App& app) {
    ui::MainWindow& f = app.mainWindow;
    ShowEditorCounters(app);
    f.lblEditorMessage.setText("Blank lines at the end of your signature will be deleted.");
    f.cmdSetCurrent.setEnabled(true);
}

std::string savedMessage(App& app, const std::string& title, const std::string& text) {
    formats::SigRecord saved = app.editor.record();
    saved.Title = title;
    saved.Text = text;
    // Every character is kept; only a text longer than its field is cut, and said so.
    return " Saved '" + title + "' successfully." + signatures::CutTextNote(saved) +
           SizeWarningFor(ComposedWithFrame(app, text));
}

}  // namespace

int RecordAt(int listPosition) {
    return listPosition + 1;
}

int ListPositionOf(int record) {
    return record - 1;
}

void ShowEditor(App& app) {
    ui::MainWindow& f = app.mainWindow;
    const signatures::SignatureEditor& editor = app.editor;
    // The box's Change hands the same text back, which the editor takes as no change.
    f.txtSignature.setText(editor.text());
    ShowEditorSignatureSize(app);
    f.cmdSave.setEnabled(editor.typed());
    f.cmdSave.setText(editor.typed() ? "&Cancel Changes" : "Cancel Changes");
    // Likewise its Click: the mark the editor holds is no change of it.
    f.chkPurge.setTicked(editor.record().MarkedForDeletion == formats::kMarked);
    showFace(app);
}

bool LoadSignature(App& app, int n) {
    const signatures::Outcome loaded = app.editor.pick(n);
    if (loaded) {
        ShowEditor(app);
        showLoaded(app);
    } else {
        ShowProblem(app, loaded.failure());
    }
    ShowDeleteButton(app);
    return loaded.ok();
}

bool SaveSignature(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.setEnabled(false);
    f.setMousePointer(ui::MousePointer::Hourglass);
    const std::string title = app.table.titleOf(app.editor.picked());
    const signatures::Expected<signatures::SavedEdit> saved = app.editor.savePending();
    ShowEditor(app);
    const bool written = saved && saved->written;
    if (!saved) {
        // The edit stays in the box, still pending: nothing the user typed is lost, and
        // the action that asked for the save does not go on.
        ShowProblem(app, saved.failure());
    } else if (written) {
        ShowStatus(app, savedMessage(app, title, saved->text));
        ReadAllSignatures(app, EditorList::Keep);
    }
    f.setMousePointer(ui::MousePointer::Default);
    f.setEnabled(true);
    if (written) {
        if (saved->reread) {
            showLoaded(app);
        } else {
            ShowProblem(app, saved->reread.failure());
        }
        ShowDeleteButton(app);
    }
    return saved.ok();
}

bool SavePendingEdit(App& app) {
    return !app.editor.changed() || SaveSignature(app);
}

void ForgetEditedSignature(App& app) {
    app.editor.forget();
    ShowEditor(app);
    ShowEditorCounters(app);
}

}  // namespace qbx
