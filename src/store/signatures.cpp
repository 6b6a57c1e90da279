/*
 * Keeps the signature database, the application state and the main window in step. SigRead either
 * rereads the whole file for the titles and counts, or fetches one record for the editor or for
 * composing a signature block. SigSave takes the editor's text back to the file, carries out a
 * pending deletion and then calls SigRead to refresh the lists and the editor. Record numbers
 * start at 1 and are also the indexes into SigTitle, so a reload must follow whatever renumbers
 * the records.
 */
#include "store/signatures.h"

#include "core/text.h"
#include "randomizer/switching.h"
#include "store/database_file.h"

namespace qbx {

namespace {

using store::DatabaseFile;
using store::ReadResult;
using ui::MousePointer;

// A number outside the known titles, 0 included, gives an empty title instead of an invalid
// access.
std::string titleOf(const AppState& s, int n) {
    return n >= 1 && n < static_cast<int>(s.SigTitle.size()) ? s.SigTitle[static_cast<size_t>(n)]
                                                             : std::string();
}

// Rebuilds the titles, counts and lists from one pass over the file. SelectedSig is not a record
// number here: KeepEditorList leaves the editor's list and text alone, while other values refill
// that list and empty the box.
void fullRead(App& app, int SelectedSig) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    s.SuppressChange = true;
    std::string error;
    std::optional<store::DatabaseContents> contents = DatabaseFile(s.SigDBaseFile).readAll(&error);
    if (!contents) {
        ShowStatus(app, " The signature database " + s.SigDBaseFile +
                            " could not be read: " + error + ".");
        // Empty contents let the code below run unchanged after a failed read: the total becomes 0
        // and the batch list is emptied.
        contents.emplace();
    } else if (contents->length % store::kRecordSize != 0) {
        ShowStatus(app, " The signature database " + s.SigDBaseFile +
                            " is not a whole number of signatures; its last one is incomplete.");
    }
    s.DBaseFileSize = contents->length;
    s.PurgeCount = contents->markedCount;
    s.TotalNumberOfSigs = static_cast<int>(contents->titles.size());
    // The empty entry at index 0 puts signature n at index n; with 3 titles SigTitle has 4
    // entries.
    s.SigTitle.assign(1, std::string());
    s.SigTitle.insert(s.SigTitle.end(), contents->titles.begin(), contents->titles.end());
    f.lstBatch.setItems(contents->titles);
    if (SelectedSig != KeepEditorList) {
        // The titles are moved out last, after SigTitle and lstBatch have taken theirs.
        f.lstCurrentSig.setItems(std::move(contents->titles));
        f.txtSignature.setText("");
    }
    DisplayNumberSigs(app);
    s.SuppressChange = false;
}

// Reads record n for the editor or a switch; false, said on the status line, when it
// cannot.
bool readOne(App& app, int n, store::SigRecord& record) {
    const AppState& s = app.state;
    std::string error;
    switch (DatabaseFile(s.SigDBaseFile).read(n, record, &error)) {
        case ReadResult::Ok:
            return true;
        case ReadResult::BeyondEnd:
            ShowStatus(app, " There is no signature #" + NumberText(n) + " in the database.");
            return false;
        case ReadResult::Failed:
            ShowStatus(app, " The signature database " + s.SigDBaseFile +
                                " could not be read: " + error + ".");
            return false;
    }
    return false;
}

void loadIntoEditor(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    // setText runs onChange as if the user had typed, so the flag is up to mark this as a load and
    // not an edit.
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

// Both modes overwrite txtTemp, but a failed read returns before it, the working record or the
// editor is touched.
bool singleRead(App& app, SigReadMode mode, int n) {
    AppState& s = app.state;
    // Only the editor's read fills the working record: a switch must not change the
    // title and mark that the editor's next save writes.
    store::SigRecord record;
    if (!readOne(app, n, record)) {
        return false;
    }
    s.txtTemp = record.Text;
    if (mode == SigReadMode::EditSig) {
        // The working record is replaced before the box is ticked, so it is already the new one
        // when a changed tick runs chkPurge's Click handler.
        s.SigBuffer = record;
        app.Form1.chkPurge.setTicked(record.MarkedForDeletion == store::kMarked);
        loadIntoEditor(app);
    } else {
        ComposeSignatureBlock(app, s.txtTemp, titleOf(s, n));
    }
    return true;
}

}  // namespace

// ReadingDatabase stays up for the whole read, including handlers that the read sets off. In
// ListBox mode the result is true even when the file could not be read; fullRead reports that on
// the status line alone.
bool SigRead(App& app, SigReadMode mode, int SelectedSig) {
    AppState& s = app.state;
    s.ReadingDatabase = true;
    bool read = true;
    if (mode == SigReadMode::ListBox) {
        fullRead(app, SelectedSig);
    } else {
        read = singleRead(app, mode, SelectedSig);
    }
    if (s.TotalNumberOfSigs == 1) {
        app.Form1.cmdDeleteSig.setEnabled(false);
    }
    s.ReadingDatabase = false;
    return read;
}

// Drops surplus line ends and leaves one: "Bob" followed by three line ends, or by none, comes out
// with one. Empty text stays empty, and a lone line end becomes "[Empty]" and a line end, so that
// the stored text is not blank.
std::string TextForStorage(std::string text) {
    if (text == NewLine) {
        return "[Empty]" + std::string(NewLine);
    }
    if (text.empty()) {
        return text;
    }
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, NewLine) == 0) {
        text.resize(text.size() - 2);
    }
    return text + std::string(NewLine);
}

