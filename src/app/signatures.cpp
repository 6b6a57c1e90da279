#include "app/signatures.h"

#include <optional>

#include "app/batch_list.h"
#include "app/size_hint.h"
#include "app/status_line.h"
#include "app/switching.h"
#include "base/shared_texts.h"
#include "base/text.h"
#include "signatures/records.h"

namespace qbx {

namespace {

void fullRead(App& app, int SelectedSig) {
    ui::Form1& f = app.Form1;
    const std::string& path = app.settings.SigDBaseFile;
    std::optional<signatures::TableRead> early = app.tableReadAhead.take(path);
    signatures::TableRead read = early ? std::move(*early) : signatures::ReadSignatureTable(path);
    if (!read.message.empty()) {
        ShowProblem(app, read.message);
    }
    app.table = std::move(read.table);
    // The file the switch keeps open may be one a purge or a removal replaced, whose space
    // is freed only once nothing holds it; the next switch opens the file anew.
    app.switchFiles.database.close();
    // Both lists show the table's own titles, not copies of them.
    const SharedTexts titles = app.table.titles();
    f.lstBatch.setItems(titles);
    // Filling the list clears its selection without a Click.
    ShowBatchSelection(app);
    if (SelectedSig != KeepEditorList) {
        f.lstCurrentSig.setItems(titles);
    }
    DisplayNumberSigs(app);
}

}  // namespace

bool SigRead(App& app, SigReadMode mode, int SelectedSig) {
    if (mode == SigReadMode::RndSig) {
        // The switch reads and composes through the signature layer.
        return SwitchRead(app, SelectedSig);
    }
    fullRead(app, SelectedSig);
    if (app.table.TotalNumberOfSigs == 1) {
        app.Form1.cmdDeleteSig.setEnabled(false);
    }
    return true;
}

void DisplayNumberSigs(App& app) {
    ui::Form1& f = app.Form1;
    const int picked = app.editor.picked();
    f.lblTab2NumberSigs.setText(picked <= 0 ? std::string("No signature currently selected.")
                                            : "Current Signature:" + NumberText(picked));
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
