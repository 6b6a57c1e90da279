#pragma once

// Waiting for what other processes, the window manager or an event loop do on their own
// time.

#include <chrono>
#include <functional>
#include <thread>

namespace qbx::testing {

// What to do between two looks: sleep, or run an event loop for that long.
using WaitStep = std::function<void(std::chrono::milliseconds)>;

inline void Sleep(std::chrono::milliseconds step) {
    std::this_thread::sleep_for(step);
}

// True once the condition holds; false when it still does not after the limit.
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10),
                       const WaitStep& wait = Sleep) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        wait(std::chrono::milliseconds(20));
    }
    return condition();
}

}  // namespace qbx::testing
