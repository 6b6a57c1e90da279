// The X11 window system with a real window manager and a real foreign window.

#include "platform/x11/x11_window_system.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <gtest/gtest.h>

#include "support/eventually.h"
#include "x11/test_display.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace qbx::platform {
namespace {

using testing::Eventually;

// Another program's window, made on its own connection.
class ForeignWindow {
public:
    // The two names go to WM_NAME and _NET_WM_NAME. Giving different ones shows which of them a
    // reader prefers; an empty second name leaves _NET_WM_NAME unset, so that a reader has to fall
    // back on WM_NAME.
    ForeignWindow(const std::string& wmName, const std::string& netWmName) {
        xcb_ = xcb_connect(nullptr, nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(xcb_);
        xcb_create_window(xcb_, XCB_COPY_FROM_PARENT, window_, root_, 10, 10, 200, 100, 1,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_icccm_set_wm_name(xcb_, window_, XCB_ATOM_STRING, 8,
                              static_cast<uint32_t>(wmName.size()), wmName.data());
        // Fills the atom table that setting the title, claiming the window and reading the active
        // window depend on.
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(xcb_, &ewmh_);
        xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr);
        if (!netWmName.empty()) {
            xcb_ewmh_set_wm_name(&ewmh_, window_, static_cast<uint32_t>(netWmName.size()),
                                 netWmName.data());
        }
        xcb_map_window(xcb_, window_);
        // Sends the requests without waiting for them, so a test polls until the window manager
        // has taken the window in.
        xcb_flush(xcb_);
    }
    ~ForeignWindow() {
        xcb_destroy_window(xcb_, window_);
        xcb_ewmh_connection_wipe(&ewmh_);
        xcb_disconnect(xcb_);
    }
    WindowHandle handle() const { return window_; }
    // Says the window is this process's, as a toolkit says of its own windows.
    void claimForThisProcess() {
        xcb_ewmh_set_wm_pid(&ewmh_, window_, static_cast<uint32_t>(::getpid()));
        xcb_flush(xcb_);
    }

    uint32_t wmState() { return testing::WmState(xcb_, window_); }

    xcb_window_t activeWindow() { return testing::ActiveWindow(ewmh_); }

private:
    xcb_connection_t* xcb_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
};

// Gives each test a window system connected to the display, and skips the test where there is no
// display.
class X11WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "No X display: the window system tests need Xvfb and a window manager.";
        }
        ASSERT_TRUE(windows.connected());
    }

    // Asks for the list anew on each call, which makes it fit for polling with Eventually.
    bool listed(WindowHandle handle) {
        for (WindowHandle window : windows.topLevelWindows()) {
            if (window == handle) {
                return true;
            }
        }
        return false;
    }

    // Constructed before SetUp() runs, so also when DISPLAY is unset; SetUp() then skips before
    // anything is asked of it.
    X11WindowSystem windows;
};

TEST_F(X11WindowSystemTest, FindsAForeignWindowAndReadsItsTitle) {
    // The plain name differs from the UTF-8 one, so the title check below also proves that
    // _NET_WM_NAME goes first.
    ForeignWindow utf8("Plain name", "Forte Agent \xE2\x80\x93 news");
    ForeignWindow plain("Only WM_NAME", "");
    ASSERT_TRUE(Eventually([&] { return listed(utf8.handle()) && listed(plain.handle()); }));
    EXPECT_EQ(windows.windowTitle(utf8.handle()), "Forte Agent \xE2\x80\x93 news");
    EXPECT_EQ(windows.windowTitle(plain.handle()), "Only WM_NAME");
    // Asked all at once, a window that is gone has no title.
    EXPECT_EQ(windows.windowTitles({plain.handle(), 0x7FFFFFFF, utf8.handle()}),
              (std::vector<std::string>{"Only WM_NAME", "", "Forte Agent \xE2\x80\x93 news"}));
}

