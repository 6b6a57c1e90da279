/*
 * Takes a snapshot of the top-level windows on a check and keeps only the handle of the first
 * whose title matches; showing, minimising and the shutdown rule act on that handle until the next
 * check replaces it.
 */
#include "signatures/newsreader_watch.h"

#include "signatures/newsreader.h"

namespace qbx::signatures {

std::vector<NewsreaderWindow> FindNewsreaderWindows(platform::WindowSystem& windows,
                                                    const std::string& titlePattern) {
    const std::vector<platform::WindowHandle> all = windows.topLevelWindows();
    // Titles pair with handles by index, so this list must be as long as the other and in its
    // order.
    const std::vector<std::string> titles = windows.windowTitles(all);
    std::vector<NewsreaderWindow> found;
    for (size_t i = 0; i < all.size(); ++i) {
        if (TitleMatches(titles[i], titlePattern)) {
            found.push_back({all[i], titles[i]});
        }
    }
    return found;
}

void NewsreaderWatch::check(const std::string& titlePattern) {
    const std::vector<NewsreaderWindow> found = FindNewsreaderWindows(windows_, titlePattern);
    window_ = found.empty() ? 0 : found.front().handle;
}

void NewsreaderWatch::raise() {
    if (window_ != 0) {
        windows_.showDefault(window_);
        windows_.bringToTop(window_);
    }
}

void NewsreaderWatch::minimize() {
    if (window_ != 0) {
        windows_.minimize(window_);
    }
}

bool NewsreaderWatch::newsreaderClosed(bool shutdownWithNewsreader) {
    if (!shutdownWithNewsreader) {
        return false;
    }
    // A newsreader seen while the setting was off does not count. Once set, the flag gives true at
    // each call without a window until stayOpen clears it.
    if (running()) {
        seen_ = true;
        return false;
    }
    return seen_;
}

}  // namespace qbx::signatures
