#pragma once

// The watch on the newsreader's window: the window the last check found, whether the
// watch has seen the newsreader while the shutdown setting was on, and the rule that ends
// the program when a newsreader seen so closes. Windows are found through the window
// system passed in; the checks' timing is the caller's.

#include <string>
#include <vector>

#include "platform/services.h"

namespace qbx::signatures {

struct NewsreaderWindow {
    platform::WindowHandle handle = 0;
    std::string title;  // as read for the match
};

// The windows whose titles match the title pattern, in the window system's order.
std::vector<NewsreaderWindow> FindNewsreaderWindows(platform::WindowSystem& windows,
                                                    const std::string& titlePattern);

class NewsreaderWatch {
public:
    explicit NewsreaderWatch(platform::WindowSystem& windows) : windows_(windows) {}

    // Looks for the newsreader's window: the first that matches, or none.
    void check(const std::string& titlePattern);

    bool running() const { return window_ != 0; }
    // The window of the last check; 0 when it found none.
    platform::WindowHandle window() const { return window_; }

    // Shows the window of the last check in its default state and brings it to the top;
    // does nothing when that check found none.
    void raise();
    // Minimises the window of the last check, when it found one.
    void minimize();

    // The shutdown rule, after a check: true when the newsreader, seen running while the
    // setting was on, is gone. With the setting off nothing is seen.
    bool newsreaderClosed(bool shutdownWithNewsreader);
    // The program stays after all: the newsreader must be seen again before its end ends
    // the program, or the way out would be tried at every check.
    void stayOpen() { seen_ = false; }
    bool seen() const { return seen_; }

private:
    platform::WindowSystem& windows_;
    platform::WindowHandle window_ = 0;
    bool seen_ = false;
};

}  // namespace qbx::signatures
