#include "app/config.h"

#include "app/header_footer_editing.h"
#include "app/setup_check.h"
#include "app/status_line.h"
#include "app/welcome_form.h"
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
    const signatures::Settings& v = loaded.settings;
    ui::Form1& f = app.Form1;
    if (!v.SigNewsreader.empty()) {
        f.cmdStartAgent.setEnabled(true);
    }
    f.chkMinimize.setTicked(v.MinimizeProgram);
    if (loaded.minimizeAtStart) {
        f.setState(ui::WindowState::Minimized);
    }
    v.UseHeaders ? Headers_On(app) : Headers_Off(app);
    v.UseFooters ? Footers_On(app) : Footers_Off(app);
    f.chkLaunchAgent.setTicked(v.LaunchAgent);
    if (loaded.launchAtStartup) {
        app.state.LaunchAtStartup = true;
    }
    f.chkShutdownWithAgent.setTicked(v.ShutdownWithAgent);
    f.chkNetscapeSigfile.setTicked(v.NetscapeSigfile);
    f.chkSetCurrentSwitchTab.setTicked(v.SetCurrentSwitchTab);
    f.chkSetCurrentMinimize.setTicked(v.SetCurrentMinimize);
    f.txtFPitchFixed.setText(v.FixedFontSize);
    f.txtFPitchVariable.setText(v.VariableFontSize);
    (v.FontStyle == "Fixed" ? f.optFPitchFixed : f.optFPitchVariable).setValue(1);
    f.HScrollFreq.setValue(v.RandomizerDelay);
}

// A Setup-tab box whose tick is a setting.
void keepTick(App& app, ui::Control& box, bool signatures::Settings::*setting) {
    box.onClick = [&app, &box, setting] { app.settings.*setting = box.ticked(); };
}

}  // namespace

signatures::FileStamp ConfigStamp(App& app) {
    const platform::Date today = app.services.clock.today();
    return {kProgramVersion, formats::ConfigDate(today.year, today.month, today.day)};
}

bool Config_Create(App& app) {
    const signatures::Outcome written = signatures::WriteFirstRun(app.files, ConfigStamp(app));
    if (!written) {
        ShowProblem(app, written.message);
    }
    return written.ok;
}

void Config_Load(App& app) {
    AppState& s = app.state;
    s.LoadingConfiguration = true;
    signatures::ConfigurationRead read = signatures::ReadConfiguration(app.files);
    if (!read.found) {
        Config_Create(app);
    } else if (!read.message.empty()) {
        ShowProblem(app, read.message + " Default settings are used.");
    }
    app.settings = read.loaded.settings;
    showSettings(app, read.loaded);

    if (read.loaded.oldFormat) {
        app.settings = signatures::ConvertedSettings(read.loaded, app.files);
        Config_Save(app);
        Form6_Load(app);
    } else if (!read.found) {
        Form6_LoadFirstRun(app);
    } else if (read.message.empty() && !signatures::TargetFilePath(app.settings).empty()) {
        ShowStatus(app, " Previous configuration loaded.");
    }
    s.LoadingConfiguration = false;
}

bool Config_Save(App& app) {
    ui::Form1& f = app.Form1;
    f.cmdSaveConfig.setEnabled(false);
    const signatures::Outcome saved =
        signatures::SaveConfiguration(app.files, app.settings, ConfigStamp(app));
    saved ? ShowStatus(app, " Configuration saved.") : ShowProblem(app, saved.message);
    f.cmdSaveConfig.setEnabled(true);
    return saved.ok;
}

void ConnectConfigHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.cmdSaveConfig.onClick = [&app] {
        if (Config_Save(app)) {
            app.Form1.cmdSaveConfig.setText("Configuration Saved");
        }
    };
    f.mnuSave.onClick = [&app] { Config_Save(app); };
    keepTick(app, f.chkMinimize, &signatures::Settings::MinimizeProgram);
    keepTick(app, f.chkLaunchAgent, &signatures::Settings::LaunchAgent);
    keepTick(app, f.chkShutdownWithAgent, &signatures::Settings::ShutdownWithAgent);
    keepTick(app, f.chkNetscapeSigfile, &signatures::Settings::NetscapeSigfile);
}

}  // namespace qbx
