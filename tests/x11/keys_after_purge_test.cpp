// The keyboard after a purge, through the real window system: the user clicks Purge and
// presses a key, and the key reaches the window as every key before it did. The splash window
// shown while the database is read again must leave the keyboard where it was.

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "support/eventually.h"
#include "x11/test_display.h"

extern char** environ;

namespace qbx::testing {
namespace {

bool eventually(const std::function<bool()>& condition) {
    return Eventually(condition, std::chrono::seconds(5),
                      [](std::chrono::milliseconds step) { QTest::qWait(int(step.count())); });
}

// Runs xdotool with these arguments, as the user's mouse and keyboard through the X server;
// true when it did what it was asked.
bool xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool clickOn(const QWidget& widget) {
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    return xdotool(
        {"mousemove", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1"});
}

TEST(KeysAfterPurgeX11, TheFirstKeyAfterAPurgeReachesTheWindow) {
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "no X display";
    }
    GuiApp gui;
    std::vector<formats::SigRecord> records;
    for (const char* title : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) {
        records.push_back(Record(title, std::string(title) + "\r\n"));
    }
    gui.start(records);
    ui::MainWindow& f = gui.app.mainWindow;
    QWidget& main = gui.mainWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.activateWindow();
    ASSERT_TRUE(eventually([&] { return main.isActiveWindow(); }));
    TestDisplay display;
    auto& purge = widget<QPushButton>(gui, "cmdDBPurge");

    const struct {
        const char* key;
        int tab;
    } cases[] = {
        {"alt+e", ui::MainWindow::EditorTab}, {"alt+s", ui::MainWindow::SetupTab},
        {"alt+i", ui::MainWindow::MainTab},   {"alt+e", ui::MainWindow::EditorTab},
        {"alt+s", ui::MainWindow::SetupTab},  {"alt+i", ui::MainWindow::MainTab},
        {"alt+e", ui::MainWindow::EditorTab}, {"alt+s", ui::MainWindow::SetupTab},
    };
    size_t left = records.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(xdotool({"key", "alt+d"}));
        ASSERT_TRUE(
            eventually([&] { return f.CurrentTabNumber() == ui::MainWindow::DatabaseTab; }));
        f.userSelectItems(f.lstBatch, {0});
        f.userClick(f.cmdExecute);
        ASSERT_TRUE(eventually([&] { return purge.isVisible() && purge.isEnabled(); }));
        ASSERT_TRUE(clickOn(purge));
        // The marked record is gone, and the window manager has the main window active.
        --left;
        ASSERT_TRUE(eventually([&] {
            return gui.test.records().size() == left && !gui.splash.isVisible() &&
                   display.activeWindow() == main.winId();
        }));
        ASSERT_TRUE(xdotool({"key", c.key}));
        EXPECT_TRUE(eventually([&] { return f.CurrentTabNumber() == c.tab; }))
            << "the key after the purge was lost; the tab is " << f.CurrentTabNumber();
    }
}

}  // namespace
}  // namespace qbx::testing
