/*
 * Runs the operations that work on the signature database as a whole: full read, purge, batch
 * marking, import and replacement by a test database. Those that change the file write it first
 * and then go through DatabaseRefresh, so the lists and counters are rebuilt from the file and not
 * patched. The refresh leaves no record in the editor. Results are put on the status line after
 * the refresh, where the read's own messages cannot replace them.
 */
#include "app/database_tab.h"

#include "app/batch_list.h"
#include "app/editor_view.h"
#include "app/signatures.h"
#include "app/startup.h"
#include "app/status_line.h"
#include "app/tab_switch.h"
#include "base/text.h"
#include "signatures/maintenance.h"

namespace qbx {

namespace {

using ui::MousePointer;

// The hourglass for as long as the object lives.
class Busy {
public:
    explicit Busy(App& app) : form_(app.mainWindow) {
        form_.setMousePointer(MousePointer::Hourglass);
    }
    // Resetting in the destructor covers the early returns too, such as the one after a failed
    // purge.
    ~Busy() { form_.setMousePointer(MousePointer::Default); }
    // A copy would reset the pointer when it died, while the original was still at work.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    ui::MainWindow& form_;
};

}  // namespace

void DatabaseRefresh(App& app) {
    Busy busy(app);
    ReadDatabaseBehindSplash(app);
    // The editor's list was filled anew with nothing picked: no record is in the editor,
    // so no later keystroke can be saved into one.
    ForgetEditedSignature(app);
    ShowDeleteButton(app);
    ShowDatabaseCounters(app);
}

void PurgeDatabase(App& app) {
    Busy busy(app);
    // Removing records renumbers those behind them: with record 2 of five purged, the old record 3
    // becomes record 2. Numbers held from before are therefore void, and the file is read again.
    const signatures::Expected<signatures::PurgedRecords> purged =
        signatures::PurgeMarkedRecords(app.settings.SigDBaseFile);
    if (!purged) {
        ShowProblem(app, purged.failure());
        return;
    }
    DatabaseRefresh(app);
    // The refresh left nothing picked, so the first record is loaded; an empty database has none,
    // and the editor stays without one.
    if (app.table.count >= 1) {
        LoadSignature(app, 1);
    }
    ShowEditorCounters(app);
}

void ExecuteBatch(App& app) {
    ui::MainWindow& f = app.mainWindow;
    if (!f.optBatchDelete.value()) {
        return;
    }
    Busy busy(app);
    // Gathered before the refresh below, which empties the selection.
    std::vector<int> records;
    for (int position = 0; position < f.lstBatch.listCount(); ++position) {
        if (f.lstBatch.isSelected(position)) {
            // Positions count from 0 and records from 1: entries 0 and 2 selected give records 1
            // and 3. This holds only while the list shows the records in file order, one entry for
            // each.
            records.push_back(position + 1);
        }
    }
    const signatures::Outcome marked = signatures::MarkRecords(app.settings.SigDBaseFile, records);
    // Runs after a failure as well, so the list shows what the file now holds.
    DatabaseRefresh(app);
    if (!marked) {
        ShowProblem(app, marked.failure());
    }
}

void CreateTestDatabase(App& app) {
    // An edit that cannot be saved stops the command before anything is asked or replaced.
    if (!SavePendingEdit(app)) {
        return;
    }
    const std::string& database = app.settings.SigDBaseFile;
    // Empty when there is no database file to keep; the question and the final message both choose
    // their wording by it.
    const std::string backup = signatures::FreeBackupPath(database);
    const std::string kept =
        backup.empty() ? "there is no database file to keep" : "it will be kept as " + backup;
    const std::string question =
        "Replace the signature database with a test database of three signatures?\n\n"
        "The database " +
        database + " holds" + NumberText(app.table.count) + " signatures; " + kept + ".";
    if (!app.services.messages.askYesNo("Create New Test Database", question)) {
        return;
    }
    {
        // The block ends this hourglass before DatabaseRefresh sets its own; the question above
        // was asked with the normal pointer.
        Busy busy(app);
        const signatures::Outcome written =
            signatures::WriteTestDatabase(database, backup, app.editor.record().Reserved);
        if (!written) {
            ShowProblem(app, written.failure());
            return;
        }
    }
    DatabaseRefresh(app);
    ShowStatus(app, backup.empty()
                        ? " A test database of three signatures was written to " + database +
                              "; there was no database file to keep."
                        : " A test database of three signatures replaced the old one, which is "
                          "kept as " +
                              backup + ".");
}

std::optional<std::string> ChooseImportFile(App& app) {
    ui::MainWindow& f = app.mainWindow;
    // Disabled only while the dialog is open, and enabled again before the result is looked at, so
    // a cancel restores it too.
    f.setEnabled(false);
    platform::FileDialogRequest request;
    request.title = "Import Agent Signature Database...";
    request.filter = "Agent Database Files | sig.dat | All Files | *";
    request.initialFolder = app.files.dataFolder;
    request.hideReadOnly = true;
    const platform::FileDialogResult chosen = app.services.fileDialogs.chooseFileToOpen(request);
    f.setEnabled(true);
    // Only hidden here; ImportClicked closes it.
    app.importChooser.hide();
    if (chosen.fileName.empty()) {
        return std::nullopt;
    }
    return chosen.path;
}

void Import(App& app, const std::string& importFile) {
    Busy busy(app);
    ShowStatus(app, "Reading file, importing signatures...");
    // Paints the message now, as the import keeps this handler busy until it is done.
    app.mainWindow.lblMessage.refresh();
    // Tells a failure that changed nothing from one that came halfway: starting from 40 records, a
    // count of 43 after the failure calls for a refresh, while 40 leaves the lists alone.
    const int before = app.table.count;
    const signatures::Expected<signatures::ImportedSignatures> imported =
        signatures::ImportSignatureFile(importFile, app.settings.SigDBaseFile, app.table,
                                        app.editor.record().Reserved);
    // A failed write keeps the records appended before it, which the lists then show.
    if (imported || app.table.count != before) {
        DatabaseRefresh(app);
    }
    // The full read may have something to say about the file; what the import did matters
    // more and stands last.
    if (!imported) {
        ShowProblem(app, imported.failure());
    } else if (imported->incomplete) {
        // The import succeeded but left something out, so its sentence is shown as a problem and
        // not as plain status.
        ShowProblem(app, imported->sentence);
    } else {
        ShowStatus(app, imported->sentence);
    }
}

void ImportClicked(App& app) {
    ShowStatus(app, "");
    const std::optional<std::string> chosen = ChooseImportFile(app);
    // Closed after a choice and after a cancel alike; its onClose handler enables the main window
    // once more.
    app.importChooser.close();
    if (!chosen) {
        return;
    }
    ui::Control& status = app.mainWindow.lblMessage;
    status.setText("Import Agent file " + *chosen);
    status.refresh();
    app.mainWindow.activate();
    Import(app, *chosen);
}

void ConnectDatabaseTabHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.cmdDBRefresh.onClick = [&app] { DatabaseRefresh(app); };
    f.cmdDBPurge.onClick = [&app] { PurgeDatabase(app); };
    f.lstBatch.onClick = [&app] { ShowBatchSelection(app); };
    f.cmdExecute.onClick = [&app] { ExecuteBatch(app); };
    f.mnuNewDB.onClick = [&app] { CreateTestDatabase(app); };
    f.cmdImport.onClick = [&app] { ImportClicked(app); };
    // However the host window goes, the main window takes input again.
    app.importChooser.onClose = [&app] { app.mainWindow.setEnabled(true); };
}

}  // namespace qbx
