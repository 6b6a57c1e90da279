// The dialogs through their widgets: Return and Escape, the title pattern's access key and
// name, the help line that follows the focus, the documentation shown by the program itself
// when the desktop's viewer fails, and the window a dialog opens over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "gui_fixture.h"
#include "qt/qt_services.h"

namespace qbx::testing {
namespace {

template <class Widget>
Widget* in(qt::WindowView& view, const ui::Control& control) {
    return qobject_cast<Widget*>(view.widgetFor(control));
}

// Brings a window to the front and gives the focus to a control, as the user's click would.
void focusOn(qt::WindowView& view, ui::Control& control) {
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.model().userFocus(control);
    ASSERT_EQ(QApplication::focusWidget(), view.widgetFor(control)) << control.name();
}

// The program on a configured data folder, its Preferences open.
class PreferencesOpen {
public:
    PreferencesOpen() {
        gui.test.writeConfig();
        gui.start({Record("First", "-- \r\nJo")});
        gui.app.mainWindow.userMenu(gui.app.mainWindow.mnuPreferences);
    }
    ui::PreferencesWindow& f() { return gui.app.preferencesWindow; }

    GuiApp gui;
};

class PreferencesViewTest : public ::testing::Test, public PreferencesOpen {
protected:
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.preferences)); }
};

TEST(PreferencesKeysViewTest, ReturnUsesTheSettingsAndEscapeDropsThem) {
    const struct {
        ui::Control ui::PreferencesWindow::*focus;
        Qt::Key key;
        const char* kept;
    } cases[] = {
        {&ui::PreferencesWindow::txtTitlePattern, Qt::Key_Escape, ""},
        {&ui::PreferencesWindow::cmdOK, Qt::Key_Escape, ""},
        {&ui::PreferencesWindow::txtTitlePattern, Qt::Key_Return, "tin"},
        {&ui::PreferencesWindow::cmdOK, Qt::Key_Enter, "tin"},
    };
    for (const auto& c : cases) {
        PreferencesOpen open;
        GuiApp& gui = open.gui;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.preferences));
        ui::Control& focus = open.f().*(c.focus);
        focusOn(gui.preferences, open.f().txtTitlePattern);
        QTest::keyClicks(gui.preferences.widgetFor(open.f().txtTitlePattern), "tin");
        focusOn(gui.preferences, focus);
        QTest::keyClick(gui.preferences.widgetFor(focus), c.key);
        EXPECT_FALSE(gui.preferences.isVisible()) << focus.name() << " " << c.key;
        EXPECT_EQ(gui.app.settings.NewsreaderWindowTitle, c.kept) << focus.name() << " " << c.key;
    }
}

TEST_F(PreferencesViewTest, TheTitlePatternBoxIsNamedByItsLabelWhoseAccessKeyFocusesIt) {
    auto* label = in<QLabel>(gui.preferences, f().lblTitlePattern);
    auto* box = in<QLineEdit>(gui.preferences, f().txtTitlePattern);
    EXPECT_EQ(label->buddy(), box);
    EXPECT_EQ(box->accessibleName(), "Title pattern:");

    focusOn(gui.preferences, f().cmdOK);
    QTest::keyClick(&gui.preferences, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(f().focused(), &f().txtTitlePattern);
}

TEST_F(PreferencesViewTest, TheHelpLineFollowsTheFocusAsTabMovesIt) {
    auto* help = in<QLabel>(gui.preferences, f().lblHelp);
    focusOn(gui.preferences, f().txtTitlePattern);
    QTest::keyClick(gui.preferences.widgetFor(f().txtTitlePattern), Qt::Key_Tab);
    EXPECT_EQ(f().focused(), &f().cmdPickWindow);
    EXPECT_EQ(help->text(), "Click the newsreader's window next to take its title as the pattern.");
}

TEST(WelcomeViewTest, ReturnInTheBoxOfNewsreaderLinesDismissesTheFirstRunPage) {
    GuiApp gui;
    gui.start();
    ui::WelcomeWindow& w = gui.app.welcome;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.welcome));
    focusOn(gui.welcome, w.txtNewsreaderSettings);
    QTest::keyClick(gui.welcome.widgetFor(w.txtNewsreaderSettings), Qt::Key_Return);
    EXPECT_FALSE(gui.welcome.isVisible());
    EXPECT_TRUE(gui.mainWindow.isEnabled());
}

TEST(DocumentViewTest, TheProgramShowsTheDocumentItselfWhenTheViewerCannotStart) {
    // The command makes the program's folder the current one; the next tests get theirs back.
    const QString before = QDir::currentPath();
    GuiApp gui;
    gui.test.writeFile("README.txt", "Quillbox\r\n\r\nKeeps your signatures.\r\n");
    gui.start({Record("First", "-- \r\nJo")});
    gui.test.fakes.documents.succeed = false;
    gui.app.mainWindow.userMenu(gui.app.mainWindow.mnuDocumentation);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.documentWindow));
    EXPECT_EQ(gui.documentWindow.windowTitle(), "README.txt - Quillbox");
    auto* text = in<QPlainTextEdit>(gui.documentWindow, gui.app.documentWindow.txtDocument);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "Quillbox\n\nKeeps your signatures.\n");
    EXPECT_TRUE(text->isReadOnly());

    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(gui.documentWindow.isVisible());
    QDir::setCurrent(before);
}

TEST(DialogParentTest, ADialogOpensOverTheActiveWindowElseOverTheMainWindow) {
    QWidget main;
    QWidget other;
    qt::DialogParent parent;
    parent.setMainWindow(main);
    // Nothing of the program's is active, as while the newsreader has the focus.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(parent.window(), &main);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(parent.window(), &other);
}

}  // namespace
}  // namespace qbx::testing
