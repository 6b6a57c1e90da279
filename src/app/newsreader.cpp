#include "app/newsreader.h"

#include "app/launch.h"
#include "app/startup.h"

namespace qbx {

void NewsreaderWatchTick(App& app) {
    if (app.modals.depth() > 0) {
        // Another handler waits for the user; the next tick after it checks.
        return;
    }
    ShowNewsreaderButtons(app);
    if (app.watch.newsreaderClosed(app.settings.EndWithNewsreader)) {
        // The program leaves through its own way out, which keeps a pending edit and
        // changed settings, and stops the watch while it runs.
        ExitProgram(app, ExitRequest::WithNewsreader);
        if (!app.state.exiting) {
            // The user stays with an edit that could not be saved.
            app.watch.stayOpen();
        }
    }
}

void ConnectNewsreaderHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.newsreaderWatchTimer.onTick = [&app] { NewsreaderWatchTick(app); };
    f.cmdLaunchNewsreader.onClick = [&app] { LaunchNewsreader(app); };
    f.cmdNewsreaderToTop.onClick = [&app] {
        app.mainWindow.setState(ui::WindowState::Minimized);
        LookForNewsreader(app);
        app.watch.raise();
    };
    // The window of the last check, without a new one.
    f.cmdMinimizeNewsreader.onClick = [&app] { app.watch.minimize(); };
}

}  // namespace qbx
