#include "qt/text_edge.h"

#include <gtest/gtest.h>

namespace qbx::qt {
namespace {

TEST(TextEdgeTest, LineEndsBecomeLfInWidgetsAndCrLfInTheModel) {
    struct Case {
        std::string model;
        QString widget;
    };
    const Case cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"one\r\ntwo", "one\ntwo"},
        {"\r\n\r\n", "\n\n"},
        {"ends\r\n", "ends\n"},
        {"caf\xC3\xA9\r\nna\xC3\xAFve", QString::fromUtf8("caf\xC3\xA9\nna\xC3\xAFve")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWidgetText(c.model), c.widget) << c.model;
        EXPECT_EQ(toModelText(c.widget), c.model) << c.model;
    }
}

TEST(TextEdgeTest, PositionsCountALineEndAsOneWidgetCharacter) {
    // "ab" CR LF "cd": model bytes a0 b1 CR2 LF3 c4 d5; widget a0 b1 LF2 c3 d4.
    const std::string text = "ab\r\ncd";
    struct Case {
        int model;
        int widget;
    };
    const Case cases[] = {{0, 0}, {2, 2}, {4, 3}, {5, 4}, {6, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(toWidgetPosition(text, c.model), c.widget) << c.model;
        EXPECT_EQ(toModelPosition(text, c.widget), c.model) << c.widget;
    }
}

TEST(TextEdgeTest, PositionsStepOverWholeCharactersOfSeveralBytes) {
    // e-acute takes two bytes and one unit; the clef takes four bytes and two units.
    const std::string text = "\xC3\xA9x\xF0\x9D\x84\x9E!";
    struct Case {
        int model;
        int widget;
    };
    const Case cases[] = {{0, 0}, {2, 1}, {3, 2}, {7, 4}, {8, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(toWidgetPosition(text, c.model), c.widget) << c.model;
        EXPECT_EQ(toModelPosition(text, c.widget), c.model) << c.widget;
    }
}

TEST(TextEdgeTest, PositionsBeyondTheTextStopAtItsEnd) {
    const std::string text = "ab\r\n";
    EXPECT_EQ(toWidgetPosition(text, 99), 3);
    EXPECT_EQ(toModelPosition(text, 99), 4);
    EXPECT_EQ(toWidgetPosition(text, -1), 0);
}

}  // namespace
}  // namespace qbx::qt
