#include "app/newsreader.h"

#include "app/launch.h"
#include "app/startup.h"
#include "signatures/known_newsreaders.h"
#include "signatures/newsreader.h"

namespace qbx {

namespace {

// The newsreader closed while the shutdown setting is on: the program leaves through its
// own way out, which keeps a pending edit and stops the watch while it runs.
void shutDownWithNewsreader(App& app) {
    ExitProgram(app);
    if (!app.state.Exiting) {
        // The user stays with an edit that could not be saved. The newsreader must be seen
        // again before its end ends the program, or the question would come back every
        // second.
        app.state.NewsreaderSeen = false;
    }
}

}  // namespace

std::vector<AgentWindow> FindAgentWindows(App& app) {
    platform::WindowSystem& windows = app.services.windows;
    const std::string pattern = signatures::NewsreaderTitlePattern(app.settings).pattern;
    const std::vector<platform::WindowHandle> all = windows.topLevelWindows();
    const std::vector<std::string> titles = windows.windowTitles(all);
    std::vector<AgentWindow> found;
    for (size_t i = 0; i < all.size(); ++i) {
        if (signatures::TitleMatches(titles[i], pattern)) {
            found.push_back({all[i], titles[i]});
        }
    }
    return found;
}

void AgentCheck(App& app) {
    AppState& s = app.state;
    const std::vector<AgentWindow> found = FindAgentWindows(app);
    if (found.empty()) {
        s.AgentRunning = 0;
        s.AgentTitle.clear();
        s.AgenthWnd = 0;
        return;
    }
    s.AgentRunning = 1;
    s.AgenthWnd = found.front().handle;
    s.AgentTitle = found.front().title;
}

void RaiseAgentWindow(App& app) {
    const platform::WindowHandle window = app.state.AgenthWnd;
    if (window != 0) {
        app.services.windows.showDefault(window);
        app.services.windows.bringToTop(window);
    }
}

void Timer2_Timer(App& app) {
    if (app.modals.depth() > 0) {
        // Another handler waits for the user; the next tick after it checks.
        return;
    }
    AppState& s = app.state;
    SetAgentLaunchButton(app);
    if (!app.settings.ShutdownWithAgent) {
        return;
    }
    if (s.AgentRunning != 0) {
        s.NewsreaderSeen = true;
    } else if (s.NewsreaderSeen) {
        shutDownWithNewsreader(app);
    }
}

void ConnectNewsreaderHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.Timer2.onTick = [&app] { Timer2_Timer(app); };
    f.cmdStartAgent.onClick = [&app] { LaunchAgent(app); };
    f.cmdAgentTop.onClick = [&app] {
        app.Form1.setState(ui::WindowState::Minimized);
        AgentCheck(app);
        RaiseAgentWindow(app);
    };
    f.cmdAgentRestore.onClick = [&app] {
        // The window of the last check, without a new one.
        if (app.state.AgenthWnd != 0) {
            app.services.windows.minimize(app.state.AgenthWnd);
        }
    };
}

}  // namespace qbx
