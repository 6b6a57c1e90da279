// Automatic switching's own state, with no window and no timer: the count towards the
// next switch and the pause. The record last drawn is what the Main tab shows
// (tests/app/switching_test.cpp).

#include "signatures/automatic_switcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace qbx::signatures {
namespace {

// The ticks at which a switch fell due, counting from 1, and the seconds left after each.
struct Ticks {
    std::vector<int> dueAt;
    std::vector<int> left;
};

Ticks tickWithDelays(AutomaticSwitcher& switcher, const std::vector<int>& delays) {
    Ticks ticks;
    for (size_t i = 0; i < delays.size(); ++i) {
        if (switcher.tick(delays[i])) {
            ticks.dueAt.push_back(static_cast<int>(i) + 1);
        }
        ticks.left.push_back(switcher.secondsLeft(delays[i]));
    }
    return ticks;
}

TEST(AutomaticSwitcher, ASwitchFallsDueWhenTheDelayIsReachedAndTheCountStartsAgain) {
    struct Case {
        const char* name;
        std::vector<int> delays;  // the delay setting at each tick
        std::vector<int> dueAt;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"every tick with a delay of one", {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
        {"the countdown never shows zero", {3, 3, 3, 3}, {3}, {2, 1, 3, 2}},
        // A shorter delay set while counting is met at the next tick.
        {"a delay shortened below the count", {5, 5, 5, 2, 2}, {4}, {4, 3, 2, 2, 1}},
        {"a delay made longer", {2, 4, 4, 4}, {4}, {1, 2, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutomaticSwitcher switcher;
        const Ticks ticks = tickWithDelays(switcher, c.delays);
        EXPECT_EQ(ticks.dueAt, c.dueAt);
        EXPECT_EQ(ticks.left, c.left);
    }
}

TEST(AutomaticSwitcher, APauseLastsUntilSwitchingResumes) {
    AutomaticSwitcher switcher;
    EXPECT_FALSE(switcher.paused());
    switcher.pause();
    switcher.pause();
    EXPECT_TRUE(switcher.paused());
    // The count is kept across the pause.
    switcher.tick(30);
    switcher.resume();
    EXPECT_FALSE(switcher.paused());
    EXPECT_EQ(switcher.secondsLeft(30), 29);
}

}  // namespace
}  // namespace qbx::signatures
