#pragma once

// The whole program on a temporary data folder with scripted services (support/test_app.h),
// shown through the Qt front end: both windows have their views before start-up runs, as
// in the real program.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/app.h"
#include "qt/window_view.h"
#include "support/test_app.h"

namespace qbx::testing {

class GuiApp {
public:
    GuiApp()
        : app(test.create()),
          splash(app.splash),
          mainWindow(app.mainWindow),
          welcome(app.welcome),
          waitWindow(app.launchWait),
          debugWindow(app.debugWindow),
          preferences(app.preferencesWindow),
          documentWindow(app.documentWindow) {}

    // Writes the configuration and the database, then runs start-up.
    App& start(const std::vector<formats::SigRecord>& records,
               const std::vector<std::string>& config = {}) {
        return test.start(records, config);
    }
    // Runs start-up on whatever the data folder holds.
    App& start() { return test.start(); }

    TestApp test;
    App& app;
    qt::WindowView splash;
    qt::WindowView mainWindow;
    qt::WindowView welcome;
    qt::WindowView waitWindow;
    qt::WindowView debugWindow;
    qt::WindowView preferences;
    qt::WindowView documentWindow;
};

// The main window's widget of that name, as the front end made it.
template <class Widget>
Widget& widget(GuiApp& gui, const char* name) {
    auto* found = gui.mainWindow.findChild<Widget*>(QString::fromLatin1(name));
    if (!found) {
        throw std::runtime_error(std::string("no widget named ") + name);
    }
    return *found;
}

}  // namespace qbx::testing