void StripCR(App& app) {
    app.state.SigWorkText = TextForStorage(app.state.SigWorkText);
}

void SigSave(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    const DatabaseFile database(s.SigDBaseFile);
    f.setEnabled(false);
    f.setMousePointer(MousePointer::Hourglass);

    s.SigWorkText = f.txtSignature.text();
    StripCR(app);
    s.SuppressChange = true;
    // The box gets the trimmed text back, so what the user sees is what is stored.
    f.txtSignature.setText(s.SigWorkText);
    s.SuppressChange = false;

    std::string message = " Saved '" + titleOf(s, s.EditedSigNumber) + "' successfully.";
    std::string error;
    bool failed = false;
    // The write goes before the removal because a removal renumbers: with record 5 edited and
    // record 3 to be deleted, the text is written at 5 and then moves to 4. Removing first would
    // put it over the record after it.
    if (s.SigChanged) {
        s.SigBuffer.Text = f.txtSignature.text();
        if (!database.write(s.EditedSigNumber, s.SigBuffer, &error)) {
            message = " The signature could not be saved to " + s.SigDBaseFile + ": " + error + ".";
            failed = true;
        }
    }
    if (s.SkipSavingSigNumber > 0) {
        if (database.remove(s.SkipSavingSigNumber, &error)) {
            --s.TotalNumberOfSigs;
            // The title is looked up before the reload below replaces SigTitle with the new
            // numbering.
            message = " '" + titleOf(s, s.SkipSavingSigNumber) + "' has been deleted.";
        } else {
            message =
                " The signature could not be deleted from " + s.SigDBaseFile + ": " + error + ".";
            failed = true;
        }
    }
    s.SigChanged = false;
    ShowStatus(app, message);
    SigRead(app, SigReadMode::ListBox, KeepEditorList);
    f.setMousePointer(MousePointer::Default);
    f.setEnabled(true);

    // SkipSavingSigNumber also decides what is loaded next. At 0 nothing was to be deleted and the
    // current signature is read again; otherwise the list's selection counts, its zero-based index
    // plus 1 being the record number.
    if (s.SkipSavingSigNumber == 0) {
        if (s.CurrentSigNumber >= 1) {
            SigRead(app, SigReadMode::EditSig, s.CurrentSigNumber);
        }
    } else if (f.lstCurrentSig.listIndex() >= 0) {
        SigRead(app, SigReadMode::EditSig, f.lstCurrentSig.listIndex() + 1);
    }
    // The reloads report their own troubles; that the change was not stored matters more.
    if (failed) {
        ShowStatus(app, message);
    }
}

void DisplayNumberSigs(App& app) {
    const AppState& s = app.state;
    ui::Form1& f = app.Form1;
    f.lblTab2NumberSigs.setText(s.CurrentSigNumber <= 0
                                    ? std::string("No signature currently selected.")
                                    : "Current Signature:" + NumberText(s.CurrentSigNumber));
    f.lblTab2TotalSigs.setText("Total Signatures:" + NumberText(s.TotalNumberOfSigs));
    // refresh asks for a repaint at once, so the labels can change while the caller is still at
    // work.
    f.lblTab2NumberSigs.refresh();
    f.lblTab2TotalSigs.refresh();
}

// The count and SigTitle change only after the write has succeeded, so a failed one leaves them as
// they were. With 3 signatures the new record gets number 4 and SigTitle grows to 5 entries. The
// list boxes are not updated here.
bool AppendSignature(App& app, const store::SigRecord& record) {
    AppState& s = app.state;
    if (s.TotalNumberOfSigs >= store::kMaxRecords) {
        ShowStatus(app, " The database is full: it holds" + NumberText(store::kMaxRecords) +
                            " signatures, the most it can.");
        return false;
    }
    std::string error;
    if (!DatabaseFile(s.SigDBaseFile).write(s.TotalNumberOfSigs + 1, record, &error)) {
        ShowStatus(app,
                   " The signature could not be added to " + s.SigDBaseFile + ": " + error + ".");
        return false;
    }
    ++s.TotalNumberOfSigs;
    s.SigTitle.resize(static_cast<size_t>(s.TotalNumberOfSigs) + 1);
    s.SigTitle[static_cast<size_t>(s.TotalNumberOfSigs)] = record.Title;
    return true;
}

}  // namespace qbx
