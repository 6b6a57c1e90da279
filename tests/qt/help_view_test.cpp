// The help line, the documentation shortcut and the debug window through the real
// widgets, offscreen.

#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "app/help_line.h"
#include "gui_fixture.h"

namespace qbx::testing {
namespace {

using ui::MainWindow;

class HelpViewTest : public ::testing::Test {
protected:
    HelpViewTest() { gui.start({Record("First", "-- \r\nJo")}); }

    void showTab(int tab) {
        gui.app.mainWindow.setCurrentTabNumber(tab);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow));
    }
    QWidget* widget(const ui::Control& control) { return gui.mainWindow.widgetFor(control); }
    // Moves the real pointer to a point of a widget, and checks that nothing else lies there.
    void pointTo(QWidget* target, QPoint at) {
        const QPoint inWindow = target->mapTo(&gui.mainWindow, at);
        ASSERT_EQ(gui.mainWindow.childAt(inWindow), target) << target->objectName().toStdString();
        QTest::mouseMove(gui.mainWindow.windowHandle(), inWindow);
    }

    GuiApp gui;
};

TEST_F(HelpViewTest, ThePointerOverASettingShowsItsHelpAndTheBackgroundHidesTheFrame) {
    showTab(MainWindow::SetupTab);
    auto* line = qobject_cast<QLabel*>(widget(gui.app.mainWindow.lblSetupHelp));
    QWidget* frame = widget(gui.app.mainWindow.frmSetupHelp);
    QWidget* headers = widget(gui.app.mainWindow.chkUseHeaders);

    pointTo(headers, headers->rect().center());
    EXPECT_EQ(line->text(), "Adds a header to the top of each signature.");
    EXPECT_TRUE(frame->isVisible());

    // Between the newsreader frame and the switching frame only the page lies.
    QWidget* background = widget(gui.app.mainWindow.Image3);
    pointTo(background, QPoint(60, (2040 - 360) / 15));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(line->text(), kRestingHelp);

    pointTo(headers, headers->rect().center());
    EXPECT_TRUE(frame->isVisible());

    // Where a hidden check box stands, the preferences frame beneath it puts the help to rest.
    QWidget* hidden = widget(gui.app.mainWindow.chkEndWithNewsreader);
    pointTo(widget(gui.app.mainWindow.frmPreferences), hidden->geometry().center());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(HelpViewTest, ThePointerOverAButtonNamesItsKey) {
    showTab(MainWindow::EditorTab);
    auto* pane = qobject_cast<QLabel*>(widget(gui.app.mainWindow.lblMainStatus));
    QWidget* create = widget(gui.app.mainWindow.cmdCreateNewSig);
    pointTo(create, create->rect().center());
    EXPECT_EQ(pane->text(), "CTRL-N");
    QWidget* background = widget(gui.app.mainWindow.Image2);
    pointTo(background, QPoint(600, 5));
    EXPECT_EQ(pane->text(), "");

    // A greyed button still names its key.
    QWidget* editHeader = widget(gui.app.mainWindow.cmdEditHeader);
    ASSERT_FALSE(editHeader->isEnabled());
    pointTo(editHeader, editHeader->rect().center());
    EXPECT_EQ(pane->text(), "CTRL-R");
}

TEST_F(HelpViewTest, F1OpensTheDocumentation) {
    // The command makes the program's folder the current one; the next tests get theirs back.
    const QString before = QDir::currentPath();
    gui.test.writeFile("README.txt", "text\r\n");
    showTab(MainWindow::MainTab);
    gui.mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gui.mainWindow));
    QTest::keyClick(&gui.mainWindow, Qt::Key_F1);
    EXPECT_EQ(gui.test.fakes.documents.opened,
              std::vector<std::string>{gui.test.path("README.txt")});
    QDir::setCurrent(before);
}

TEST_F(HelpViewTest, TheDebugWindowShowsItsTextAndItsCloseButtonUnchecksTheMenu) {
    showTab(MainWindow::MainTab);
    gui.app.mainWindow.userMenu(gui.app.mainWindow.mnuShowDebugWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.debugWindow));
    EXPECT_EQ(gui.debugWindow.windowTitle(), "QBX - Debug Window");
    gui.app.debugWindow.refreshTimer.tick();
    auto* box = gui.debugWindow.findChild<QPlainTextEdit*>("txtDebug");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->toPlainText().startsWith("TotalNumberOfSigs:  1\n"));

    gui.debugWindow.close();
    EXPECT_FALSE(gui.debugWindow.isVisible());
    EXPECT_FALSE(gui.app.mainWindow.mnuShowDebugWindow.checked());
}

}  // namespace
}  // namespace qbx::testing
