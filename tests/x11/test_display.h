#pragma once

// A test's own connection to the X display: windows of "another program", and the looks
// and requests a user makes through the window manager.

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qbx::testing {

// ICCCM window states (WM_STATE).
constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;

xcb_atom_t InternAtom(xcb_connection_t* xcb, const char* name);

// A window's WM_STATE as the window manager set it; 0 when it has none.
uint32_t WmState(xcb_connection_t* xcb, xcb_window_t window);

// The window the window manager holds active.
xcb_window_t ActiveWindow(xcb_ewmh_connection_t& ewmh);

class TestDisplay {
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // A window of its own with this title (_NET_WM_NAME), mapped; destroyed with the
    // display.
    xcb_window_t openWindow(const std::string& title);

    xcb_window_t activeWindow() { return ActiveWindow(ewmh_); }
    uint32_t wmState(xcb_window_t window) { return WmState(xcb_, window); }
    void activate(xcb_window_t window);
    // As the user's click on the window's minimise button (the ICCCM iconify request).
    void minimize(xcb_window_t window);
    // The names of the atoms a window's property of that name lists (_NET_WM_STATE,
    // _NET_WM_ALLOWED_ACTIONS).
    std::vector<std::string> atomNames(xcb_window_t window, const char* property);
    // The window WM_TRANSIENT_FOR names; XCB_NONE for none.
    xcb_window_t transientFor(xcb_window_t window);
    // As the user's click on the window's close button.
    void close(xcb_window_t window);
    // Ends a client that outlived a failed test.
    void kill(xcb_window_t window);
    // One request that the server answers.
    void roundTrip();

private:
    xcb_connection_t* xcb_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    std::vector<xcb_window_t> own_;
};

}  // namespace qbx::testing
