#include "app/signatures.h"

#include "app/database_tab.h"
#include "app/size_hint.h"
#include "app/status_line.h"
#include "app/switching.h"
#include "base/text.h"
#include "signatures/records.h"

namespace qbx {

namespace {

using ui::MousePointer;

void fullRead(App& app, int SelectedSig) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    s.SuppressChange = true;
    signatures::TableRead read = signatures::ReadSignatureTable(app.settings.SigDBaseFile);
    if (!read.message.empty()) {
        ShowProblem(app, read.message);
    }
    app.table = std::move(read.table);
    std::vector<std::string> titles = app.table.titles();
    f.lstBatch.setItems(titles);
    // Filling the list clears its selection without a Click.
    ShowBatchSelection(app);
    if (SelectedSig != KeepEditorList) {
        f.lstCurrentSig.setItems(std::move(titles));
        f.txtSignature.setText("");
    }
    DisplayNumberSigs(app);
    s.SuppressChange = false;
}

// Reads record n for the editor or a switch; false, said on the status line, when it
// cannot.
bool readOne(App& app, int n, formats::SigRecord& record) {
    const signatures::Outcome read = signatures::ReadRecord(app.settings.SigDBaseFile, n, record);
    if (!read) {
        ShowProblem(app, read.message);
    }
    return read.ok;
}

void loadIntoEditor(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    s.SuppressChange = true;
    f.txtSignature.setText(s.txtTemp);
    s.SuppressChange = false;
    s.LoadedSigText = f.txtSignature.text();
    DisplayNumberSigs(app);
    f.cmdSave.setEnabled(false);
    f.cmdSave.setText("Cancel Changes");
    f.lblMessage1.setText("Blank lines at the end of your signature will be deleted.");
    f.cmdSetCurrent.setEnabled(true);
}

bool editorRead(App& app, int n) {
    AppState& s = app.state;
    formats::SigRecord record;
    if (!readOne(app, n, record)) {
        return false;
    }
    s.txtTemp = record.Text;
    s.SigBuffer = record;
    app.Form1.chkPurge.setTicked(record.MarkedForDeletion == formats::kMarked);
    loadIntoEditor(app);
    return true;
}

}  // namespace

bool SigRead(App& app, SigReadMode mode, int SelectedSig) {
    if (mode == SigReadMode::RndSig) {
        // The switch reads and composes through the signature layer.
        return SwitchRead(app, SelectedSig);
    }
    AppState& s = app.state;
    s.ReadingDatabase = true;
    bool read = true;
    if (mode == SigReadMode::ListBox) {
        fullRead(app, SelectedSig);
    } else {
        read = editorRead(app, SelectedSig);
    }
    if (app.table.TotalNumberOfSigs == 1) {
        app.Form1.cmdDeleteSig.setEnabled(false);
    }
    s.ReadingDatabase = false;
    return read;
}

void StripCR(App& app) {
    app.state.SigWorkText = signatures::TextForStorage(app.state.SigWorkText);
}

bool SigSave(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    const std::string& database = app.settings.SigDBaseFile;
    f.setEnabled(false);
    f.setMousePointer(MousePointer::Hourglass);

    s.SigWorkText = f.txtSignature.text();
    StripCR(app);
    s.SuppressChange = true;
    f.txtSignature.setText(s.SigWorkText);
    s.SuppressChange = false;

    std::string message = " Saved '" + app.table.titleOf(s.EditedSigNumber) + "' successfully.";
    if (s.SigChanged) {
        s.SigBuffer.Text = f.txtSignature.text();
        message += signatures::CutTextNote(s.SigBuffer);
        message += SizeWarningFor(ComposedWithFrame(app, s.SigBuffer.Text));
        const signatures::Outcome saved =
            signatures::SaveRecord(database, s.EditedSigNumber, s.SigBuffer);
        if (!saved) {
            // The edit stays in the box, still pending: nothing the user typed is lost, and
            // the action that asked for the save does not go on.
            ShowProblem(app, saved.message);
            f.setMousePointer(MousePointer::Default);
            f.setEnabled(true);
            return false;
        }
    }
    signatures::Outcome deleted;
    if (s.SkipSavingSigNumber > 0) {
        const std::string title = app.table.titleOf(s.SkipSavingSigNumber);
        deleted = signatures::DeleteRecord(database, s.SkipSavingSigNumber);
        if (deleted) {
            message = " '" + title + "' has been deleted.";
        }
    }
    s.SigChanged = false;
    if (deleted) {
        ShowStatus(app, message);
    }
    SigRead(app, SigReadMode::ListBox, KeepEditorList);
    f.setMousePointer(MousePointer::Default);
    f.setEnabled(true);

    if (s.SkipSavingSigNumber == 0) {
        if (s.CurrentSigNumber >= 1) {
            SigRead(app, SigReadMode::EditSig, s.CurrentSigNumber);
        }
    } else if (f.lstCurrentSig.listIndex() >= 0) {
        SigRead(app, SigReadMode::EditSig, f.lstCurrentSig.listIndex() + 1);
    }
    // The reloads report their own troubles; that the record was not taken out matters
    // more.
    if (!deleted) {
        ShowProblem(app, deleted.message);
    }
    return deleted.ok;
}

bool SavePendingEdit(App& app) {
    return !app.state.SigChanged || SigSave(app);
}

void DisplayNumberSigs(App& app) {
    const AppState& s = app.state;
    ui::Form1& f = app.Form1;
    f.lblTab2NumberSigs.setText(s.CurrentSigNumber <= 0
                                    ? std::string("No signature currently selected.")
                                    : "Current Signature:" + NumberText(s.CurrentSigNumber));
    f.lblTab2TotalSigs.setText("Total Signatures:" + NumberText(app.table.TotalNumberOfSigs));
    f.lblTab2NumberSigs.refresh();
    f.lblTab2TotalSigs.refresh();
}

bool AppendSignature(App& app, const formats::SigRecord& record) {
    const signatures::Outcome added =
        signatures::AppendRecord(app.settings.SigDBaseFile, app.table, record);
    if (!added) {
        ShowProblem(app, added.message);
    }
    return added.ok;
}

}  // namespace qbx
