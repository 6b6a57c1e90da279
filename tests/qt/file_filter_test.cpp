#include "qt/file_filter.h"

#include <gtest/gtest.h>

namespace qbx::qt {
namespace {

TEST(FileFilterTest, FiltersBecomeQtFilters) {
    struct Case {
        std::string filter;
        QString qt;
    };
    const Case cases[] = {
        {"Text Files | *.txt", "Text Files (*.txt)"},
        {"Text Files|*.txt|All Files|*.*", "Text Files (*.txt);;All Files (*)"},
        {"Signatures|*.sig;*.txt", "Signatures (*.sig *.txt)"},
        {"Programs|*.exe", "Programs (*.exe)"},
        {"", ""},
        {"A description without a pattern", ""},
        {"Executable Files | <executable> | All Files | *", "Executable Files (*);;All Files (*)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQtFileFilter(c.filter), c.qt) << c.filter;
    }
}

TEST(FileFilterTest, FindsTheEntryOfExecutables) {
    EXPECT_EQ(executableFilterEntry("Executable Files | <executable> | All Files | *"), 0);
    EXPECT_EQ(executableFilterEntry("Text Files | *.txt | Programs | <executable>"), 1);
    EXPECT_EQ(executableFilterEntry("Text Files | *.txt | All Files | *"), -1);
    // A description is not a pattern.
    EXPECT_EQ(executableFilterEntry("<executable> | *.txt"), -1);
}

}  // namespace
}  // namespace qbx::qt