TEST_F(X11WindowSystemTest, MinimisesAndBringsAWindowBackToTheTop) {
    using testing::kIconicState;
    using testing::kNormalState;
    ForeignWindow window("Newsreader", "Newsreader");
    ASSERT_TRUE(Eventually([&] { return listed(window.handle()); }));
    // Being listed is not enough: the window manager must have put the window in its normal state
    // before a request to minimise it means anything.
    ASSERT_TRUE(Eventually([&] { return window.wmState() == kNormalState; }));

    windows.minimize(window.handle());
    EXPECT_TRUE(Eventually([&] { return window.wmState() == kIconicState; }));

    windows.bringToTop(window.handle());
    // Restoring and activating are seen in separate properties that may change at different
    // moments, so each is polled for itself.
    EXPECT_TRUE(Eventually([&] { return window.wmState() == kNormalState; }));
    EXPECT_TRUE(Eventually([&] { return window.activeWindow() == window.handle(); }));
}

// The user's click, as xdotool makes it: on the window, or with another button.
void ClickWindow(WindowHandle window, int button) {
    // The position is relative to the window, and 30, 30 lies within its 200 by 100 pixels. For
    // window 4194305 and button 1 the command begins "xdotool mousemove --window 4194305 30 30
    // click 1". Its output is dropped, so a failure shows through the exit status.
    const std::string command = "xdotool mousemove --window " + std::to_string(window) +
                                " 30 30 click " + std::to_string(button) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Pick Window waits on its own connection while the test clicks, until the pick answers:
// a click before the pointer is grabbed only reaches the window itself.
PickedWindow PickWhileClicking(WindowHandle window, int button) {
    // The pick blocks, so it runs on a thread of its own with its own X11WindowSystem, and the
    // fixture's connection is not shared between threads.
    auto picking = std::async(std::launch::async, [] { return X11WindowSystem().pickWindow(); });
    EXPECT_TRUE(Eventually([&] {
        // Each attempt clicks once and gives the pick 100 ms to finish. An attempt that came too
        // early is simply repeated.
        ClickWindow(window, button);
        return picking.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
    }));
    return picking.get();
}

TEST_F(X11WindowSystemTest, PickWindowTakesTheTitleOfTheWindowClicked) {
    ForeignWindow window("Pick - stand-in", "alt.test \xE2\x80\x93 Pan");
    // A click needs a window that is on the screen, so wait until the window manager shows it.
    ASSERT_TRUE(Eventually([&] { return window.wmState() == testing::kNormalState; }));
    const PickedWindow picked = PickWhileClicking(window.handle(), 1);
    EXPECT_EQ(picked.outcome, PickedWindow::Outcome::Picked);
    EXPECT_EQ(picked.title, "alt.test \xE2\x80\x93 Pan");

    // Button 3 on the very same window cancels, so it is the button and not the place that decides
    // the outcome.
    EXPECT_EQ(PickWhileClicking(window.handle(), 3).outcome, PickedWindow::Outcome::Cancelled);
}

// Does without the fixture, which would skip this test on a machine that has no display.
TEST(X11WindowSystemWithoutDisplay, PickWindowSaysThereIsNone) {
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv need not stay valid once the variable is unset. The
    // pointer itself then serves just to tell whether there was a value to put back.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    // The object is created while DISPLAY is unset. The variable is restored before the outcome is
    // checked, so later tests find their display again.
    const PickedWindow picked = X11WindowSystem().pickWindow();
    if (display) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    }
    EXPECT_EQ(picked.outcome, PickedWindow::Outcome::NoDisplay);
}

