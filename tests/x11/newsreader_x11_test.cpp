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

#include "app/app.h"
#include "base/text.h"
#include "base/version.h"
#include "platform/posix/program_starter.h"
#include "platform/x11/x11_window_system.h"
#include "signatures/newsreader.h"
#include "signatures/settings.h"
#include "support/fake_services.h"
#include "support/temporary_folder.h"

extern char** environ;

namespace qbx {
namespace {

using platform::WindowHandle;

// Waits for what other processes and the window manager do on their own time.
bool eventually(const std::function<bool()>& condition, int seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

// The test's own look at the display: the active window, a window's ICCCM state, and the
// requests a user makes through the window manager.
class Display {
public:
    Display() {
        xcb_ = xcb_connect(nullptr, nullptr);
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data;
        xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(xcb_, &ewmh_), nullptr);
        wmState_ = intern("WM_STATE");
    }
    ~Display() {
        for (xcb_window_t window : own_) {
            xcb_destroy_window(xcb_, window);
        }
        sync();
        xcb_ewmh_connection_wipe(&ewmh_);
        xcb_disconnect(xcb_);
    }

    // A window of another program that the user was working in.
    xcb_window_t openWindow(const std::string& title) {
        const xcb_window_t window = xcb_generate_id(xcb_);
        xcb_create_window(xcb_, XCB_COPY_FROM_PARENT, window, screen_->root, 0, 0, 300, 200, 1,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        xcb_ewmh_set_wm_name(&ewmh_, window, static_cast<uint32_t>(title.size()), title.data());
        xcb_map_window(xcb_, window);
        sync();
        own_.push_back(window);
        return window;
    }

    xcb_window_t activeWindow() {
        xcb_window_t active = XCB_NONE;
        xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0), &active,
                                         nullptr);
        return active;
    }

    uint32_t wmState(xcb_window_t window) {
        const auto cookie = xcb_get_property(xcb_, 0, window, wmState_, wmState_, 0, 2);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb_, cookie, nullptr);
        uint32_t state = 0;
        if (reply && xcb_get_property_value_length(reply) >= 4) {
            std::memcpy(&state, xcb_get_property_value(reply), 4);
        }
        std::free(reply);
        return state;
    }

    void activate(xcb_window_t window) {
        xcb_ewmh_request_change_active_window(&ewmh_, 0, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_NONE);
        sync();
    }

