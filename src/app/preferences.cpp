/*
 * Shows the preferences, tries the title pattern against the open windows while it is edited, and
 * changes app.settings only on OK. ShowPreferences copies the settings into the controls; Pending
 * goes the other way and builds a settings copy from the controls, which serves both the pattern
 * preview and ApplyPreferences. Cancel just hides the window, since the next opening loads the
 * controls afresh. The tick boxes and the help texts are driven by tables of member pointers,
 * which loops apply to the window.
 */
#include "app/preferences.h"

#include <string>
#include <vector>

#include "app/window_place.h"
#include "signatures/known_newsreaders.h"
#include "signatures/newsreader.h"

namespace qbx {

namespace {

using ui::PreferencesWindow;
using Outcome = platform::PickedWindow::Outcome;

constexpr const char* kTitle = "Quillbox Preferences";

// The ticks of the window and the settings they show, for opening and for OK.
struct TickedSetting {
    ui::Control PreferencesWindow::*control;
    bool signatures::Settings::*setting;
};
// A row here is enough for a tick box to be loaded by ShowPreferences and read back by Pending;
// its help text needs a row of its own in kHelp.
const TickedSetting kTicks[] = {
    {&PreferencesWindow::chkEndWithNewsreader, &signatures::Settings::EndWithNewsreader},
    {&PreferencesWindow::chkDrawWithoutRepeats, &signatures::Settings::DrawWithoutRepeats},
    {&PreferencesWindow::chkDrawOnlyFitting, &signatures::Settings::DrawOnlyFitting},
};

// What the help line says while the pointer rests on a control or the control has the
// keyboard focus.
struct PreferenceHelp {
    ui::Control PreferencesWindow::*control;
    const char* text;
};
constexpr const char* kPatternHelp =
    "The title of the newsreader's main window: * stands for any run of characters, ? for one. "
    "Empty: the newsreader's own, where Quillbox knows it.";
// A label and its box may share a text. The limits of 4 lines and 80 columns are written out in
// words here, so a change to the fitting rule has to be repeated in this table.
const PreferenceHelp kHelp[] = {
    {&PreferencesWindow::lblTitlePattern, kPatternHelp},
    {&PreferencesWindow::txtTitlePattern, kPatternHelp},
    {&PreferencesWindow::cmdPickWindow,
     "Click the newsreader's window next to take its title as the pattern."},
    {&PreferencesWindow::lblPatternInUse, "The pattern that finds the newsreader's window now."},
    {&PreferencesWindow::lblWindowOpen, "Whether a window with that title is open right now."},
    {&PreferencesWindow::chkEndWithNewsreader,
     "Quillbox ends when the newsreader's window closes, after it was found once."},
    {&PreferencesWindow::optLineEndsLF, "Lines of the target file end in LF, as on Linux."},
    {&PreferencesWindow::optLineEndsCRLF,
     "Lines end in CR LF, for a newsreader that runs under a Windows compatibility layer."},
    {&PreferencesWindow::chkDrawWithoutRepeats,
     "Every signature is drawn once before any is drawn again."},
    {&PreferencesWindow::chkDrawOnlyFitting,
     "Random draws skip signatures longer than 4 lines or wider than 80 columns."},
    {&PreferencesWindow::cmdOK, "Uses these settings; Save Configuration keeps them."},
    {&PreferencesWindow::cmdCancel, "Closes the window and leaves the settings as they were."},
};

// The settings as the window shows them now.
signatures::Settings Pending(App& app) {
    const PreferencesWindow& f = app.preferencesWindow;
    // Starts from a full copy, so that settings without a control here pass through OK unchanged.
    // The copy is made at each call, so switching turned on or off while the window is open is not
    // undone by OK.
    signatures::Settings pending = app.settings;
    pending.NewsreaderWindowTitle = f.txtTitlePattern.text();
    for (const TickedSetting& tick : kTicks) {
        pending.*(tick.setting) = (f.*(tick.control)).value() == ui::Checked;
    }
    // Only the CRLF button is asked; whenever it is off the result is LF.
    pending.SignatureLineEnds =
        f.optLineEndsCRLF.value() ? signatures::LineEnds::CRLF : signatures::LineEnds::LF;
    return pending;
}

// Compares titles alone, whichever program owns the window, and stops at the first match. The
// titles are fetched anew at each call, so the answer holds only for that moment; with no windows
// it is false.
bool WindowIsOpen(App& app, const std::string& pattern) {
    platform::WindowSystem& windows = app.services.windows;
    for (const std::string& title : windows.windowTitles(windows.topLevelWindows())) {
        if (signatures::TitleMatches(title, pattern)) {
            return true;
        }
    }
    return false;
}

void ShowPatternInUse(App& app) {
    PreferencesWindow& f = app.preferencesWindow;
    // Uses Pending, not app.settings, so that the preview follows the typing before OK is pressed.
    const signatures::PatternInUse inUse = signatures::NewsreaderTitlePattern(Pending(app));
    f.lblPatternInUse.setText("In use: \"" + inUse.pattern + "\" (" +
                              std::string(signatures::TitlePatternSourceText(inUse.source)) + ")");
    f.lblWindowOpen.setText(WindowIsOpen(app, inUse.pattern)
                                ? "A window with this title is open now."
                                : "No window with this title is open now.");
}

void PickWindow(App& app) {
    PreferencesWindow& f = app.preferencesWindow;
    f.lblHelp.setText("Click the newsreader's window; any other button cancels.");
    // Draws the prompt now, because pickWindow returns only when the pick is over.
    f.refresh();
    const platform::PickedWindow picked = app.services.windows.pickWindow();
    // The focus goes to the box first, so that the outcome, not the box's help, stays on
    // the help line.
    f.setFocus(f.txtTitlePattern);
    switch (picked.outcome) {
        case Outcome::Picked:
            // The whole title becomes the pattern, which fits only while the title stays the same:
            // "Reader - Inbox" fails once the title is "Reader - Drafts", while "Reader - *" fits
            // both.
            f.txtTitlePattern.setText(picked.title);
            f.lblHelp.setText(
                "Replace the parts of the title that change, such as a folder or a subject, with "
                "*.");
            break;
        case Outcome::Cancelled:
            f.lblHelp.setText("No window was picked.");
            break;
        case Outcome::Busy:
            f.lblHelp.setText("Another program holds the pointer; try again.");
            break;
        case Outcome::NoDisplay:
            // Takes away the prompt to click a window, which no longer applies, before the message
            // box waits for the user.
            f.lblHelp.setText("");
            app.services.messages.inform(
                kTitle, "Pick Window needs an X11 display. Type the title pattern instead.");
            break;
    }
}

void ApplyPreferences(App& app) {
    app.settings = Pending(app);
    app.preferencesWindow.hide();
}

}  // namespace

void ShowPreferences(App& app) {
    PreferencesWindow& f = app.preferencesWindow;
    const signatures::Settings& settings = app.settings;
    f.txtTitlePattern.setText(settings.NewsreaderWindowTitle);
    for (const TickedSetting& tick : kTicks) {
        (f.*(tick.control)).setValue(settings.*(tick.setting) ? ui::Checked : ui::Unchecked);
    }
    // Sets only the button to select and relies on the two option buttons excluding each other.
    const bool crlf = settings.SignatureLineEnds == signatures::LineEnds::CRLF;
    (crlf ? f.optLineEndsCRLF : f.optLineEndsLF).setValue(1);
    // Needed even when the pattern text is the same as last time, as a matching window may have
    // opened or closed since.
    ShowPatternInUse(app);
    // Centred only when it was hidden. Choosing the menu entry again while it is open reloads the
    // settings in use over changes not yet confirmed, but leaves the window where the user put it.
    if (!f.visible()) {
        CenterOverMainWindow(app, f);
    }
    f.show();
    f.activate();
    f.setFocus(f.txtTitlePattern);
    // Set directly, since a box that already has the focus need not report getting it again.
    f.lblHelp.setText(kPatternHelp);
}

void ConnectPreferencesHandlers(App& app) {
    PreferencesWindow& f = app.preferencesWindow;
    app.mainWindow.mnuPreferences.onClick = [&app] { ShowPreferences(app); };
    f.txtTitlePattern.onChange = [&app] { ShowPatternInUse(app); };
    f.cmdPickWindow.onClick = [&app] { PickWindow(app); };
    f.cmdOK.onClick = [&app] { ApplyPreferences(app); };
    f.cmdCancel.onClick = [&app] { app.preferencesWindow.hide(); };
    for (const PreferenceHelp& help : kHelp) {
        // The lambda copies the pointer, not the row; it points to a string literal, which lasts
        // as long as the program.
        const auto show = [&app, text = help.text] { app.preferencesWindow.lblHelp.setText(text); };
        (f.*(help.control)).onMouseMove = show;
        (f.*(help.control)).onGotFocus = show;
    }
}

}  // namespace qbx
