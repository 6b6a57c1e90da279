#include "base/shared_texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace qbx {
namespace {

using Texts = std::vector<std::string>;

// A change to one holder of shared texts never shows in another, and copies only when it
// must.
TEST(SharedTexts, AChangeShowsOnlyInTheSequenceChanged) {
    struct Case {
        const char* what;
        std::function<void(SharedTexts& changed)> change;
        Texts after;
        bool stillShared;  // the changed sequence still shares its storage with the other
    };
    const Case cases[] = {
        {"added at the end", [](SharedTexts& t) { t.push_back("d"); }, {"a", "b", "c", "d"}, true},
        {"last taken away", [](SharedTexts& t) { t.erase(2); }, {"a", "b"}, true},
        {"middle taken away", [](SharedTexts& t) { t.erase(1); }, {"a", "c"}, false},
        {"nothing beyond the end", [](SharedTexts& t) { t.erase(3); }, {"a", "b", "c"}, true},
        {"added after taking the last",
         [](SharedTexts& t) {
             t.erase(2);
             t.push_back("x");
         },
         {"a", "b", "x"},
         false},
        {"the same text added after taking the last",
         [](SharedTexts& t) {
             t.erase(2);
             t.push_back("c");
         },
         {"a", "b", "c"},
         true},
        {"its own entry added",
         [](SharedTexts& t) { t.push_back(t[0]); },
         {"a", "b", "c", "a"},
         true},
    };
    for (const Case& c : cases) {
        const SharedTexts other{"a", "b", "c"};
        SharedTexts changed = other;
        c.change(changed);
        EXPECT_EQ(changed, SharedTexts(c.after)) << c.what;
        EXPECT_EQ(other, (SharedTexts{"a", "b", "c"})) << c.what;
        EXPECT_EQ(changed.sharesStorageWith(other), c.stillShared) << c.what;
    }
}

// The signature table appends a title and then the list shown from its second entry on
// takes the same title: one storage for both.
TEST(SharedTexts, AViewThatTakesTheTextThatFollowsItKeepsSharing) {
    SharedTexts table{"", "One", "Two"};
    SharedTexts list = table.from(1);
    EXPECT_EQ(list, (SharedTexts{"One", "Two"}));
    table.push_back("Three");
    EXPECT_EQ(list.size(), 2u);
    list.push_back("Three");
    EXPECT_TRUE(list.sharesStorageWith(table));
    EXPECT_EQ(list, (SharedTexts{"One", "Two", "Three"}));

    list.push_back("Four");
    table.push_back("Other");
    EXPECT_EQ(list.back(), "Four");
    EXPECT_EQ(table.back(), "Other");
    EXPECT_FALSE(list.sharesStorageWith(table));
}

TEST(SharedTexts, AnOnlyHolderChangesWithoutACopy) {
    SharedTexts alone{"a", "b", "c"};
    const std::string* first = &alone[0];
    alone.erase(1);
    EXPECT_EQ(&alone[0], first);

    // What lay past its end was seen only by a holder that is gone.
    {
        SharedTexts shorter = alone;
        shorter.erase(1);
        alone = shorter;
    }
    alone.push_back("x");
    EXPECT_EQ(&alone[0], first);
    EXPECT_EQ(alone, (SharedTexts{"a", "x"}));
}

TEST(SharedTexts, EqualityLooksAtTheTextsNotTheStorage) {
    struct Case {
        SharedTexts a;
        SharedTexts b;
        bool equal;
    };
    const SharedTexts abc{"a", "b", "c"};
    const Case cases[] = {
        {SharedTexts(), SharedTexts(Texts{}), true},
        {abc, abc, true},
        {abc, SharedTexts{"a", "b", "c"}, true},
        {abc.from(1), SharedTexts{"b", "c"}, true},
        {abc.from(3), SharedTexts(), true},
        {abc.from(5), SharedTexts(), true},
        {abc, abc.from(1), false},
        {abc, SharedTexts{"a", "b", "x"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

}  // namespace
}  // namespace qbx
