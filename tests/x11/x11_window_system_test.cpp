// The X11 window system with a real window manager and a real foreign window.

#include "platform/x11/x11_window_system.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <gtest/gtest.h>

#include "support/eventually.h"
#include "x11/test_display.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace qbx::platform {
namespace {

using testing::Eventually;

// Another program's window, made on its own connection.
class ForeignWindow {
public:
    ForeignWindow(const std::string& wmName, const std::string& netWmName) {
        xcb_ = xcb_connect(nullptr, nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(xcb_);
        xcb_create_window(xcb_, XCB_COPY_FROM_PARENT, window_, root_, 10, 10, 200, 100, 1,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_icccm_set_wm_name(xcb_, window_, XCB_ATOM_STRING, 8,
                              static_cast<uint32_t>(wmName.size()), wmName.data());
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(xcb_, &ewmh_);
        xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr);
        if (!netWmName.empty()) {
            xcb_ewmh_set_wm_name(&ewmh_, window_, static_cast<uint32_t>(netWmName.size()),
                                 netWmName.data());
        }
        xcb_map_window(xcb_, window_);
        xcb_flush(xcb_);
    }
    ~ForeignWindow() {
        xcb_destroy_window(xcb_, window_);
        xcb_ewmh_connection_wipe(&ewmh_);
        xcb_disconnect(xcb_);
    }
    WindowHandle handle() const { return window_; }

    uint32_t wmState() { return testing::WmState(xcb_, window_); }

    xcb_window_t activeWindow() { return testing::ActiveWindow(ewmh_); }

private:
    xcb_connection_t* xcb_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
};

class X11WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "No X display: the window system tests need Xvfb and a window manager.";
        }
        ASSERT_TRUE(windows.connected());
    }

    bool listed(WindowHandle handle) {
        for (WindowHandle window : windows.topLevelWindows()) {
            if (window == handle) {
                return true;
            }
        }
        return false;
    }

    X11WindowSystem windows;
};

TEST_F(X11WindowSystemTest, FindsAForeignWindowAndReadsItsTitle) {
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
    ASSERT_TRUE(Eventually([&] { return window.wmState() == kNormalState; }));

    windows.minimize(window.handle());
    EXPECT_TRUE(Eventually([&] { return window.wmState() == kIconicState; }));

    windows.bringToTop(window.handle());
    EXPECT_TRUE(Eventually([&] { return window.wmState() == kNormalState; }));
    EXPECT_TRUE(Eventually([&] { return window.activeWindow() == window.handle(); }));
}

}  // namespace
}  // namespace qbx::platform
