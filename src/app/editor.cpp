#include "app/editor.h"

#include "app/randomizer_control.h"
#include "app/signatures.h"
#include "app/size_hint.h"
#include "app/status_line.h"
#include "app/switching.h"
#include "app/tab_switch.h"
#include "base/text.h"

namespace qbx {

namespace {

using ui::Key;
using ui::Keystroke;

constexpr size_t kShortTitleLength = 25;
// Where the input box for a new title opens, from the screen's top-left corner.
constexpr int kInputBoxTwips = 1500;

void TextChanged(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    if (s.SuppressChange || s.CurrentSigNumber <= 0) {
        return;
    }
    f.cmdSave.setEnabled(true);
    f.cmdSave.setText("&Cancel Changes");
    s.SigChanged = true;
    s.EditedSigNumber = s.CurrentSigNumber;
    if (s.EditingBlock.empty()) {
        f.lblMessage1.setText(
            "<- Click here to cancel any changes. Any other action will save the new signature.");
    }
}

void CancelChanges(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    f.lblMessage1.setText("Changes to signature block discarded.");
    ShowStatus(app, "Changes have been cancelled.");
    s.SigChanged = false;
    f.cmdSave.setEnabled(false);
    f.cmdSave.setText("Cancel Changes");
    s.SuppressChange = true;
    f.txtSignature.setText(s.LoadedSigText);
    s.SuppressChange = false;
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
    app.Form1.cmdCreateNewSig.setEnabled(true);
    UpdateDeleteButton(app);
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
        Timer_Off(app);
    }
}

void PickSignature(App& app) {
    AppState& s = app.state;
    s.CurrentSigNumber = app.Form1.lstCurrentSig.listIndex() + 1;
    if (!SavePendingEdit(app)) {
        // The unsaved signature stays picked, with its edit in the box.
        s.CurrentSigNumber = s.EditedSigNumber;
        app.Form1.lstCurrentSig.setListIndex(s.EditedSigNumber - 1);
        return;
    }
    SuspendSwitching(app);
    if (s.CurrentSigNumber >= 1) {
        SigRead(app, SigReadMode::EditSig, s.CurrentSigNumber);
    }
}

void CreateNewSignature(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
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
    formats::SigRecord record;
    record.Reserved = s.SigBuffer.Reserved;
    record.MarkedForDeletion = formats::kKept;
    record.Title = title;
    if (!AppendSignature(app, record)) {
        return;
    }
    f.lstCurrentSig.addItem(title);
    f.cmdSave.setEnabled(false);
    if (f.setFocus(f.lstCurrentSig)) {
        // As if typed: select the last entry (which loads it), then move on to the box.
        f.postKeys({{Key::End, true}, {Key::Enter}, {Key::Tab}});
    } else {
        f.setFocus(f.txtSignature);
    }
}

void SetAsCurrent(App& app) {
    ui::Form1& f = app.Form1;
    if (app.settings.SetCurrentMinimize) {
        f.setState(ui::WindowState::Minimized);
    }
    if (!SavePendingEdit(app)) {
        return;
    }
    const int selected = f.lstCurrentSig.listIndex();
    if (!SignatureRandomize(app, selected + 1)) {
        return;
    }
    const std::string title =
        selected >= 0 ? f.lstCurrentSig.items()[static_cast<size_t>(selected)] : std::string();
    ShowStatus(app, " \"" + ShortTitle(title) + "\" set as new signature." +
                        SizeWarningFor(f.txtTab1_CurrentSig.text()));
    f.lblMessage.refresh();
    if (app.settings.SetCurrentSwitchTab) {
        f.setCurrentTabNumber(ui::Form1::MainTab);
    }
}

void DeleteSignature(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    if (!SavePendingEdit(app)) {
        return;
    }
    SuspendSwitching(app);
    if (s.CurrentSigNumber < 1) {
        return;
    }
    const int position = s.CurrentSigNumber - 1;
    s.SkipSavingSigNumber = s.CurrentSigNumber;
    f.lstCurrentSig.removeItem(position);
    f.setFocus(f.lstCurrentSig);
    // Moving away and back picks the entry that now stands in the deleted one's place.
    if (s.SkipSavingSigNumber == 1) {
        f.postKeys({{Key::Down}, {Key::Up}});
    } else {
        f.postKeys({{Key::Up}, {Key::Down}});
    }
    const bool deleted = SigSave(app);
    s.SkipSavingSigNumber = 0;
    if (!deleted) {
        // The record could not be taken out: the list shows the file as it still is.
        f.lstCurrentSig.setItems(app.table.titles());
        f.lstCurrentSig.setListIndex(position);
    }
}

void ConnectEditorHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.lstCurrentSig.onClick = [&app] { PickSignature(app); };
    f.lstCurrentSig.onDblClick = [&app] {
        app.Form1.postKeys({{Key::Tab}, {Key::End, true, true}});
    };
    f.txtSignature.onChange = [&app] {
        TextChanged(app);
        ShowEditorSignatureSize(app);
    };
    f.txtSignature.onLostFocus = [&app] { SignatureBoxLostFocus(app); };
    f.cmdSave.onClick = [&app] { CancelChanges(app); };
    f.cmdCreateNewSig.onClick = [&app] { CreateNewSignature(app); };
    f.cmdCreateNewSig.onLostFocus = [&app] { app.Form1.lblMainStatus.setText(""); };
    f.cmdSetCurrent.onClick = [&app] { SetAsCurrent(app); };
    f.cmdDeleteSig.onClick = [&app] { DeleteSignature(app); };
    f.chkSetCurrentMinimize.onClick = [&app] {
        KeepExclusive(app, app.Form1.chkSetCurrentMinimize,
                      &signatures::Settings::SetCurrentMinimize, app.Form1.chkSetCurrentSwitchTab);
    };
    f.chkSetCurrentSwitchTab.onClick = [&app] {
        KeepExclusive(app, app.Form1.chkSetCurrentSwitchTab,
                      &signatures::Settings::SetCurrentSwitchTab, app.Form1.chkSetCurrentMinimize);
    };
    f.txtTab1_CurrentSig.onDblClick = [&app] {
        app.Form1.setCurrentTabNumber(ui::Form1::EditorTab);
    };
}

}  // namespace qbx
