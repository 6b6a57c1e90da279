// The newsreader with real clients: a stand-in newsreader started through the real
// launcher, found by the watch on the real window system under a real window manager,
// raised, minimised and closed; and the whole program ending with it.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "base/text.h"
#include "base/version.h"
#include "platform/posix/program_starter.h"
#include "platform/x11/x11_window_system.h"
#include "signatures/newsreader.h"
#include "signatures/settings.h"
#include "support/eventually.h"
#include "support/fake_services.h"
#include "support/temporary_folder.h"
#include "support/window_program.h"
#include "x11/test_display.h"

namespace qbx {
namespace {

using platform::WindowHandle;
using testing::Eventually;

// The stand-in newsreader's folder (with its separator) and file name.
std::string standInFolder() {
    const std::string path = TITLED_WINDOW;
    return path.substr(0, path.rfind('/') + 1);
}
std::string standInName() {
    const std::string path = TITLED_WINDOW;
    return path.substr(path.rfind('/') + 1);
}

// The program with the real launcher and the real window system; the rest scripted.
class RealNewsreader {
public:
    RealNewsreader() {
        fakes.environment.folder = dir.folder();
        fakes.environment.variables["QUILLBOX_HOME"] = dir.folder();
    }
    testing::TemporaryFolder dir;
    testing::FakeServices fakes;
    platform::PosixProgramStarter programs;
    platform::X11WindowSystem windows;
    platform::Services services{fakes.fileDialogs, fakes.inputBox, fakes.messages,   programs,
                                fakes.documents,   windows,        fakes.process,    fakes.clock,
                                fakes.random,      fakes.screen,   fakes.environment};
};

class NewsreaderOnX11 : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "No X display: the newsreader tests need Xvfb and a window manager.";
        }
    }
};

struct Case {
    const char* name;
    std::vector<std::string> config;  // after the newsreader's folder
    std::string title;
    std::string decoy;  // a window of another title, open all the while
};

std::vector<Case> cases() {
    return {
        {"the default pattern, the file as it is",
         {"SigNewsreader=" + standInName()},
         "Agent - News",
         "Pan: alt.test"},
        {"a pattern of the configuration, the words of a command line",
         {"SigNewsreader=" + standInName() + " 'Pan: alt.test (3 new)'",
          "NewsreaderWindowTitle=pan:*"},
         "Pan: alt.test (3 new)",
         "Agent - News"},
    };
}

