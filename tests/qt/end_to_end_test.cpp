// The whole program through its real widgets, offscreen: what a user does with the mouse
// and the keyboard reaches the files.

#include <gtest/gtest.h>
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include "base/text.h"
#include "gui_fixture.h"
#include "list_view_rows.h"
#include "qt/tab_strip_widget.h"

namespace qbx::testing {
namespace {

// Runs four user stories through the real widgets: a first run, a start-up with switching already
// on, Ctrl+N, and an edit saved by leaving its tab. Each test builds its own GuiApp, lets start-up
// finish and then reaches widgets by their names. Results are read back from the data folder, from
// the widgets and from the scripted services. Mouse and key events are followed by processEvents,
// so that queued work is done before an expectation looks at it.
QTabBar& tabBar(GuiApp& gui) {
    return *widget<qt::TabStripWidget>(gui, "SSTab1").tabBar();
}

void clickTab(GuiApp& gui, int tab) {
    QTabBar& bar = tabBar(gui);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tab).center());
    QApplication::processEvents();
}

// The window is activated first because Qt gives a widget the keyboard focus only while its window
// is the active one.
void focus(QWidget& target) {
    target.activateWindow();
    target.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

TEST(EndToEnd, AFirstRunWritesTheDefaultsAndListsTheWelcomeSignature) {
    GuiApp gui;
    gui.start();
    EXPECT_EQ(SplitLines(gui.test.readFile("quillbox.INI")).size(), 22u);
    const std::vector<formats::SigRecord> records = gui.test.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Title, "Welcome to QBX!");
    EXPECT_EQ(gui.test.readFile("qbx.dat").size(), static_cast<size_t>(formats::kRecordSize));
    auto& list = widget<QListView>(gui, "lstCurrentSig");
    EXPECT_EQ(listTexts(list), QStringList{"Welcome to QBX!"});
}

TEST(EndToEnd, SwitchingOnInTheConfigurationWritesTheTargetFileAtStartUp) {
    GuiApp gui;
    gui.start({Record("Only", "-- \r\nJo\r\n")}, {"StartRandomizer=True"});
    // The record holds CR LF line ends, while the target file must hold bare LF.
    EXPECT_EQ(gui.test.readFile("sigfile.txt"), "-- \nJo\n");
    auto& shown = widget<QPlainTextEdit>(gui, "txtTab1_CurrentSig");
    EXPECT_EQ(shown.toPlainText().toStdString(), "-- \nJo\n");
    // The delimiter line is not counted.
    EXPECT_EQ(shown.toolTip().toStdString(), "Signature size: 1 line, the widest 2 columns");
}

TEST(EndToEnd, CtrlNTypedIntoARealBoxBringsTheEditorAndAsksForATitle) {
    GuiApp gui;
    gui.start({Record("One", "1\r\n")});
    // The answer must be scripted before the key is pressed, since the title is asked for while
    // the key is handled.
    gui.test.fakes.inputBox.answers = {"From the keyboard"};
    auto& mainBox = widget<QPlainTextEdit>(gui, "txtTab1_CurrentSig");
    focus(mainBox);
    QTest::keyClick(&mainBox, Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(tabBar(gui).currentIndex(), ui::MainWindow::EditorTab);
    ASSERT_EQ(gui.test.fakes.inputBox.requests.size(), 1u);
    EXPECT_EQ(gui.test.fakes.inputBox.requests[0].title, "Add A Signature");
    EXPECT_EQ(gui.test.records().back().Title, "From the keyboard");

    // Typed into the editor box itself, Ctrl+N asks again.
    auto& editorBox = widget<QPlainTextEdit>(gui, "txtSignature");
    focus(editorBox);
    QTest::keyClick(&editorBox, Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(gui.test.fakes.inputBox.requests.size(), 2u);
}

TEST(EndToEnd, ASignatureEditedWithRealKeysIsSavedWhenTheTabIsLeft) {
    GuiApp gui;
    gui.start({Record("One", "first\r\n"), Record("Two", "second\r\n")});
    clickTab(gui, ui::MainWindow::EditorTab);

    auto& list = widget<QListView>(gui, "lstCurrentSig");
    // The click goes to the viewport, because an item view takes its mouse events there and
    // rowCentre gives viewport coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    QApplication::processEvents();
    auto& box = widget<QPlainTextEdit>(gui, "txtSignature");
    ASSERT_EQ(box.toPlainText().toStdString(), "second\n");

    focus(box);
    // The text is "second" and a line break, so its end is the empty second line and the typed
    // words start there.
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, "and more");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(gui.test.records().at(1).Text, "second\r\n");  // not saved yet

    clickTab(gui, ui::MainWindow::MainTab);
    // The box now ends in two line breaks, one for each Return. The saved text keeps one of them,
    // and its line ends are CR LF again.
    EXPECT_EQ(gui.test.records().at(1).Text, "second\r\nand more\r\n");
    EXPECT_EQ(gui.test.records().at(1).Title, "Two");
    EXPECT_EQ(gui.test.records().at(0).Text, "first\r\n");
    EXPECT_EQ(gui.app.mainWindow.lblMessage.text(), " Saved 'Two' successfully.");
}

}  // namespace
}  // namespace qbx::testing
