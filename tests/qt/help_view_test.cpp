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

using ui::Form1;

class HelpViewTest : public ::testing::Test {
protected:
    HelpViewTest() { gui.start({Record("First", "-- \r\nJo")}); }

    void showTab(int tab) {
        gui.app.Form1.setCurrentTabNumber(tab);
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
    showTab(Form1::SetupTab);
    auto* line = qobject_cast<QLabel*>(widget(gui.app.Form1.lblSetupHelp));
    QWidget* frame = widget(gui.app.Form1.frmSetupHelp);
    QWidget* headers = widget(gui.app.Form1.chkUseHeaders);

    pointTo(headers, headers->rect().center());
    EXPECT_EQ(line->text(), "Adds a header to the top of each signature.");
    EXPECT_TRUE(frame->isVisible());

    // Between the newsreader frame and the switching frame only the page lies.
    QWidget* background = widget(gui.app.Form1.Image3);
    pointTo(background, QPoint(60, (2040 - 360) / 15));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(line->text(), kRestingHelp);

    pointTo(headers, headers->rect().center());
    EXPECT_TRUE(frame->isVisible());

    // Where a hidden check box stands, the preferences frame beneath it puts the help to rest.
    QWidget* hidden = widget(gui.app.Form1.chkShutdownWithAgent);
    pointTo(widget(gui.app.Form1.frmPreferences), hidden->geometry().center());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(HelpViewTest, ThePointerOverAButtonNamesItsKey) {
    showTab(Form1::EditorTab);
    auto* pane = qobject_cast<QLabel*>(widget(gui.app.Form1.lblMainStatus));
    QWidget* create = widget(gui.app.Form1.cmdCreateNewSig);
    pointTo(create, create->rect().center());
    EXPECT_EQ(pane->text(), "CTRL-N");
    QWidget* background = widget(gui.app.Form1.Image2);
    pointTo(background, QPoint(600, 5));
    EXPECT_EQ(pane->text(), "");

    // A greyed button still names its key.
    QWidget* editHeader = widget(gui.app.Form1.cmdEditHeader);
    ASSERT_FALSE(editHeader->isEnabled());
    pointTo(editHeader, editHeader->rect().center());
    EXPECT_EQ(pane->text(), "CTRL-R");
}

TEST_F(HelpViewTest, F1OpensTheDocumentation) {
    // The command makes the program's folder the current one; the next tests get theirs back.
    const QString before = QDir::currentPath();
    gui.test.writeFile("README.txt", "text\r\n");
    showTab(Form1::MainTab);
    gui.mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gui.mainWindow));
    QTest::keyClick(&gui.mainWindow, Qt::Key_F1);
    EXPECT_EQ(gui.test.fakes.documents.opened,
              std::vector<std::string>{gui.test.path("README.txt")});
    QDir::setCurrent(before);
}

TEST_F(HelpViewTest, TheDebugWindowShowsItsTextAndItsCloseButtonUnchecksTheMenu) {
    showTab(Form1::MainTab);
    gui.app.Form1.userMenu(gui.app.Form1.mnuShowDebugWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.debugWindow));
    EXPECT_EQ(gui.debugWindow.windowTitle(), "QBX - Debug Window");
    gui.app.FormDebug.Timer1.tick();
    auto* box = gui.debugWindow.findChild<QPlainTextEdit*>("txtDebug");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->toPlainText().startsWith("TotalNumberOfSigs:  1\n"));

    gui.debugWindow.close();
    EXPECT_FALSE(gui.debugWindow.isVisible());
    EXPECT_FALSE(gui.app.Form1.mnuShowDebugWindow.checked());
}

}  // namespace
}  // namespace qbx::testing
