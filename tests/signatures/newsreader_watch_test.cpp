// The watch on the newsreader's window through a scripted window system: the window it
// finds, the requests it sends, and when the newsreader's end ends the program.

#include "signatures/newsreader_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_services.h"

namespace qbx::signatures {
namespace {

using testing::FakeWindowSystem;

// The tests drive a NewsreaderWatch by changing the titles in a fake window system and calling
// check, which looks for a matching window afresh and remembers its handle. Raising, minimising
// and the question whether the newsreader has closed all rest on the last check. A change to the
// titles therefore has no effect on the watch until check is called again.
constexpr const char* kPattern = "Agent -*";

TEST(NewsreaderWatch, FindsTheFirstMatchingWindowInTheWindowSystemsOrder) {
    FakeWindowSystem windows;
    // Window 5 contains the pattern's text but does not begin with it, so only 3 and 9 match.
    // Window 3 also shows that letter case is ignored.
    windows.titles = {{2, "Pan"}, {3, "AGENT - first"}, {5, "My Agent - no"}, {9, "Agent - 2"}};
    const std::vector<NewsreaderWindow> found = FindNewsreaderWindows(windows, kPattern);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].handle, 3u);
    EXPECT_EQ(found[0].title, "AGENT - first");
    EXPECT_EQ(found[1].handle, 9u);

    NewsreaderWatch watch(windows);
    EXPECT_FALSE(watch.running());
    watch.check(kPattern);
    EXPECT_TRUE(watch.running());
    EXPECT_EQ(watch.window(), 3u);

    // With its window gone, the watch moves on to the next match instead of reporting that the
    // newsreader has ended. Only when no window matches does it stop running, and the handle goes
    // back to 0.
    windows.titles.erase(3);
    watch.check(kPattern);
    EXPECT_EQ(watch.window(), 9u);
    windows.titles.clear();
    watch.check(kPattern);
    EXPECT_FALSE(watch.running());
    EXPECT_EQ(watch.window(), 0u);
}

TEST(NewsreaderWatch, RaisesAndMinimisesOnlyTheWindowOfTheLastCheck) {
    FakeWindowSystem windows;
    NewsreaderWatch watch(windows);
    // No check has been made yet, so there is no window to address and no request may be sent.
    watch.raise();
    watch.minimize();
    EXPECT_TRUE(windows.actions.empty());

    windows.titles = {{7, "Agent - News"}};
    watch.check(kPattern);
    windows.titles.clear();  // gone since the check: the requests go to it all the same
    watch.raise();
    watch.minimize();
    // Raising takes two requests in this order, first showDefault and then bringToTop; minimising
    // takes one.
    EXPECT_EQ(windows.actions,
              (std::vector<std::string>{"showDefault 7", "bringToTop 7", "minimize 7"}));
}

// The shutdown rule over a run of checks: whether the newsreader's window was there and
// whether the setting was on at each.
TEST(NewsreaderWatch, TheEndOfANewsreaderSeenWithTheSettingOnEndsTheProgram) {
    struct Check {
        bool running;
        bool setting;
    };
    struct Case {
        const char* name;
        std::vector<Check> checks;
        std::vector<bool> closed;  // the verdict after each check
    };
    // A sighting counts only if the setting was on at that check. Once counted, it outlasts a
    // spell with the setting off: in the last case the window goes while the setting is off, and
    // turning it on gives true at the third check although no window has come back.
    const Case cases[] = {
        {"never seen", {{false, true}, {false, true}}, {false, false}},
        {"seen, then gone", {{true, true}, {false, true}}, {false, true}},
        {"seen while the setting was off", {{true, false}, {false, true}}, {false, false}},
        {"the setting turned off after it was seen",
         {{true, true}, {false, false}},
         {false, false}},
        {"gone while the setting is off, then on",
         {{true, true}, {false, false}, {false, true}},
         {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindowSystem windows;
        NewsreaderWatch watch(windows);
        std::vector<bool> closed;
        for (const Check& check : c.checks) {
            windows.titles.clear();
            if (check.running) {
                windows.titles = {{7, "Agent - News"}};
            }
            watch.check(kPattern);
            // check is not told the setting, so the watch learns it only from this call. It has to
            // follow each check, including those whose verdict is false, or a sighting with the
            // setting on would be missed.
            closed.push_back(watch.newsreaderClosed(check.setting));
        }
        EXPECT_EQ(closed, c.closed);
    }
}

TEST(NewsreaderWatch, AProgramThatStaysWaitsToSeeTheNewsreaderAgain) {
    FakeWindowSystem windows;
    NewsreaderWatch watch(windows);
    windows.titles = {{7, "Agent - News"}};
    watch.check(kPattern);
    EXPECT_FALSE(watch.newsreaderClosed(true));
    EXPECT_TRUE(watch.seen());
    windows.titles.clear();
    watch.check(kPattern);
    ASSERT_TRUE(watch.newsreaderClosed(true));

    // stayOpen forgets the sighting, so the next check with the window still missing gives false
    // instead of asking for the end again.
    watch.stayOpen();
    EXPECT_FALSE(watch.seen());
    watch.check(kPattern);
    EXPECT_FALSE(watch.newsreaderClosed(true));
    // The new window has another handle, 8 instead of 7. It counts as the newsreader's because its
    // title matches.
    windows.titles = {{8, "Agent - again"}};
    watch.check(kPattern);
    EXPECT_FALSE(watch.newsreaderClosed(true));
    windows.titles.clear();
    watch.check(kPattern);
    EXPECT_TRUE(watch.newsreaderClosed(true));
}

}  // namespace
}  // namespace qbx::signatures
