// The window program's WM_CLASS, which the menu entry's StartupWMClass names so that a
// desktop ties the window to its entry: the same whatever name the program is started
// under (by the launcher as "quillbox", directly as "quillbox-window", by another name).

#include <signal.h>
#include <sys/wait.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "platform/x11/x11_window_system.h"
#include "support/eventually.h"
#include "support/temporary_folder.h"
#include "support/window_program.h"

namespace qbx {
namespace {

using WindowClass = std::pair<std::string, std::string>;  // instance, class

// The WM_CLASS of a top-level window of this process, once it has one.
std::optional<WindowClass> windowClassOf(pid_t process) {
    // Connects afresh on each call, so a caller can poll this until the window shows up.
    xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
    xcb_ewmh_connection_t ewmh{};
    std::optional<WindowClass> found;
    // The atom table is filled only over a working connection, and wiped only if it was filled;
    // the disconnect below is done either way.
    if (xcb_connection_has_error(xcb) == 0 &&
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(xcb, &ewmh), nullptr)) {
        platform::X11WindowSystem windows;
        for (const platform::WindowHandle window : windows.topLevelWindows()) {
            uint32_t pid = 0;
            xcb_icccm_get_wm_class_reply_t names{};
            // The order matters: the process id is compared before WM_CLASS is fetched, and names
            // owns memory only when the last call succeeds. So the wipe belongs inside the body. A
            // window that lacks either property is passed over, and a later poll may find it
            // complete.
            if (xcb_ewmh_get_wm_pid_reply(&ewmh, xcb_ewmh_get_wm_pid(&ewmh, window), &pid,
                                          nullptr) &&
                pid == static_cast<uint32_t>(process) &&
                xcb_icccm_get_wm_class_reply(xcb, xcb_icccm_get_wm_class(xcb, window), &names,
                                             nullptr)) {
                // Copies both strings, since they point into the reply that the next line frees.
                found = WindowClass{names.instance_name, names.class_name};
                xcb_icccm_get_wm_class_reply_wipe(&names);
                break;
            }
        }
        xcb_ewmh_connection_wipe(&ewmh);
    }
    xcb_disconnect(xcb);
    return found;
}

std::string startupWindowClass() {
    std::ifstream entry(DESKTOP_FILE);
    const std::string key = "StartupWMClass=";
    for (std::string line; std::getline(entry, line);) {
        // Matches the key at the start of a line and returns what follows:
        // "StartupWMClass=Quillbox" gives "Quillbox". The first match wins; an unreadable file or
        // an absent key gives an empty string.
        if (line.compare(0, key.size(), key) == 0) {
            return line.substr(key.size());
        }
    }
    return {};
}

TEST(WindowClass, IsTheMenuEntrysWhateverTheProgramIsCalled) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no X display";
    }
    // Checked before a program is started, so a missing entry shows up here and not as a mismatch
    // of the window's class.
    ASSERT_EQ(startupWindowClass(), "Quillbox");
    // Two names the program is really started under and one unrelated to it; the expected class is
    // the same for all three.
    for (const std::string name : {"quillbox", "quillbox-window", "signatures"}) {
        SCOPED_TRACE(name);
        testing::TemporaryFolder dir;
        ASSERT_TRUE(testing::WriteDataFolder(dir.folder(), {}));
        const pid_t program = testing::StartWindowProgram(QUILLBOX_WINDOW, dir.folder(), name);
        ASSERT_GT(program, 0);
        std::optional<WindowClass> windowClass;
        // The result is not checked here: the program has to be stopped first, and the optional
        // records whether a window was found.
        testing::Eventually([&] { return (windowClass = windowClassOf(program)).has_value(); },
                            std::chrono::seconds(30));
        ::kill(program, SIGTERM);
        // Reaps the program before the assertions, which may leave the test early, and before its
        // data folder goes out of scope.
        int status = 0;
        ::waitpid(program, &status, 0);
        ASSERT_TRUE(windowClass.has_value()) << "no window of the program appeared";
        // The instance is the lower-case name; the class is the part that must equal the desktop
        // entry's.
        EXPECT_EQ(windowClass->first, "quillbox");
        EXPECT_EQ(windowClass->second, startupWindowClass());
    }
}

}  // namespace
}  // namespace qbx
