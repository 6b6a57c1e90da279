// The newsreader's wait window as the front end draws it.

#include <gtest/gtest.h>

#include <QLabel>

#include "qt/window_view.h"
#include "ui/launch_wait_window.h"

namespace qbx::qt {
namespace {

// Builds the wait window's view alone, without the rest of the program, and compares its frame,
// size, rule and labels with fixed values. The last step changes a control after the view exists
// and expects the label to follow.
TEST(LaunchWaitViewTest, AFixedWindowOfThreeCentredLinesUnderARuleHiddenUntilShown) {
    // Declared before the view, so it is destroyed after it.
    ui::LaunchWaitWindow wait;
    WindowView view(wait);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), "QBX - Starting Newsreader");
    EXPECT_FALSE(view.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(view.minimumSize(), QSize(338, 91));
    EXPECT_EQ(view.maximumSize(), QSize(338, 91));

    auto* rule = view.findChild<QWidget*>("Line1");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->geometry(), QRect(0, 24, 336, 1));
    EXPECT_EQ(rule->palette().color(QPalette::Window), QColor(0, 0, 0));

    auto* launching = view.findChild<QLabel*>("Label1");
    ASSERT_NE(launching, nullptr);
    EXPECT_EQ(launching->text(), "Launching Newsreader");
    // The mask leaves out the vertical alignment, which is not checked.
    EXPECT_EQ(launching->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(launching->font().pixelSize(), 24);
    auto* wait3 = view.findChild<QLabel*>("Label3");
    EXPECT_EQ(wait3->text(), "Please Wait...");
    EXPECT_EQ(wait3->font().family(), "Liberation Mono");
    EXPECT_EQ(wait3->font().pixelSize(), 20);

    wait.Label2.setText("Quillbox - Version 1");
    EXPECT_EQ(view.findChild<QLabel*>("Label2")->text(), "Quillbox - Version 1");
}

}  // namespace
}  // namespace qbx::qt