    // As the user's click on the window's close button.
    void close(xcb_window_t window) {
        xcb_ewmh_request_close_window(&ewmh_, 0, window, XCB_CURRENT_TIME,
                                      XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        sync();
    }

    // Ends a client that outlived a failed test.
    void kill(xcb_window_t window) {
        xcb_kill_client(xcb_, window);
        sync();
    }

private:
    xcb_atom_t intern(const char* name) {
        const auto cookie =
            xcb_intern_atom(xcb_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(xcb_, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }
    void sync() { std::free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr)); }

    xcb_connection_t* xcb_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    xcb_atom_t wmState_ = XCB_NONE;
    std::vector<xcb_window_t> own_;
};

constexpr uint32_t kIconicState = 3;

// The stand-in newsreader's folder (with its separator) and file name.
std::string standInFolder() {
    const std::string path = TITLED_WINDOW;
    return path.substr(0, path.rfind('/') + 1);
}
std::string standInName() {
    const std::string path = TITLED_WINDOW;
    return path.substr(path.rfind('/') + 1);
}

// A data folder whose configuration names the stand-in newsreader.
void writeDataFolder(const testing::TemporaryFolder& dir, const std::vector<std::string>& lines) {
    std::string config = signatures::SettingsFileBytes(signatures::DefaultSettings(dir.folder()),
                                                       {kProgramVersion, "01-02-2026"});
    config += JoinLines(lines);
    ASSERT_TRUE(testing::WriteBytes(dir.path("quillbox.INI"), config));
    ASSERT_TRUE(testing::WriteBytes(dir.path("qbx.dat"),
                                    testing::DatabaseBytes({testing::Record("One", "one\r\n")})));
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
    Display display;
    const xcb_window_t decoy = display.openWindow(c.decoy);
    RealNewsreader real;
    std::vector<std::string> config = {"SigNewsreaderPath=" + standInFolder(),
                                       "Shutdown_With_Agent=True"};
    config.insert(config.end(), c.config.begin(), c.config.end());
    writeDataFolder(real.dir, config);
    App app(real.services);
    app.start();
    ui::Form1& f = app.Form1;
    AppState& s = app.state;

    f.userClick(f.cmdStartAgent);
    EXPECT_TRUE(real.fakes.messages.shown.empty());
    EXPECT_EQ(f.state(), ui::WindowState::Minimized);
    ASSERT_TRUE(eventually([&] {
        f.Timer2.tick();
        return s.AgentRunning == 1;
    }));
    EXPECT_NE(s.AgenthWnd, decoy);
    ASSERT_EQ(s.AgentTitle, c.title);
    const WindowHandle newsreader = s.AgenthWnd;
    EXPECT_TRUE(f.cmdAgentTop.visible());
    EXPECT_FALSE(f.cmdStartAgent.visible());
    EXPECT_TRUE(s.NewsreaderSeen);

    // The user works elsewhere, then brings the newsreader back.
    const xcb_window_t elsewhere = display.openWindow("Editor");
    display.activate(elsewhere);
    ASSERT_TRUE(eventually([&] { return display.activeWindow() == elsewhere; }));
    f.setState(ui::WindowState::Normal);
    f.userClick(f.cmdAgentTop);
    EXPECT_EQ(f.state(), ui::WindowState::Minimized);
    EXPECT_TRUE(eventually([&] { return display.activeWindow() == newsreader; }));

    f.userClick(f.cmdAgentRestore);
    EXPECT_TRUE(eventually([&] { return display.wmState(newsreader) == kIconicState; }));
    f.Timer2.tick();
    EXPECT_EQ(real.fakes.process.endRequests, 0);

    // The user closes the newsreader: the first tick that misses it ends the program.
    display.close(newsreader);
    const bool ended = eventually([&] {
        f.Timer2.tick();
        if (s.AgentRunning == 0) {
            EXPECT_GT(real.fakes.process.endRequests, 0);
            return true;
        }
        EXPECT_EQ(real.fakes.process.endRequests, 0);
        return false;
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(s.Exiting);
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
    writeDataFolder(real.dir, {"SigNewsreader=true", "Shutdown_With_Agent=True"});
    App app(real.services);
    app.start();
    ui::Form1& f = app.Form1;
    f.userClick(f.cmdStartAgent);
    for (int i = 0; i < 5; ++i) {
        f.Timer2.tick();
    }
    f.cmdAgentTop.onClick();
    f.cmdAgentRestore.onClick();
    EXPECT_EQ(app.state.AgentRunning, 0);
    EXPECT_TRUE(f.cmdStartAgent.visible());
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
        {"", "no-such-newsreader-anywhere --news", "execv: No such file or directory"},
    };
    for (const auto& c : cases) {
        RealNewsreader real;
        writeDataFolder(real.dir, {"SigNewsreaderPath=" + c.path, "SigNewsreader=" + c.name});
        App app(real.services);
        app.start();
        app.Form1.userClick(app.Form1.cmdStartAgent);
        ASSERT_EQ(real.fakes.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(real.fakes.messages.shown[0].text,
                  "The newsreader could not be started: " + c.reason + ".\n\nCommand: " + c.path +
                      c.name);
        EXPECT_EQ(app.Form1.state(), ui::WindowState::Normal);
    }
}

// The window program itself, started as a user starts it, launches the newsreader at
// start-up and ends when the user closes it.
TEST(WholeProgramOnX11, StartsTheNewsreaderAndEndsWithIt) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "No X display: the newsreader tests need Xvfb and a window manager.";
    }
    testing::TemporaryFolder dir;
    const std::string title = "Agent - whole program";
    writeDataFolder(dir, {"SigNewsreaderPath=" + standInFolder(),
                          "SigNewsreader=" + standInName() + " '" + title + "'",
                          "Launch_Agent=True", "Shutdown_With_Agent=True"});

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (!StartsWith(*variable, "QT_QPA_PLATFORM=") &&
            !StartsWith(*variable, "QUILLBOX_HOME=") &&
            !StartsWith(*variable, "XDG_RUNTIME_DIR=")) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("QUILLBOX_HOME=" + dir.folder());
    environment.push_back("XDG_RUNTIME_DIR=" + dir.folder());
    environment.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    // Under the name of the command the user runs, which names the configuration file.
    std::string name = "quillbox";
    char* argv[] = {name.data(), nullptr};
    pid_t quillbox = 0;
    ASSERT_EQ(::posix_spawn(&quillbox, QUILLBOX_WINDOW, nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    const auto exited = [&] { return ::waitpid(quillbox, &status, WNOHANG) == quillbox; };

    platform::X11WindowSystem windows;
    WindowHandle newsreader = 0;
    const bool opened = eventually(
        [&] {
            for (WindowHandle window : windows.topLevelWindows()) {
                if (windows.windowTitle(window) == title) {
                    newsreader = window;
                }
            }
            return newsreader != 0;
        },
        30);
    Display display;
    if (opened) {
        // The watch looks once a second: give it time to see the newsreader.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        EXPECT_FALSE(exited()) << "Quillbox ended while the newsreader ran";
        display.close(newsreader);
    }
    EXPECT_TRUE(opened) << "the newsreader's window did not appear";
    const bool ended = eventually(exited, 15);
    EXPECT_TRUE(ended) << "Quillbox did not end with the newsreader";
    if (!ended) {
        ::kill(quillbox, SIGKILL);
        ::waitpid(quillbox, &status, 0);
        if (newsreader != 0) {
            display.kill(newsreader);
        }
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

}  // namespace
}  // namespace qbx
