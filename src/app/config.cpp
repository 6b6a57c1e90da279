/*
 * Carries the settings between the configuration file, app.settings and the Setup tab, and tells
 * whether they hold unsaved changes. Loading fills app.settings first and then the controls, whose
 * handlers write back into it. Changes are judged against storedSettings, which a successful save
 * renews; a plain load does not, so NoteSettingsStored has to be called once the start is over.
 * Both sides of that comparison come from ChosenSettings.
 */
#include "app/config.h"

#include "app/header_footer_editing.h"
#include "app/setup_check.h"
#include "app/status_line.h"
#include "app/welcome.h"
#include "base/text.h"
#include "base/version.h"
#include "formats/config_file.h"
#include "signatures/configuration.h"
#include "signatures/first_run.h"

namespace qbx {

namespace {

// Puts the settings on the Setup tab's controls. Each control's handler runs as the
// user's action would, and writes the value back.
void showSettings(App& app, const signatures::LoadedSettings& loaded) {
    // Read from what was loaded, not from app.settings, which the handlers change while the
    // controls are being set.
    const signatures::Settings& v = loaded.settings;
    ui::MainWindow& f = app.mainWindow;
    if (!v.SigNewsreader.empty()) {
        f.cmdLaunchNewsreader.setEnabled(true);
    }
    f.chkMinimize.setTicked(v.MinimizeProgram);
    if (loaded.minimizeAtStart) {
        f.setState(ui::WindowState::Minimized);
    }
    UseFrameBlock(app, signatures::EditedBlock::Header, v.UseHeaders);
    UseFrameBlock(app, signatures::EditedBlock::Footer, v.UseFooters);
    f.chkLaunchNewsreader.setTicked(v.LaunchNewsreader);
    if (loaded.launchAtStartup) {
        app.state.launchNewsreaderAtStart = true;
    }
    f.chkEndWithNewsreader.setTicked(v.EndWithNewsreader);
    f.chkNetscapeSigfile.setTicked(v.NetscapeSigfile);
    f.chkSetCurrentSwitchTab.setTicked(v.SetCurrentSwitchTab);
    // Order matters if both boxes are set in the file: ticking this one second makes its handler
    // untick chkSetCurrentSwitchTab, so only SetCurrentMinimize stays true.
    f.chkSetCurrentMinimize.setTicked(v.SetCurrentMinimize);
    f.txtFPitchFixed.setText(v.FixedFontSize);
    f.txtFPitchVariable.setText(v.VariableFontSize);
    (v.FontStyle == "Fixed" ? f.optFPitchFixed : f.optFPitchVariable).setValue(1);
    f.HScrollFreq.setValue(v.RandomizerDelay);
}

// A Setup-tab box whose tick is a setting.
void keepTick(App& app, ui::Control& box, bool signatures::Settings::*setting) {
    // The box is held by reference and has to outlive its handler; the member pointer is copied,
    // so one function serves every such box.
    box.onClick = [&app, &box, setting] { app.settings.*setting = box.ticked(); };
}

}  // namespace

signatures::FileStamp ConfigurationStamp(App& app) {
    const platform::Date today = app.services.clock.today();
    return {kProgramVersion, formats::ConfigDate(today.year, today.month, today.day)};
}

bool WriteFirstRunFiles(App& app) {
    const signatures::Outcome written =
        signatures::WriteFirstRun(app.files, ConfigurationStamp(app));
    if (!written) {
        ShowProblem(app, written.failure());
    }
    return written.ok();
}

void LoadConfiguration(App& app) {
    AppState& s = app.state;
    // Stays raised until the last line, while the handlers run; an early return added in between
    // would have to lower it.
    s.loadingConfiguration = true;
    signatures::ConfigurationRead read = signatures::ReadConfiguration(app.files);
    if (!read.found) {
        WriteFirstRunFiles(app);
    } else if (!read.message.empty()) {
        ShowProblem(app, read.message + " Default settings are used.");
    }
    // Has to come before showSettings: assigned afterwards, it would undo what the handlers wrote
    // back.
    app.settings = read.loaded.settings;
    showSettings(app, read.loaded);

    if (read.loaded.oldFormat) {
        // Replaces the settings a second time, so the converted values win over those the controls
        // have just written.
        app.settings = signatures::ConvertedSettings(read.loaded, app.files);
        SaveConfiguration(app);
        ShowConversionWelcome(app);
    } else if (!read.found) {
        ShowFirstRunWelcome(app);
    } else if (read.message.empty() && !signatures::TargetFilePath(app.settings).empty()) {
        // Said only when the read left no message, which this line would otherwise replace.
        ShowStatus(app, " Previous configuration loaded.");
    }
    s.loadingConfiguration = false;
}

bool SaveConfiguration(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.cmdSaveConfig.setEnabled(false);
    const signatures::Outcome saved =
        signatures::SaveConfiguration(app.files, ChosenSettings(app), ConfigurationStamp(app));
    if (saved) {
        // Only a successful write moves the baseline: after a failure SettingsChanged still
        // answers true, and a chosen exit asks again.
        NoteSettingsStored(app);
        ShowStatus(app, " Configuration saved.");
    } else {
        ShowProblem(app, saved.failure());
    }
    f.cmdSaveConfig.setEnabled(true);
    return saved.ok();
}

signatures::Settings ChosenSettings(const App& app) {
    signatures::Settings chosen = app.settings;
    // Works on a copy. With RandomizerEnabled false and the switcher paused, the copy says true
    // while app.settings keeps false.
    chosen.RandomizerEnabled = chosen.RandomizerEnabled || app.switcher.paused();
    return chosen;
}

void NoteSettingsStored(App& app) {
    // Stored in the chosen form, or a mere pause would later look like a changed setting.
    app.state.storedSettings = ChosenSettings(app);
}

bool SettingsChanged(const App& app) {
    return !(ChosenSettings(app) == app.state.storedSettings);
}

void ConnectConfigHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.cmdSaveConfig.onClick = [&app] {
        if (SaveConfiguration(app)) {
            app.mainWindow.cmdSaveConfig.setText("Configuration Saved");
        }
    };
    f.mnuSave.onClick = [&app] { SaveConfiguration(app); };
    // The two Set-As-Current boxes are not wired here: ConnectEditorHandlers gives them handlers
    // that also keep them exclusive.
    keepTick(app, f.chkMinimize, &signatures::Settings::MinimizeProgram);
    keepTick(app, f.chkLaunchNewsreader, &signatures::Settings::LaunchNewsreader);
    keepTick(app, f.chkEndWithNewsreader, &signatures::Settings::EndWithNewsreader);
    keepTick(app, f.chkNetscapeSigfile, &signatures::Settings::NetscapeSigfile);
}

}  // namespace qbx
