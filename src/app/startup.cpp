#include "app/startup.h"

#include "app/config.h"
#include "app/font_options.h"
#include "app/header_footer.h"
#include "app/launch.h"
#include "app/randomizer_control.h"
#include "app/signatures.h"
#include "base/text.h"
#include "base/version.h"

namespace qbx {

using ui::MousePointer;

void CenterForm(App& app, ui::Window& window) {
    if (window.state() != ui::WindowState::Normal) {
        return;
    }
    ui::Rect place = window.place();
    place.top = (app.services.screen.heightTwips() - place.height) / 2;
    place.left = (app.services.screen.widthTwips() - place.width) / 2;
    window.setPlace(place);
}

namespace {

void setPathsAndConstants(App& app) {
    AppState& s = app.state;
    s.ProgramVersion = kProgramVersion;
    app.Form1.setCaption("Quillbox " + s.ProgramVersion);
    app.Form1.lblAboutTabVersion.setText("Version " + s.ProgramVersion);
    app.files = signatures::LocateProgramFiles(app.services.environment);
}

// The splash window is up only around the full read.
void readDatabaseBehindSplash(App& app) {
    CenterForm(app, app.Form4);
    app.Form4.show();
    app.Form4.refresh();
    SigRead(app, SigReadMode::ListBox, 0);
    app.Form4.close();
}

}  // namespace

void Form1_Load(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;

    app.services.random.seed(app.services.clock.seedValue());
    f.hide();
    f.setMousePointer(MousePointer::Hourglass);
    CenterForm(app, f);
    app.settings.RandomizerEnabled = false;
    setPathsAndConstants(app);
    f.HScrollFreq.setRange(1, 300);
    s.TempFile = PathInFolder(app.services.environment.variable("TEMP").value_or(""), "qbx.tmp");

    Config_Load(app);
    SetFonts(app);
    SetAgentLaunchButton(app);
    ShowFrequency(app);
    const signatures::Settings& settings = app.settings;
    f.txtSigFile.setText(settings.SigTargetFilepath + settings.SigTargetFile);
    f.txtNewsreader.setText(settings.SigNewsreader.empty()
                                ? "None selected."
                                : settings.SigNewsreaderPath + settings.SigNewsreader);
    HF_Load(app);
    if (s.LaunchAtStartup) {
        f.lblMessage.setText("Starting up Agent...");
        LaunchAgent(app);
    }
    readDatabaseBehindSplash(app);
    if (app.settings.RandomizerEnabled) {
        Timer_On(app);
    } else {
        Timer_Off(app);
    }
    f.setMousePointer(MousePointer::Default);
    f.show();
}

void ExitProgram(App& app) {
    AppState& s = app.state;
    if (!s.Exiting) {
        s.Exiting = true;
        // The editor promises that any other action saves a pending change; leaving the
        // program is one of them.
        if (s.SigChanged) {
            SigSave(app);
        }
        app.Form1.close();
    }
    app.services.process.endProcess();
}

void ConnectStartupHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.onClose = [&app] {
        Timer_Off(app);
        ExitProgram(app);
    };
    f.onDestroy = [&app] { ExitProgram(app); };
    f.onResize = [&app] {
        if (app.state.ResumeRandomizer) {
            Timer_On(app);
        }
    };
    f.cmdExit.onClick = [&app] { ExitProgram(app); };
    f.mnuExit.onClick = [&app] { ExitProgram(app); };
    f.cmdMinimize.onClick = [&app] { app.Form1.setState(ui::WindowState::Minimized); };
}

}  // namespace qbx
