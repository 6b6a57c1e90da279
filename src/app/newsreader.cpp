#include "app/newsreader.h"

#include "app/launch.h"
#include "app/startup.h"

namespace qbx {

void Timer2_Timer(App& app) {
    if (app.modals.depth() > 0) {
        // Another handler waits for the user; the next tick after it checks.
        return;
    }
    SetAgentLaunchButton(app);
    if (app.watch.newsreaderClosed(app.settings.ShutdownWithAgent)) {
        // The program leaves through its own way out, which keeps a pending edit and stops
        // the watch while it runs.
        ExitProgram(app);
        if (!app.state.Exiting) {
            // The user stays with an edit that could not be saved.
            app.watch.stayOpen();
        }
    }
}

void ConnectNewsreaderHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.Timer2.onTick = [&app] { Timer2_Timer(app); };
    f.cmdStartAgent.onClick = [&app] { LaunchAgent(app); };
    f.cmdAgentTop.onClick = [&app] {
        app.Form1.setState(ui::WindowState::Minimized);
        AgentCheck(app);
        app.watch.raise();
    };
    // The window of the last check, without a new one.
    f.cmdAgentRestore.onClick = [&app] { app.watch.minimize(); };
}

}  // namespace qbx
