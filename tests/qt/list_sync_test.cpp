/*
 * Checks spliceBetween, which describes the step from one list to another as a single replacement:
 * the first row touched, how many entries go and how many come.
 */
#include "qt/list_sync.h"

#include <gtest/gtest.h>

namespace qbx::qt {
namespace {

TEST(ListSyncTest, TheSpliceCoversOnlyWhatDiffers) {
    using List = std::vector<std::string>;
    struct Case {
        const char* what;
        List shown;
        List wanted;
        ListSplice splice;
    };
    // In "replace one" the common "a" and "c" are left alone, so at row 1 one entry goes and one
    // comes.
    const Case cases[] = {
        {"same", {"a", "b"}, {"a", "b"}, {2, 0, 0}},
        {"first fill", {}, {"a", "b"}, {0, 0, 2}},
        {"append", {"a", "b"}, {"a", "b", "c"}, {2, 0, 1}},
        {"remove middle", {"a", "b", "c"}, {"a", "c"}, {1, 1, 0}},
        {"remove first", {"a", "b", "c"}, {"b", "c"}, {0, 1, 0}},
        {"replace one", {"a", "b", "c"}, {"a", "x", "c"}, {1, 1, 1}},
        {"clear", {"a", "b"}, {}, {0, 2, 0}},
        {"all new", {"a", "b"}, {"x", "y", "z"}, {0, 2, 3}},
        // Repeated entries: the prefix is taken first, so a duplicate never counts twice.
        {"remove a duplicate", {"a", "a", "a"}, {"a", "a"}, {2, 1, 0}},
        {"insert a duplicate", {"a", "a"}, {"a", "a", "a"}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spliceBetween(c.shown, c.wanted), c.splice) << c.what;
    }
}

}  // namespace
}  // namespace qbx::qt
