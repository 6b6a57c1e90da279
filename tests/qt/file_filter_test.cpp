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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQtFileFilter(c.filter), c.qt) << c.filter;
    }
}

}  // namespace
}  // namespace qbx::qt