TEST_P(NewsreaderOnX11, LaunchedFoundRaisedMinimisedAndItsEndEndsTheProgram) {
    const Case c = cases().at(static_cast<size_t>(GetParam()));
    SCOPED_TRACE(c.name);
    testing::TestDisplay display;
    const xcb_window_t decoy = display.openWindow(c.decoy);
    RealNewsreader real;
    std::vector<std::string> config = {"SigNewsreaderPath=" + standInFolder(),
                                       "Shutdown_With_Agent=True"};
    config.insert(config.end(), c.config.begin(), c.config.end());
    ASSERT_TRUE(testing::WriteDataFolder(real.dir.folder(), config));
    Program app(real.services);
    app.start();
    ui::MainWindow& f = app.mainWindow;
    const signatures::NewsreaderWatch& watch = app.watch;

    f.userClick(f.cmdLaunchNewsreader);
    EXPECT_TRUE(real.fakes.messages.shown.empty());
    EXPECT_EQ(f.state(), ui::WindowState::Minimized);
    ASSERT_TRUE(Eventually([&] {
        f.newsreaderWatchTimer.tick();
        return watch.running();
    }));
    EXPECT_NE(watch.window(), decoy);
    ASSERT_EQ(app.services.windows.windowTitle(watch.window()), c.title);
    const WindowHandle newsreader = watch.window();
    EXPECT_TRUE(f.cmdNewsreaderToTop.visible());
    EXPECT_FALSE(f.cmdLaunchNewsreader.visible());
    EXPECT_TRUE(watch.seen());

    // The user works elsewhere, then brings the newsreader back.
    const xcb_window_t elsewhere = display.openWindow("Editor");
    display.activate(elsewhere);
    ASSERT_TRUE(Eventually([&] { return display.activeWindow() == elsewhere; }));
    f.setState(ui::WindowState::Normal);
    f.userClick(f.cmdNewsreaderToTop);
    EXPECT_EQ(f.state(), ui::WindowState::Minimized);
    EXPECT_TRUE(Eventually([&] { return display.activeWindow() == newsreader; }));

    f.userClick(f.cmdMinimizeNewsreader);
    EXPECT_TRUE(Eventually([&] { return display.wmState(newsreader) == testing::kIconicState; }));
    f.newsreaderWatchTimer.tick();
    EXPECT_EQ(real.fakes.process.endRequests, 0);

    // The user closes the newsreader: the first tick that misses it ends the program.
    display.close(newsreader);
    const bool ended = Eventually([&] {
        f.newsreaderWatchTimer.tick();
        if (!watch.running()) {
            EXPECT_GT(real.fakes.process.endRequests, 0);
            return true;
        }
        EXPECT_EQ(real.fakes.process.endRequests, 0);
        return false;
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(app.state.exiting);
    if (!ended) {
        display.kill(newsreader);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NewsreaderOnX11, ::testing::Values(0, 1));

// A session without an X display (Wayland without XWayland): the newsreader starts, its
// window is never found, and nothing fails or ends.
TEST(RealLauncher, WithoutADisplayTheWatchFindsNothingAndNothingFails) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    RealNewsreader real;
    if (display) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    }
    ASSERT_TRUE(testing::WriteDataFolder(real.dir.folder(),
                                         {"SigNewsreader=true", "Shutdown_With_Agent=True"}));
    Program app(real.services);
    app.start();
    ui::MainWindow& f = app.mainWindow;
    f.userClick(f.cmdLaunchNewsreader);
    for (int i = 0; i < 5; ++i) {
        f.newsreaderWatchTimer.tick();
    }
    f.cmdNewsreaderToTop.onClick();
    f.cmdMinimizeNewsreader.onClick();
    EXPECT_FALSE(app.watch.running());
    EXPECT_TRUE(f.cmdLaunchNewsreader.visible());
    EXPECT_TRUE(real.fakes.messages.shown.empty());
    EXPECT_EQ(real.fakes.process.endRequests, 0);
}

// Starts that cannot happen, through the real launcher: one message box with the command
// and the reason in words, and the main window stays where it was.
TEST(RealLauncher, AStartThatCannotHappenIsSaidInWords) {
    testing::TemporaryFolder programs;
    ASSERT_TRUE(testing::WriteBytes(programs.path("plain"), "#!/bin/sh\n"));
    ASSERT_TRUE(testing::MakeFolders(programs.path("folder")));
    const std::string folder = programs.folder() + "/";
    const struct {
        std::string path;
        std::string name;
        std::string reason;
    } cases[] = {
        {"/no/such/folder/", "pan", "the file /no/such/folder/pan does not exist"},
        {folder, "plain", "the file " + folder + "plain is not executable"},
        {folder, "folder", folder + "folder is a folder, not a program"},
        {"", "no-such-newsreader-anywhere --news",
         "no program named no-such-newsreader-anywhere is found in PATH"},
    };
    for (const auto& c : cases) {
        RealNewsreader real;
        ASSERT_TRUE(testing::WriteDataFolder(
            real.dir.folder(), {"SigNewsreaderPath=" + c.path, "SigNewsreader=" + c.name}));
        Program app(real.services);
        app.start();
        app.mainWindow.userClick(app.mainWindow.cmdLaunchNewsreader);
        ASSERT_EQ(real.fakes.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(real.fakes.messages.shown[0].text,
                  "The newsreader could not be started: " + c.reason + ".\n\nCommand: " + c.path +
                      c.name);
        EXPECT_EQ(app.mainWindow.state(), ui::WindowState::Normal);
    }
}

// The window of that title the window manager lists; 0 when there is none.
WindowHandle listedWindow(platform::X11WindowSystem& windows, const std::string& title) {
    for (WindowHandle window : windows.topLevelWindows()) {
        if (windows.windowTitle(window) == title) {
            return window;
        }
    }
    return 0;
}

// Waits for Quillbox to end once the newsreader's window has closed, and says whether it
// did; when it does not, ends it and the newsreader, so that the next test finds the
// display as it was.
bool endsWithTheNewsreader(pid_t quillbox, int& status, testing::TestDisplay& display,
                           WindowHandle newsreader) {
    const bool ended = Eventually([&] { return ::waitpid(quillbox, &status, WNOHANG) == quillbox; },
                                  std::chrono::seconds(15));
    EXPECT_TRUE(ended) << "Quillbox did not end with the newsreader";
    if (!ended) {
        ::kill(quillbox, SIGKILL);
        ::waitpid(quillbox, &status, 0);
        if (newsreader != 0) {
            display.kill(newsreader);
        }
    }
    return ended;
}

// The window program itself, started as a user starts it, launches the newsreader at
// start-up and ends when the user closes it.
TEST(WholeProgramOnX11, StartsTheNewsreaderAndEndsWithIt) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "No X display: the newsreader tests need Xvfb and a window manager.";
    }
    testing::TemporaryFolder dir;
    const std::string title = "Agent - whole program";
    ASSERT_TRUE(testing::WriteDataFolder(
        dir.folder(), {"SigNewsreaderPath=" + standInFolder(),
                       "SigNewsreader=" + standInName() + " '" + title + "'", "Launch_Agent=True",
                       "Shutdown_With_Agent=True"}));

    const pid_t quillbox = testing::StartWindowProgram(QUILLBOX_WINDOW, dir.folder());
    ASSERT_GT(quillbox, 0);
    int status = 0;
    const auto exited = [&] { return ::waitpid(quillbox, &status, WNOHANG) == quillbox; };

    platform::X11WindowSystem windows;
    WindowHandle newsreader = 0;
    const bool opened = Eventually(
        [&] {
            newsreader = listedWindow(windows, title);
            return newsreader != 0;
        },
        std::chrono::seconds(30));
    testing::TestDisplay display;
    if (opened) {
        // The watch looks once a second: give it time to see the newsreader.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        EXPECT_FALSE(exited()) << "Quillbox ended while the newsreader ran";
        display.close(newsreader);
    }
    EXPECT_TRUE(opened) << "the newsreader's window did not appear";
    if (endsWithTheNewsreader(quillbox, status, display, newsreader)) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// Started directly, under its own file name, with the newsreader launched at start-up: the
// main window appears minimised behind the newsreader and stays so. The window manager acts
// on the program's requests in its own time, so the state is watched for a while.
void startBehindTheNewsreader() {
    testing::TemporaryFolder dir;
    ASSERT_TRUE(testing::WriteDataFolder(
        dir.folder(), {"SigNewsreaderPath=" + standInFolder(), "SigNewsreader=" + standInName(),
                       "Launch_Agent=True", "Shutdown_With_Agent=True"}));
    const pid_t quillbox =
        testing::StartWindowProgram(QUILLBOX_WINDOW, dir.folder(), "quillbox-window");
    ASSERT_GT(quillbox, 0);
    int status = 0;
    const auto exited = [&] { return ::waitpid(quillbox, &status, WNOHANG) == quillbox; };

    platform::X11WindowSystem windows;
    testing::TestDisplay display;
    WindowHandle newsreader = 0;
    WindowHandle main = 0;
    const bool opened = Eventually(
        [&] {
            newsreader = listedWindow(windows, "Agent - News");
            main = listedWindow(windows, "Quillbox " + std::string(kProgramVersion));
            return newsreader != 0 && main != 0;
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(opened) << "the newsreader's window or the main window did not appear";
    if (opened) {
        EXPECT_TRUE(Eventually([&] { return display.wmState(main) == testing::kIconicState; }))
            << "the main window is not minimised";
        const bool restored =
            Eventually([&] { return display.wmState(main) != testing::kIconicState; },
                       std::chrono::seconds(2));
        EXPECT_FALSE(restored) << "the main window came back from its minimised state";
        EXPECT_FALSE(exited()) << "Quillbox ended while the newsreader ran";
        display.close(newsreader);
    }
    endsWithTheNewsreader(quillbox, status, display, newsreader);
}

// The window manager's order of events differs from run to run: a few starts.
TEST(WholeProgramOnX11, AStartThatLaunchesTheNewsreaderLeavesTheMainWindowMinimised) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "No X display: the newsreader tests need Xvfb and a window manager.";
    }
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        startBehindTheNewsreader();
    }
}

}  // namespace
}  // namespace qbx