TEST_F(X11WindowSystemTest, LeavesOutTheWindowsOfThisProcess) {
    // Two windows made alike, except that the first carries this process's id.
    ForeignWindow own("Agent - ours", "Agent - ours");
    own.claimForThisProcess();
    ForeignWindow other("Agent - theirs", "Agent - theirs");
    // Seeing the other window listed proves that the listing works, and the normal state proves
    // that the window manager handles our own. Its absence from the list can then be put down to
    // the process id.
    ASSERT_TRUE(Eventually([&] { return listed(other.handle()); }));
    ASSERT_TRUE(Eventually([&] { return own.wmState() == testing::kNormalState; }));
    EXPECT_FALSE(listed(own.handle()));
}

// Without a window manager there is no client list: the windows shown with a title are
// found by walking the tree. A ctest entry runs this on a display of its own without one;
// under a window manager it has nothing to show.
TEST(WithoutAWindowManager, FindsTheWindowsShownWithATitleChildrenFirst) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "No X display.";
    }
    xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(xcb));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data;
    const xcb_atom_t clientList = testing::InternAtom(xcb, "_NET_CLIENT_LIST");
    // With a length of 0 no data is fetched, just the property's type, which is XCB_NONE when the
    // property does not exist.
    xcb_get_property_reply_t* list = xcb_get_property_reply(
        xcb, xcb_get_property(xcb, 0, screen->root, clientList, XCB_ATOM_ANY, 0, 0), nullptr);
    const bool managed = list && list->type != XCB_NONE;
    std::free(list);
    // The skip returns from the test at once, so the connection is closed first.
    if (managed) {
        xcb_disconnect(xcb);
        GTEST_SKIP() << "A window manager keeps a client list on this display.";
    }
    // Makes a window of 100 by 50 pixels in the given parent. An empty title leaves WM_NAME unset,
    // and map decides whether the window is shown. Override-redirect is how menus and tooltips
    // keep out of a window manager's hands.
    const auto make = [&](xcb_window_t parent, const std::string& title, bool map,
                          bool overrideRedirect = false) {
        const xcb_window_t window = xcb_generate_id(xcb);
        const uint32_t values[] = {overrideRedirect ? 1u : 0u};
        xcb_create_window(xcb, XCB_COPY_FROM_PARENT, window, parent, 10, 10, 100, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT, values);
        if (!title.empty()) {
            xcb_icccm_set_wm_name(xcb, window, XCB_ATOM_STRING, 8,
                                  static_cast<uint32_t>(title.size()), title.data());
        }
        if (map) {
            xcb_map_window(xcb, window);
        }
        return window;
    };
    // A shown, titled window inside another one: both should be found, the inner one first. The
    // three after them each fail one condition: not mapped, override-redirect, without a title.
    const xcb_window_t frame = make(screen->root, "Frame", true);
    const xcb_window_t child = make(frame, "Agent - inside", true);
    const xcb_window_t hidden = make(screen->root, "Agent - hidden", false);
    const xcb_window_t menu = make(screen->root, "Agent - menu", true, true);
    const xcb_window_t untitled = make(screen->root, "", true);
    // The window system below has its own connection, and the server keeps no order between
    // connections. Waiting for this reply makes sure the windows exist before it looks.
    std::free(xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));

    X11WindowSystem windows;
    const std::vector<WindowHandle> found = windows.topLevelWindows();
    // The position in the list, or the list's size for a window that is not in it. With child and
    // frame found, they are at 0 and 1, and hidden gives 2, which equals none.
    const auto at = [&](xcb_window_t window) {
        return std::find(found.begin(), found.end(), window) - found.begin();
    };
    const auto none = static_cast<std::ptrdiff_t>(found.size());
    // This also proves that the child was found, as nothing lies beyond none. It would hold with
    // the frame missing, though, so the next line checks for that.
    EXPECT_LT(at(child), at(frame));
    EXPECT_NE(at(frame), none);
    EXPECT_EQ(at(hidden), none);
    EXPECT_EQ(at(menu), none);
    EXPECT_EQ(at(untitled), none);
    xcb_disconnect(xcb);
}

}  // namespace
}  // namespace qbx::platform
