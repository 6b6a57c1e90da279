#include "app/editor.h"

#include "app/editor_view.h"
#include "app/signatures.h"
#include "app/size_hint.h"
#include "app/status_line.h"
#include "app/switching.h"
#include "app/switching_control.h"
#include "base/text.h"

namespace qbx {

namespace {

constexpr size_t kShortTitleLength = 25;
// Where the input box for a new title opens, from the screen's top-left corner.
constexpr int kInputBoxTwips = 1500;

void TextChanged(App& app) {
    if (app.editor.edit(app.mainWindow.txtSignature.text()) == signatures::EditKind::Signature) {
        app.mainWindow.lblEditorMessage.setText(
            "<- Click here to cancel any changes. Any other action will save the new signature.");
        ShowEditor(app);
    } else {
        ShowEditorSignatureSize(app);
    }
}

void CancelChanges(App& app) {
    app.mainWindow.lblEditorMessage.setText("Changes to signature block discarded.");
    ShowStatus(app, "Changes have been cancelled.");
    app.editor.cancel();
    ShowEditor(app);
}

// Ticking one of the two Set-As-Current boxes unticks the other.
void KeepExclusive(App& app, ui::Control& ticked, bool signatures::Settings::*setting,
                   ui::Control& other) {
    app.settings.*setting = ticked.ticked();
    if (ticked.ticked() && other.ticked()) {
        other.setTicked(false);
    }
}

void SignatureBoxLostFocus(App& app) {
    app.mainWindow.cmdCreateNewSig.setEnabled(true);
    ShowDeleteButton(app);
}

// The list's selection moved to record n: its Click picks it, as the user's would.
void selectInList(App& app, int n) {
    app.mainWindow.lstCurrentSig.setListIndex(ListPositionOf(n));
}

// The double-click that picked an entry leaves the caret at the start of its text: the
// box takes the focus with the text from there to its end selected.
void SelectTheWholeText(App& app) {
    ui::MainWindow& f = app.mainWindow;
    if (f.setFocus(f.txtSignature)) {
        const int caret = f.txtSignature.selStart();
        f.txtSignature.setTextSelection(caret,
                                        static_cast<int>(f.txtSignature.text().size()) - caret);
    }
}

}  // namespace

std::string ShortTitle(const std::string& title) {
    if (Utf8Length(title) <= kShortTitleLength) {
        return title;
    }
    return Utf8Prefix(title, kShortTitleLength) + "...";
}

void SuspendSwitching(App& app) {
    if (app.settings.RandomizerEnabled) {
        app.switcher.pause();
        StopSwitching(app);
    }
}

void PickSignature(App& app) {
    const int n = RecordAt(app.mainWindow.lstCurrentSig.listIndex());
    // The signature whose change could not be saved is picked again: nothing to do.
    if (n == app.editor.picked() && app.editor.changed()) {
        return;
    }
    if (!SavePendingEdit(app)) {
        // The unsaved signature stays picked, with its edit in the box.
        selectInList(app, app.editor.picked());
        return;
    }
    SuspendSwitching(app);
    if (n >= 1) {
        LoadSignature(app, n);
    }
}

void CreateNewSignature(App& app) {
    ui::MainWindow& f = app.mainWindow;
    if (!SavePendingEdit(app)) {
        return;
    }
    SuspendSwitching(app);
    const std::string title =
        app.services.inputBox.ask("Enter the name of the new Signature", "Add A Signature", "",
                                  kInputBoxTwips, kInputBoxTwips);
    if (title.empty()) {
        return;
    }
    const signatures::Expected<int> created = app.editor.create(title);
    if (!created) {
        ShowProblem(app, created.failure());
        return;
    }
    f.lstCurrentSig.addItem(title);
    // The new, empty signature is picked and the box takes the focus, ready for typing;
    // a hidden or disabled list picks nothing.
    if (f.setFocus(f.lstCurrentSig)) {
        selectInList(app, *created);
    }
    f.setFocus(f.txtSignature);
}

void SetAsCurrent(App& app) {
    ui::MainWindow& f = app.mainWindow;
    if (app.settings.SetCurrentMinimize) {
        f.setState(ui::WindowState::Minimized);
    }
    if (!SavePendingEdit(app)) {
        return;
    }
    // The entry selected in the list; none draws one at random.
    const int n = RecordAt(f.lstCurrentSig.listIndex());
    const signatures::Expected<signatures::SwitchedSignature> switched = SwitchSignatureNow(app, n);
    if (!switched) {
        return;
    }
    ShowStatus(app, " \"" + ShortTitle(app.table.titleOf(n)) + "\" set as new signature." +
                        SizeWarningFor(switched->block));
    f.lblMessage.refresh();
    if (app.settings.SetCurrentSwitchTab) {
        f.setCurrentTabNumber(ui::MainWindow::MainTab);
    }
}

void DeleteSignature(App& app) {
    ui::MainWindow& f = app.mainWindow;
    if (!SavePendingEdit(app)) {
        return;
    }
    SuspendSwitching(app);
    const int n = app.editor.picked();
    if (n < 1) {
        return;
    }
    f.lstCurrentSig.removeItem(ListPositionOf(n));
    f.setFocus(f.lstCurrentSig);
    f.setEnabled(false);
    f.setMousePointer(ui::MousePointer::Hourglass);
    const signatures::Expected<signatures::RemovedSignature> deleted = app.editor.remove();
    if (deleted) {
        ShowStatus(app, " '" + deleted->title + "' has been deleted.");
    }
    ReadAllSignatures(app, EditorList::Keep);
    f.setMousePointer(ui::MousePointer::Default);
    f.setEnabled(true);
    if (!deleted) {
        ShowProblem(app, deleted.failure());
        // The record is still there: the list shows the file as it still is.
        f.lstCurrentSig.setItems(app.table.titles());
        selectInList(app, n);
        return;
    }
    // The list already shows the file as it is now: it keeps its caret and gives up its own
    // copy of the titles.
    f.lstCurrentSig.shareItems(app.table.titles());
    // The signature that now stands in the deleted one's place.
    if (deleted->next >= 1) {
        selectInList(app, deleted->next);
    }
}

void MarkForDeletionClicked(App& app) {
    const bool marked = app.mainWindow.chkPurge.ticked();
    if (app.editor.mark(marked)) {
        ShowStatus(app, marked ? " Signature will be deleted on next database purge."
                               : " Purging of signature has been cancelled.");
    }
}

void ConnectEditorHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.lstCurrentSig.onClick = [&app] { PickSignature(app); };
    f.lstCurrentSig.onDblClick = [&app] { SelectTheWholeText(app); };
    f.txtSignature.onChange = [&app] { TextChanged(app); };
    f.txtSignature.onLostFocus = [&app] { SignatureBoxLostFocus(app); };
    f.cmdSave.onClick = [&app] { CancelChanges(app); };
    f.cmdCreateNewSig.onClick = [&app] { CreateNewSignature(app); };
    f.cmdCreateNewSig.onLostFocus = [&app] { app.mainWindow.lblMainStatus.setText(""); };
    f.cmdSetCurrent.onClick = [&app] { SetAsCurrent(app); };
    f.cmdDeleteSig.onClick = [&app] { DeleteSignature(app); };
    f.chkPurge.onClick = [&app] { MarkForDeletionClicked(app); };
    f.chkSetCurrentMinimize.onClick = [&app] {
        KeepExclusive(app, app.mainWindow.chkSetCurrentMinimize,
                      &signatures::Settings::SetCurrentMinimize,
                      app.mainWindow.chkSetCurrentSwitchTab);
    };
    f.chkSetCurrentSwitchTab.onClick = [&app] {
        KeepExclusive(app, app.mainWindow.chkSetCurrentSwitchTab,
                      &signatures::Settings::SetCurrentSwitchTab,
                      app.mainWindow.chkSetCurrentMinimize);
    };
    f.txtCurrentSignature.onDblClick = [&app] {
        app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
    };
}

}  // namespace qbx
