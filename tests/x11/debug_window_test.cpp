// The debug window under a real window manager: it hangs from the main window's lower
// edge, outer edges against each other, and follows the main window when that moves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "gui_fixture.h"
#include "qt/twips.h"
#include "support/eventually.h"

namespace qbx::testing {
namespace {

// Runs the event loop until the condition holds; gives up after five seconds.
bool eventually(const std::function<bool()>& condition) {
    return Eventually(condition, std::chrono::seconds(5),
                      [](std::chrono::milliseconds step) { QTest::qWait(int(step.count())); });
}

TEST(DebugWindowX11, StandsRightBelowTheMainWindowAfterItMoves) {
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "no X display";
    }
    GuiApp gui;
    gui.start({Record("First", "-- \r\nJo")});
    QWidget& main = gui.mainWindow;
    QWidget& debug = gui.debugWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.activateWindow();
    ASSERT_TRUE(eventually([&] { return main.isActiveWindow(); }));
    gui.app.mainWindow.userMenu(gui.app.mainWindow.mnuShowDebugWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&debug));

    const auto below = [&] {
        const QRect outer = main.frameGeometry();
        return debug.frameGeometry().topLeft() == QPoint(outer.left(), outer.bottom() + 1);
    };
    EXPECT_TRUE(eventually(below)) << "debug at " << debug.frameGeometry().top()
                                   << ", main ends at " << main.frameGeometry().bottom();

    main.move(main.frameGeometry().topLeft() + QPoint(-150, -100));
    // The model learns the new place from the window's move.
    ASSERT_TRUE(eventually(
        [&] { return gui.app.mainWindow.place().left == qt::toTwips(main.geometry().left()); }));
    EXPECT_TRUE(eventually(below))
        << "debug at " << debug.frameGeometry().left() << "," << debug.frameGeometry().top()
        << ", main at " << main.frameGeometry().left() << ", ends at "
        << main.frameGeometry().bottom();
    // The main window keeps the focus the debug window never took.
    EXPECT_TRUE(main.isActiveWindow());
    EXPECT_FALSE(debug.isActiveWindow());
}

}  // namespace
}  // namespace qbx::testing

// The platform's accessibility bridge keeps a buffer of the session bus library to the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char* argv[]) {
    // Without a display the test skips itself; listing the tests needs none either.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::unique_ptr<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", runtimeDir->path().toLocal8Bit());
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
