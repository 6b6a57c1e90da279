#include "app/signatures.h"

#include <optional>

#include "app/batch_list.h"
#include "app/size_hint.h"
#include "app/status_line.h"
#include "base/shared_texts.h"
#include "base/text.h"
#include "signatures/records.h"

namespace qbx {

namespace {

void fullRead(App& app, EditorList editorList) {
    ui::MainWindow& f = app.mainWindow;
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
    if (editorList == EditorList::Fill) {
        f.lstCurrentSig.setItems(titles);
    }
    ShowEditorCounters(app);
}

}  // namespace

void ReadAllSignatures(App& app, EditorList editorList) {
    fullRead(app, editorList);
    ShowDeleteButton(app);
}

void ShowEditorCounters(App& app) {
    ui::MainWindow& f = app.mainWindow;
    const int picked = app.editor.picked();
    f.lblPickedSignature.setText(picked <= 0 ? std::string("No signature currently selected.")
                                             : "Current Signature:" + NumberText(picked));
    f.lblTotalSignatures.setText("Total Signatures:" + NumberText(app.table.count));
    f.lblPickedSignature.refresh();
    f.lblTotalSignatures.refresh();
}

void ShowDeleteButton(App& app) {
    ui::Control& button = app.mainWindow.cmdDeleteSig;
    button.setEnabled(app.editor.mayRemove());
    button.setToolTip(app.table.count == 1 ? signatures::kLastSignatureKept : "");
}

}  // namespace qbx
