// The program's dialogs as the window manager sees them: each belongs to the main window
// (WM_TRANSIENT_FOR), has no taskbar entry of its own and no minimise button, so that it
// cannot be hidden where nothing brings it back; the welcome form goes only with the main
// window and comes back in front of it.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "support/eventually.h"
#include "x11/test_display.h"

namespace qbx::testing {
namespace {

bool eventually(const std::function<bool()>& condition) {
    return Eventually(condition, std::chrono::seconds(5),
                      [](std::chrono::milliseconds step) { QTest::qWait(int(step.count())); });
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name + " ";
    }
    return text;
}

xcb_window_t idOf(const QWidget& widget) {
    return static_cast<xcb_window_t>(widget.winId());
}

// Each way a dialog opens: the data folder it starts on, and what the user does then.
struct Opening {
    const char* what;
    std::function<void(GuiApp&)> start;
    QWidget& (*dialog)(GuiApp&);
};

QWidget& welcomeOf(GuiApp& gui) {
    return gui.welcome;
}

QWidget& preferencesOf(GuiApp& gui) {
    return gui.preferences;
}

QWidget& documentOf(GuiApp& gui) {
    return gui.documentWindow;
}

const Opening kOpenings[] = {
    {"the first-run page", [](GuiApp& gui) { gui.start(); }, welcomeOf},
    {"the conversion page",
     [](GuiApp& gui) {
         gui.test.writeConfig({"TargetSignature=C:\\AGENT\\SIG.TXT"});
         gui.test.writeDatabase({Record("A", "a\r\n")});
         gui.start();
     },
     welcomeOf},
    {"Preferences",
     [](GuiApp& gui) {
         gui.start({Record("A", "a\r\n")});
         gui.app.mainWindow.userMenu(gui.app.mainWindow.mnuPreferences);
     },
     preferencesOf},
    {"the documentation, where the desktop's viewer fails",
     [](GuiApp& gui) {
         gui.test.writeFile("README.txt", "text\r\n");
         gui.start({Record("A", "a\r\n")});
         gui.test.fakes.documents.succeed = false;
         gui.app.mainWindow.userMenu(gui.app.mainWindow.mnuDocumentation);
     },
     documentOf},
};

TEST(DialogWindowsX11, EachBelongsToTheMainWindowOffTheTaskbarWithoutAMinimiseButton) {
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "no X display";
    }
    TestDisplay display;
    // The documentation command makes the program's folder the current one.
    const QString folder = QDir::currentPath();
    for (const Opening& opening : kOpenings) {
        GuiApp gui;
        opening.start(gui);
        QWidget& dialog = opening.dialog(gui);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow)) << opening.what;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << opening.what;
        const xcb_window_t window = idOf(dialog);
        // The window manager lists the actions once it manages the window.
        ASSERT_TRUE(eventually([&] {
            return !display.atomNames(window, "_NET_WM_ALLOWED_ACTIONS").empty();
        })) << opening.what;

        const std::vector<std::string> state = display.atomNames(window, "_NET_WM_STATE");
        EXPECT_TRUE(holds(state, "_NET_WM_STATE_SKIP_TASKBAR"))
            << opening.what << ": " << joined(state);
        const std::vector<std::string> actions =
            display.atomNames(window, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
            EXPECT_FALSE(holds(actions, action)) << opening.what << ": " << joined(actions);
        }
        EXPECT_TRUE(holds(actions, "_NET_WM_ACTION_CLOSE")) << opening.what;
        EXPECT_EQ(display.transientFor(window), idOf(gui.mainWindow)) << opening.what;

        // It opens over the middle of the main window, give or take the window manager's
        // frame, which is not known before a window is first shown.
        const QPoint offset =
            dialog.frameGeometry().center() - gui.mainWindow.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 40)
            << opening.what << ": " << offset.x() << "," << offset.y();
        QDir::setCurrent(folder);
    }
}

TEST(DialogWindowsX11, TheWelcomeFormGoesOnlyWithTheMainWindowAndComesBackInFrontOfIt) {
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "no X display";
    }
    TestDisplay display;
    enum class Minimised { Nothing, TheForm, TheMainWindow };
    const struct {
        const char* what;
        Minimised minimised;
    } cases[] = {
        {"a click on the greyed main window", Minimised::Nothing},
        {"the form's own minimise request, refused", Minimised::TheForm},
        {"the main window minimised, the form with it", Minimised::TheMainWindow},
    };
    for (const auto& c : cases) {
        GuiApp gui;
        gui.start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow)) << c.what;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.welcome)) << c.what;
        const xcb_window_t main = idOf(gui.mainWindow);
        const xcb_window_t welcome = idOf(gui.welcome);
        ASSERT_TRUE(eventually([&] { return display.activeWindow() == welcome; })) << c.what;
        if (c.minimised == Minimised::TheForm) {
            display.minimize(welcome);
        } else if (c.minimised == Minimised::TheMainWindow) {
            display.minimize(main);
            EXPECT_TRUE(eventually([&] {
                return display.wmState(main) == kIconicState &&
                       display.wmState(welcome) == kIconicState;
            })) << c.what
                << " main " << display.wmState(main) << " welcome " << display.wmState(welcome);
        }

        display.activate(main);
        EXPECT_TRUE(eventually([&] {
            return display.activeWindow() == welcome && display.wmState(welcome) == kNormalState;
        })) << c.what
            << ": active " << display.activeWindow() << ", welcome " << welcome;
        EXPECT_EQ(gui.app.welcome.state(), ui::WindowState::Normal) << c.what;
        EXPECT_FALSE(gui.app.mainWindow.enabled()) << c.what;
    }
}

}  // namespace
}  // namespace qbx::testing
