/*
 * Drives a real Qt view of the program's window model and checks that the two stay in step. The
 * fixture owns a MainWindow, the plain model, and a WindowView built on it. A test either changes
 * the model and reads the widget, or sends mouse and key events to the widget and reads the model
 * and its handlers. Model places are in twips, 15 to a pixel, so many expected numbers are a
 * division by 15. Tests that click or type show the window first, and those that type also wait
 * until it is active.
 */
#include "qt/window_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "list_view_rows.h"
#include "qt/tab_strip_widget.h"
#include "ui/main_window.h"
#include "ui/splash_window.h"

namespace qbx::qt {
namespace {

using qbx::testing::listRow;
using qbx::testing::listRowCount;
using qbx::testing::listTexts;
using qbx::testing::rowCentre;
using qbx::testing::selectedRows;
using ui::MainWindow;

// A bare main window, rendered offscreen; no application logic behind it.
class MainWindowViewTest : public ::testing::Test {
protected:
    // Both members are built before this body runs, so the caption reaches the view as a change to
    // a model it already shows.
    MainWindowViewTest() { form.setCaption("Quillbox .99b4r1"); }

    // Finds the Qt widget that stands for a model control and casts it to the class the test
    // expects. A missing widget or one of another class gives null and a failure that names the
    // control; since that is an EXPECT, the test itself runs on.
    template <class W = QWidget>
    W* widget(const ui::Control& control) {
        auto* found = qobject_cast<W*>(view.widgetFor(control));
        EXPECT_NE(found, nullptr) << control.name();
        return found;
    }

    TabStripWidget* tabs() { return widget<TabStripWidget>(form.SSTab1); }

    // Picks the page first, so the window comes up with it in front, then waits until the window
    // is really on screen. The ASSERT leaves only this helper when it fails, not the test that
    // called it.
    void showOnTab(int tab) {
        form.setCurrentTabNumber(tab);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Qt reports a focus widget only in an active window, so tests about typing or focus start
    // here rather than with showOnTab.
    void showActiveOnTab(int tab) {
        showOnTab(tab);
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    // Through the window, as the platform delivers a real click: press, then release.
    void click(QWidget* target) {
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, centreInWindow(target));
    }
    // A double-click starts with a complete single click, so a click handler runs as well;
    // LabelsReportClicks counts on that.
    void doubleClick(QWidget* target) {
        QTest::mouseDClick(view.windowHandle(), Qt::LeftButton, {}, centreInWindow(target));
    }
    // Events sent to the window handle carry positions in the window's own coordinates, while
    // rect() is in the target's.
    QPoint centreInWindow(QWidget* target) { return target->mapTo(&view, target->rect().center()); }

    // The order of these two members matters: the view takes a reference to the form, so the form
    // has to be built first and destroyed last.
    MainWindow form;
    WindowView view{form};
};

TEST_F(MainWindowViewTest, ControlsSitAtTheirPlacesInPixelsWithinTheirContainers) {
    struct Case {
        const ui::Control& control;
        const ui::Control* container;  // null: the window's client area
        ui::Rect twips;
        QRect pixels;  // twips / 15, rounded
        QString caption;
    };
    // As an example, cmdSave is 2172 by 372 twips: 144.8 by 24.8 pixels, which round to 145 by 25.
    // Places are relative to the container in the second column, not to the window.
    const Case cases[] = {
        {form.cmdSave, &form.SSTab1, {120, 3840, 2172, 372}, {8, 256, 145, 25}, "Cancel Changes"},
        {form.cmdUpdateNow, &form.Frame1, {120, 240, 1815, 375}, {8, 16, 121, 25}, "Update Now"},
        {form.Frame1, &form.SSTab1, {120, 3480, 5775, 735}, {8, 232, 385, 49}, "Tagline Manager"},
        {form.lblMessage, nullptr, {0, 4440, 4044, 252}, {0, 296, 270, 17}, ""},
        {form.cmdSaveConfig,
         &form.SSTab1,
         {6960, 3720, 2052, 492},
         {464, 248, 137, 33},
         "Save Configuration"},
        {form.lstBatch, &form.Frame4, {120, 240, 5295, 1035}, {8, 16, 353, 69}, ""},
        {form.frmCurrentSig,
         &form.SSTab1,
         {120, 360, 8892, 3132},
         {8, 24, 593, 209},
         "Current Random Signature"},
        {form.cmdStartStop, &form.Frame1, {2040, 240, 1212, 372}, {136, 16, 81, 25}, "Stop"},
        {form.cmdDeleteSig,
         &form.frmSignatureToEdit,
         {4320, 240, 1212, 372},
         {288, 16, 81, 25},
         "Delete"},
        {form.txtSignature, &form.SSTab1, {120, 1920, 8895, 1815}, {8, 128, 593, 121}, ""},
        {form.HScrollFreq, &form.frmFrequency, {120, 480, 2652, 252}, {8, 32, 177, 17}, ""},
        {form.Label12,
         &form.Frame4,
         {120, 1320, 8655, 255},
         {8, 88, 577, 17},
         "Select the desired signatures and action above. Click 'execute' to perform the task."},
        {form.cmdEULA, &form.frmHelpFiles, {6000, 360, 1215, 375}, {400, 24, 81, 25}, "License"},
        {form.lblMainStatus, nullptr, {8400, 4440, 732, 252}, {560, 296, 49, 17}, ""},
    };
    // Only the Main page is in front, yet the table also holds controls of other pages: their
    // geometry has to be right while they are hidden.
    showOnTab(MainWindow::MainTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.name());
        // The model's left and top are compared directly; its width and height are covered only
        // through the pixel size below.
        EXPECT_EQ(c.control.place().left, c.twips.left);
        EXPECT_EQ(c.control.place().top, c.twips.top);
        QWidget* w = widget(c.control);
        QWidget* container = c.container ? widget(*c.container) : view.centralWidget();
        // mapTo needs the container to be an ancestor of the widget, so this is checked before the
        // position is taken.
        EXPECT_TRUE(container->isAncestorOf(w));
        // mapTo adds up the offsets of any widgets in between, which geometry() would not, as that
        // is relative to the direct parent alone.
        EXPECT_EQ(QRect(w->mapTo(container, QPoint(0, 0)), w->size()), c.pixels);
        EXPECT_EQ(w->objectName(), QString::fromStdString(c.control.name()));
        // Captions are compared for buttons, frames and labels. For the lists, the text box and
        // the scroll bar the empty caption in the table is only a filler and is not looked at.
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(button->text(), c.caption);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            EXPECT_EQ(frame->title(), c.caption);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), c.caption);
        }
    }
}

TEST_F(MainWindowViewTest, TheClientAreaIsTheModelWindowBelowTheMenuBar) {
    showOnTab(MainWindow::MainTab);
    // The model's size is that of the client area: 9150 by 4710 twips are 610 by 314 pixels, and
    // the menu bar's height comes on top of that.
    EXPECT_EQ(view.centralWidget()->size(), QSize(610, 314));
    EXPECT_EQ(view.centralWidget()->y(), view.menuBar()->height());
    EXPECT_GT(view.menuBar()->height(), 0);
    EXPECT_EQ(widget(form.SSTab1)->geometry(), QRect(0, 0, 609, 289));

    // 1500 and 1200 twips are 100 and 80 pixels. The size is the one the window already has, so
    // only the position should change.
    form.setPlace({1500, 1200, 9150, 4710});
    EXPECT_EQ(view.geometry().topLeft(), QPoint(100, 80));
    EXPECT_EQ(view.centralWidget()->size(), QSize(610, 314));

    // A place between pixels is shown rounded, and the rounding does not flow back.
    form.setPlace({1000, 1000, 9150, 4710});
    // 1000 / 15 is 66.7, shown as 67. Were the window's position written back to the model, its
    // left would become 67 * 15 = 1005 instead of staying 1000.
    EXPECT_EQ(view.geometry().topLeft(), QPoint(67, 67));
    EXPECT_EQ(form.place().left, 1000);

    // Where the user (or the window manager) puts the window, the model learns.
    view.setGeometry(QRect(QPoint(200, 100), view.size()));
    // The way back multiplies: 200 pixels are 3000 twips and 100 pixels are 1500.
    EXPECT_EQ(form.place().left, 3000);
    EXPECT_EQ(form.place().top, 1500);
}

TEST_F(MainWindowViewTest, CaptionsAndTabsAreTheModels) {
    showOnTab(MainWindow::MainTab);
    EXPECT_EQ(view.windowTitle(), "Quillbox .99b4r1");
    const QTabBar* bar = tabs()->tabBar();
    ASSERT_EQ(bar->count(), 5);
    // The ampersand marks the letter used as the keyboard mnemonic; tabText returns the text with
    // the mark still in it.
    const char* captions[] = {"Ma&in", "&Editor", "&Setup", "&Database", "&About"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->tabText(i), captions[i]);
    }
    // Indexes in the tab bar and the model's tab numbers are the same, so no translation is needed
    // between them.
    EXPECT_EQ(bar->currentIndex(), MainWindow::MainTab);
    // isVisible is true only when every ancestor is visible too, so it tells which page is in
    // front even though no control was hidden by itself.
    EXPECT_TRUE(widget(form.Frame1)->isVisible());
    EXPECT_FALSE(widget(form.cmdSave)->isVisible());

    form.setCaption("Quillbox - working");
    EXPECT_EQ(view.windowTitle(), "Quillbox - working");
}

TEST_F(MainWindowViewTest, OnlyThePageInFrontShowsAndTheUsersTabChoiceReachesTheModel) {
    std::vector<int> switches;
    // Records the tab number the handler finds when it runs, which shows that the model has
    // already switched by then.
    form.SSTab1.onClick = [&] { switches.push_back(form.CurrentTabNumber()); };
    showOnTab(MainWindow::MainTab);

    QTabBar* bar = tabs()->tabBar();
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {},
                      bar->mapTo(&view, bar->tabRect(MainWindow::SetupTab).center()));
    EXPECT_EQ(form.CurrentTabNumber(), MainWindow::SetupTab);
    // One entry means one report per click. It also shows that putting Main in front beforehand
    // did not run the handler.
    EXPECT_EQ(switches, std::vector<int>{MainWindow::SetupTab});
    EXPECT_TRUE(widget(form.cmdSaveConfig)->isVisible());
    EXPECT_FALSE(widget(form.Frame1)->isVisible());

    // Now the other direction: the model switches, and both the tab bar and the page in front have
    // to follow.
    form.setCurrentTabNumber(MainWindow::AboutTab);
    EXPECT_EQ(bar->currentIndex(), MainWindow::AboutTab);
    EXPECT_TRUE(widget(form.cmdDocs)->isVisible());
    EXPECT_FALSE(widget(form.cmdSaveConfig)->isVisible());
}

TEST_F(MainWindowViewTest, StyleAndFontsFollowTheModel) {
    const QFont saveConfig = widget(form.cmdSaveConfig)->font();
    EXPECT_EQ(saveConfig.family(), "Liberation Sans");
    EXPECT_EQ(saveConfig.pixelSize(), 11);  // 8.25 points at 96 dots per inch
    EXPECT_TRUE(saveConfig.bold());
    EXPECT_FALSE(widget(form.cmdSave)->font().bold());
    EXPECT_EQ(widget(form.lblCurrentSig)->font().family(), "Liberation Serif");

    auto* batch = widget<QListView>(form.lstBatch);
    EXPECT_EQ(batch->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(batch->flow(), QListView::TopToBottom);
    EXPECT_TRUE(batch->isWrapping());
    // Two columns share the space inside the frame. The list is 353 pixels wide (5295 twips), the
    // frame takes its width on both sides, and the integer division drops an odd pixel.
    EXPECT_EQ(batch->gridSize().width(), (353 - 2 * batch->frameWidth()) / 2);
    auto* editorList = widget<QListView>(form.lstCurrentSig);
    EXPECT_EQ(editorList->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(editorList->isWrapping());

    auto* current = widget<QPlainTextEdit>(form.txtCurrentSignature);
    EXPECT_TRUE(current->isReadOnly());
    EXPECT_EQ(current->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(current->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(widget<QPlainTextEdit>(form.txtSignature)->isReadOnly());
    EXPECT_EQ(widget<QLabel>(form.lblMessage)->frameShape(), QFrame::Box);
    // The alignment also carries vertical flags, so the mask keeps just the horizontal part for
    // the comparison.
    EXPECT_EQ(widget<QLabel>(form.lblFrequency)->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // With autoExclusive on, Qt would clear sibling radio buttons by itself. It is off because the
    // model decides which option is set and the widgets only show it.
    EXPECT_FALSE(widget<QRadioButton>(form.optEnabled)->autoExclusive());

    auto* fixedSize = widget<QComboBox>(form.txtFPitchFixed);
    EXPECT_TRUE(fixedSize->isEditable());
    EXPECT_EQ(fixedSize->count(), 6);
    EXPECT_EQ(fixedSize->currentText(), "8");

    auto* frequency = widget<QScrollBar>(form.HScrollFreq);
    EXPECT_EQ(frequency->orientation(), Qt::Horizontal);
    EXPECT_EQ(frequency->singleStep(), 5);
    EXPECT_EQ(frequency->pageStep(), 30);
    // The new limits are set on the model alone; the bar has to take over both of them as well as
    // the value.
    form.HScrollFreq.setRange(1, 300);
    EXPECT_EQ(frequency->minimum(), 1);
    EXPECT_EQ(frequency->maximum(), 300);
    EXPECT_EQ(frequency->value(), 1);  // the model moved the value into the range
}

TEST_F(MainWindowViewTest, ARealClickOnAButtonReachesTheModelOnlyWhileItIsEnabled) {
    int saves = 0;
    int sets = 0;
    form.cmdSave.onClick = [&] { ++saves; };
    form.cmdSetCurrent.onClick = [&] { ++sets; };
    showOnTab(MainWindow::EditorTab);

    click(widget(form.cmdSave));
    EXPECT_EQ(saves, 1);

    // Starts disabled in the layout.
    EXPECT_FALSE(widget(form.cmdSetCurrent)->isEnabled());
    // Qt does not hand mouse clicks to a disabled widget, so the handler must stay silent until
    // the model enables the button.
    click(widget(form.cmdSetCurrent));
    EXPECT_EQ(sets, 0);
    form.cmdSetCurrent.setEnabled(true);
    EXPECT_TRUE(widget(form.cmdSetCurrent)->isEnabled());
    click(widget(form.cmdSetCurrent));
    EXPECT_EQ(sets, 1);
}

TEST_F(MainWindowViewTest, TicksAndOptionsShowWhatTheModelDecides) {
    int headerClicks = 0;
    form.chkUseHeaders.onClick = [&] { ++headerClicks; };
    showOnTab(MainWindow::SetupTab);

    click(widget(form.chkUseHeaders));
    EXPECT_TRUE(form.chkUseHeaders.ticked());
    // The click changes the widget, the model and the handler's count once; the model's answer to
    // the widget must not come back as a second click.
    EXPECT_EQ(headerClicks, 1);
    // The third state is set from the model and has to show as Qt's partial check, not as a plain
    // tick.
    form.chkUseHeaders.setValue(ui::Grayed);
    EXPECT_EQ(widget<QCheckBox>(form.chkUseHeaders)->checkState(), Qt::PartiallyChecked);

    auto* enabled = widget<QRadioButton>(form.optEnabled);
    auto* disabled = widget<QRadioButton>(form.optDisabled);
    EXPECT_TRUE(disabled->isChecked());
    click(enabled);
    EXPECT_EQ(form.optEnabled.value(), 1);
    // The model clears the other option when one is chosen, and the view then unticks its button.
    EXPECT_EQ(form.optDisabled.value(), 0);
    EXPECT_TRUE(enabled->isChecked());
    EXPECT_FALSE(disabled->isChecked());
    // Clicking the selected option leaves it selected.
    click(enabled);
    EXPECT_TRUE(enabled->isChecked());
    EXPECT_EQ(form.optEnabled.value(), 1);
}

TEST_F(MainWindowViewTest, ModelChangesShowInTheWidgets) {
    showOnTab(MainWindow::EditorTab);

    form.lblMessage.setText("Ready");
    EXPECT_EQ(widget<QLabel>(form.lblMessage)->text(), "Ready");
    form.cmdStartStopOnEditor.setText("Start");
    EXPECT_EQ(widget<QPushButton>(form.cmdStartStopOnEditor)->text(), "Start");
    form.frmSignatureToEdit.setText("Pick one");
    EXPECT_EQ(widget<QGroupBox>(form.frmSignatureToEdit)->title(), "Pick one");

    // isHidden looks at the widget's own flag, while isVisible further down also needs the frame
    // and the page to be showing. That is why the Editor page is in front here.
    form.cmdDeleteSig.setVisible(false);
    EXPECT_TRUE(widget(form.cmdDeleteSig)->isHidden());
    form.cmdDeleteSig.setVisible(true);
    EXPECT_TRUE(widget(form.cmdDeleteSig)->isVisible());
    // Disabling the frame is enough: a Qt widget counts as disabled when any ancestor is, so the
    // list inside follows without being touched in the model.
    form.frmSignatureToEdit.setEnabled(false);
    EXPECT_FALSE(widget(form.lstCurrentSig)->isEnabled());

    // 150, 3900, 1500 and 300 twips are 10, 260, 100 and 20 pixels, relative to the parent.
    form.cmdSave.setPlace({150, 3900, 1500, 300});
    EXPECT_EQ(widget(form.cmdSave)->geometry(), QRect(10, 260, 100, 20));
    // The view puts another family in place of the model's font name, and 12 points at 96 dots per
    // inch are 12 * 96 / 72 = 16 pixels.
    form.cmdSave.setFont({"Times New Roman", 12, true});
    EXPECT_EQ(widget(form.cmdSave)->font().family(), "Liberation Serif");
    EXPECT_EQ(widget(form.cmdSave)->font().pixelSize(), 16);
}

TEST_F(MainWindowViewTest, ListEntriesAndSelectionFollowTheModel) {
    // The window is not shown in this test: the rows and the selection have to follow the model
    // before anything is on screen.
    const QListView& list = *widget<QListView>(form.lstCurrentSig);
    form.lstCurrentSig.setItems({"alpha", "beta", "gamma"});
    form.lstCurrentSig.setListIndex(1);
    EXPECT_EQ(listTexts(list), QStringList({"alpha", "beta", "gamma"}));
    EXPECT_EQ(selectedRows(list), std::vector<int>{1});

    // The selected entry moves up with a removal before it, then goes with its own.
    form.lstCurrentSig.removeItem(0);
    EXPECT_EQ(listTexts(list), QStringList({"beta", "gamma"}));
    EXPECT_EQ(selectedRows(list), std::vector<int>{0});
    form.lstCurrentSig.removeItem(0);
    // When the selected entry itself goes, nothing is selected; "gamma", which takes over its row,
    // does not inherit the selection.
    EXPECT_EQ(selectedRows(list), std::vector<int>{});
    form.lstCurrentSig.addItem("delta");
    EXPECT_EQ(listTexts(list), QStringList({"gamma", "delta"}));

    const QListView& batch = *widget<QListView>(form.lstBatch);
    form.lstBatch.setItems({"one", "two", "three", "four"});
    form.lstBatch.setSelectedItems({0, 2});
    EXPECT_EQ(selectedRows(batch), (std::vector<int>{0, 2}));
    form.lstBatch.clear();
    EXPECT_EQ(listRowCount(batch), 0);
}

TEST_F(MainWindowViewTest, SelectionAndCaretOutlastChangesToTheRows) {
    const QListView& batch = *widget<QListView>(form.lstBatch);
    const QListView& editorList = *widget<QListView>(form.lstCurrentSig);
    // Both lists show one set of texts, as after a full read.
    const SharedTexts titles{"one", "two", "three", "four"};
    form.lstBatch.setItems(titles);
    form.lstCurrentSig.setItems(titles);
    form.lstBatch.setSelectedItems({1, 3});

    form.lstBatch.addItem("five");
    EXPECT_EQ(selectedRows(batch), (std::vector<int>{1, 3}));
    // The caret sits on the last of the entries selected by the call, row 3, and adding a row at
    // the end must not move it.
    EXPECT_EQ(batch.currentIndex().row(), 3);

    form.lstBatch.removeItem(0);
    EXPECT_EQ(listTexts(batch), QStringList({"two", "three", "four", "five"}));
    // With row 0 gone, the selected rows 1 and 3 become 0 and 2: the selection stays with "two"
    // and "four", not with the row numbers.
    EXPECT_EQ(selectedRows(batch), (std::vector<int>{0, 2}));
    EXPECT_EQ(batch.currentIndex().row(), form.lstBatch.caretIndex());

    // The other list, and the texts both were given, stay as they were.
    EXPECT_EQ(listTexts(editorList), QStringList({"one", "two", "three", "four"}));
    EXPECT_EQ(titles, (SharedTexts{"one", "two", "three", "four"}));
    form.lstCurrentSig.setListIndex(2);
    form.lstCurrentSig.removeItem(3);
    // A removal after the selected entry leaves its row number alone, unlike the removal before it
    // in the other list.
    EXPECT_EQ(selectedRows(editorList), std::vector<int>{2});
    EXPECT_EQ(listTexts(batch), QStringList({"two", "three", "four", "five"}));
}

TEST_F(MainWindowViewTest, RowsTakeTheHeightOfTheListsFont) {
    const QListView& list = *widget<QListView>(form.lstCurrentSig);
    form.lstCurrentSig.setItems({"alpha", "beta"});
    showOnTab(MainWindow::EditorTab);
    const int small = list.visualRect(listRow(list, 1)).height();
    // Every row has one size, measured once: a new font must measure it again.
    form.lstCurrentSig.setFont({"Times New Roman", 24, false});
    // Lets the events that the font change queued be handled before the rows are measured again.
    QApplication::processEvents();
    const QRect second = list.visualRect(listRow(list, 1));
    EXPECT_GE(second.height(), list.fontMetrics().height());
    EXPECT_GT(second.height(), small);
    // QRect::bottom() is the last row of pixels inside the rectangle, so the next row starts one
    // below it: there is neither a gap nor an overlap.
    EXPECT_EQ(second.top(), list.visualRect(listRow(list, 0)).bottom() + 1);
}

TEST_F(MainWindowViewTest, TheUsersListChoicesReachTheModel) {
    int clicks = 0;
    int doubleClicks = 0;
    form.lstCurrentSig.onClick = [&] { ++clicks; };
    form.lstCurrentSig.onDblClick = [&] { ++doubleClicks; };
    form.lstCurrentSig.setItems({"alpha", "beta", "gamma"});
    form.lstBatch.setItems({"one", "two", "three", "four"});
    showOnTab(MainWindow::EditorTab);

    auto* list = widget<QListView>(form.lstCurrentSig);
    // Row positions are relative to the list's viewport, not to the list with its frame, so the
    // mapping to the window starts from the viewport.
    const QPoint at = list->viewport()->mapTo(&view, rowCentre(*list, 2));
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(form.lstCurrentSig.listIndex(), 2);
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(view.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleClicks, 1);

    // Extended selection: the entry with the caret is the model's list index.
    form.setCurrentTabNumber(MainWindow::DatabaseTab);
    auto* batch = widget<QListView>(form.lstBatch);
    const auto pointAt = [&](int row) {
        return batch->viewport()->mapTo(&view, rowCentre(*batch, row));
    };
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, pointAt(3));
    // The plain click selects row 3 alone; with Ctrl held, row 1 joins it and takes the caret.
    // Hence two entries are selected, yet the list index is 1.
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, Qt::ControlModifier, pointAt(1));
    EXPECT_TRUE(form.lstBatch.isSelected(1));
    EXPECT_TRUE(form.lstBatch.isSelected(3));
    EXPECT_FALSE(form.lstBatch.isSelected(0));
    EXPECT_EQ(form.lstBatch.selectedCount(), 2);
    EXPECT_EQ(form.lstBatch.listIndex(), 1);
}

TEST_F(MainWindowViewTest, MultiLineTextsHaveCrLfInTheModelAndLfInTheWidget) {
    auto* box = widget<QPlainTextEdit>(form.txtSignature);
    form.txtSignature.setText("one\r\ntwo");
    EXPECT_EQ(box->toPlainText(), "one\ntwo");

    // "two" starts after the CR LF: byte 5 in the model, character 4 in the widget.
    form.txtSignature.setTextSelection(5, 3);
    EXPECT_EQ(box->textCursor().selectionStart(), 4);
    EXPECT_EQ(box->textCursor().selectedText(), "two");

    showActiveOnTab(MainWindow::EditorTab);
    form.setFocus(form.txtSignature);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Moving to the end drops the selection of "two"; otherwise the Return key would replace that
    // word instead of adding a line.
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "x");
    EXPECT_EQ(form.txtSignature.text(), "one\r\ntwo\r\nx");
    // The caret is at the end: 3 + 2 + 3 + 2 + 1 = 11 bytes, with each line end counted as two. In
    // the widget the same place is 9.
    EXPECT_EQ(form.txtSignature.selStart(), 11);

    // A selection the user makes reaches the model in its positions.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);  // "two" LF "x"
    box->setTextCursor(cursor);
    EXPECT_EQ(form.txtSignature.selStart(), 5);
    // The widget's range from 4 to 9 is five characters long. It becomes 5 to 11 in the model, six
    // bytes, because the line end inside it counts twice there.
    EXPECT_EQ(form.txtSignature.selLength(), 6);
}

TEST_F(MainWindowViewTest, AChangeHandlerThatRewritesTheTextShowsItsText) {
    // The handler writes to the very control that is reporting a change. If that write calls it
    // again, the text is already two characters long, so the size check ends the recursion.
    form.txtFPitchFixed.onChange = [&] {
        const std::string text = form.txtFPitchFixed.text();
        if (text.size() > 2) {
            form.txtFPitchFixed.setText(text.substr(0, 2));
        }
    };
    showActiveOnTab(MainWindow::SetupTab);
    form.setFocus(form.txtFPitchFixed);
    auto* combo = widget<QComboBox>(form.txtFPitchFixed);
    // The box starts with "8"; selecting it makes the first typed key replace it, so the text
    // grows to "1", "12" and "123", which the handler cuts back to "12".
    combo->lineEdit()->selectAll();
    // The keys go to whichever widget took the focus from the model's setFocus, as they would for
    // a user.
    QTest::keyClicks(QApplication::focusWidget(), "123");
    EXPECT_EQ(form.txtFPitchFixed.text(), "12");
    EXPECT_EQ(combo->currentText(), "12");
}

TEST_F(MainWindowViewTest, TypedCharactersReachKeyPressAndStillTypeIntoTheBox) {
    std::vector<int> codes;
    int stripCodes = 0;
    form.txtSignature.onKeyPress = [&](int keyAscii) { codes.push_back(keyAscii); };
    // The box leaves Ctrl+N to its parents; that must not type it a second time.
    form.SSTab1.onKeyPress = [&](int) { ++stripCodes; };
    showActiveOnTab(MainWindow::EditorTab);
    form.setFocus(form.txtSignature);
    auto* box = widget<QPlainTextEdit>(form.txtSignature);

    QTest::keyClick(box, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClicks(box, "hi");
    QTest::keyClick(box, Qt::Key_Left);
    // Ctrl+N arrives as the control character 14, N being the 14th letter. The Left key has no
    // character and adds no code, though it does move the caret from 2 to 1.
    EXPECT_EQ(codes, (std::vector<int>{14, 'h', 'i'}));
    EXPECT_EQ(stripCodes, 0);
    EXPECT_EQ(box->toPlainText(), "hi");
    EXPECT_EQ(form.txtSignature.text(), "hi");
    EXPECT_EQ(form.txtSignature.selStart(), 1);
}

TEST_F(MainWindowViewTest, PostedKeystrokesRunAfterTheHandlerThatPostedThem) {
    std::vector<std::string> events;
    form.cmdSave.onClick = [&] {
        // Posting only queues the keys. Asking for waiting events inside the same handler shows
        // that they were not delivered during the call.
        form.postKeys({{ui::Key::Enter}});
        events.push_back(form.hasPostedEvents() ? "click, keys waiting" : "click, keys gone");
    };
    form.cmdSave.onKeyPress = [&](int keyAscii) {
        events.push_back("key " + std::to_string(keyAscii));
    };
    showActiveOnTab(MainWindow::EditorTab);

    // Straight to the button, so that nothing processes the queue on the way back; the
    // press gives the button the focus, the release clicks.
    QTest::mouseClick(widget(form.cmdSave), Qt::LeftButton);
    EXPECT_EQ(events, std::vector<std::string>{"click, keys waiting"});
    // Only now is the queue worked off. Enter arrives as character 13, and the list holding just
    // these two entries shows that the key did not click the button again.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"click, keys waiting", "key 13"}));
}

TEST_F(MainWindowViewTest, FocusMovesBothWaysAndTabKeepsTheModelsOrder) {
    showActiveOnTab(MainWindow::EditorTab);
    form.setFocus(form.lstCurrentSig);
    EXPECT_EQ(QApplication::focusWidget(), widget(form.lstCurrentSig));

    // The widget takes the focus on its own here, as on a mouse click, and the model has to learn
    // of it.
    widget(form.cmdCreateNewSig)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.focused(), &form.cmdCreateNewSig);

    // The model puts the signature box right after the list, ahead of the list's frame
    // mates that were made before it.
    form.setFocus(form.lstCurrentSig);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form.focused(), &form.txtSignature);
    EXPECT_EQ(QApplication::focusWidget(), widget(form.txtSignature));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form.focused(), &form.lstCurrentSig);
    // A plain text edit can take Tab as text. The empty box proves that the key moved the focus
    // and typed nothing.
    EXPECT_EQ(widget<QPlainTextEdit>(form.txtSignature)->toPlainText(), "");
}

TEST_F(MainWindowViewTest, TheStatusPaneShowsItsTooltipAndReportsAClick) {
    int clicks = 0;
    form.lblMessage.onClick = [&] { ++clicks; };
    showOnTab(MainWindow::MainTab);
    // The leading blank belongs to the text: the view must pass it on without trimming.
    form.lblMessage.setToolTip(" The whole sentence, however long.");
    EXPECT_EQ(widget(form.lblMessage)->toolTip(), " The whole sentence, however long.");
    click(widget(form.lblMessage));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MainWindowViewTest, LabelsReportClicks) {
    int clicks = 0;
    int doubleClicks = 0;
    int frameClicks = 0;
    form.lblHFBig.onClick = [&] { ++clicks; };
    form.lblHFBig.onDblClick = [&] { ++doubleClicks; };
    form.frmHFEdit.onClick = [&] { ++frameClicks; };
    // Clicks go through the window and land on whatever is showing at that point, so the signature
    // frame is hidden and the frame and label under test are made visible first.
    form.frmSignatureToEdit.setVisible(false);
    form.frmHFEdit.setVisible(true);
    form.lblHFBig.setVisible(true);
    showOnTab(MainWindow::EditorTab);

    click(widget(form.lblHFBig));
    EXPECT_EQ(clicks, 1);
    doubleClick(widget(form.lblHFBig));
    EXPECT_EQ(clicks, 2);  // the first half of the double-click
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(frameClicks, 0);  // the label's click is not the frame's
}

// Only controls with a pointer handler track the pointer, so the handler is there before
// the view is made, as the application connects its handlers before it is shown.
TEST(PointerMoveTest, OnlyControlsWithAHandlerReportThePointer) {
    MainWindow form;
    int moves = 0;
    form.Image2.onMouseMove = [&] { ++moves; };
    WindowView view{form};
    form.setCurrentTabNumber(MainWindow::EditorTab);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // Below the text box and the buttons, only the area lies under the pointer.
    QWidget* area = view.widgetFor(form.Image2);
    // Two different points give two moves, and each must call the handler once.
    QTest::mouseMove(view.windowHandle(), area->mapTo(&view, QPoint(600, 5)));
    QTest::mouseMove(view.windowHandle(), area->mapTo(&view, QPoint(601, 6)));
    EXPECT_EQ(moves, 2);
    EXPECT_TRUE(area->hasMouseTracking());
    // A control without a handler neither tracks nor passes the move to the area beneath.
    QWidget* button = view.widgetFor(form.cmdSave);
    // Without tracking, Qt sends a widget moves only while a mouse button is held, so hovering
    // over this button produces nothing to report.
    EXPECT_FALSE(button->hasMouseTracking());
    QTest::mouseMove(view.windowHandle(), button->mapTo(&view, button->rect().center()));
    EXPECT_EQ(moves, 2);
}

TEST_F(MainWindowViewTest, TheScrollBarReportsScrollingWhileDraggedAndChangesOtherwise) {
    // The range is set before the handlers are connected, so the value's move to 1 is not counted.
    // One page step of 30 then leads to 31.
    form.HScrollFreq.setRange(1, 300);
    int changes = 0;
    int scrolls = 0;
    form.HScrollFreq.onChange = [&] { ++changes; };
    form.HScrollFreq.onScroll = [&] { ++scrolls; };
    showOnTab(MainWindow::SetupTab);
    auto* bar = widget<QScrollBar>(form.HScrollFreq);

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form.HScrollFreq.value(), 31);
    EXPECT_EQ(changes, 1);

    // With the slider held down, a move is a scroll: the value follows at once, but the count of
    // changes stays at 1.
    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    EXPECT_EQ(form.HScrollFreq.value(), 100);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 1);
    bar->setSliderDown(false);
    EXPECT_EQ(form.HScrollFreq.value(), 100);
}

TEST_F(MainWindowViewTest, MenusCarryTheModelsShortcutsAndStates) {
    int saves = 0;
    form.mnuSave.onClick = [&] { ++saves; };
    // Menu actions are found by object name, which is the name of the menu entry in the model.
    auto* exit = view.findChild<QAction*>("mnuExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(exit->text(), "E&xit");
    EXPECT_EQ(view.findChild<QAction*>("mnuShowDebugWindow")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    EXPECT_EQ(view.findChild<QAction*>("mnuDocumentation")->shortcut(), QKeySequence(Qt::Key_F1));
    auto* onTop = view.findChild<QAction*>("mnuDebugWindowAlwaysOnTop");
    EXPECT_FALSE(onTop->isVisible());
    EXPECT_FALSE(onTop->isEnabled());

    showOnTab(MainWindow::MainTab);
    // trigger() stands for choosing the entry. A disabled action ignores it, which is why the
    // second call at the end leaves the count at 1.
    view.findChild<QAction*>("mnuSave")->trigger();
    EXPECT_EQ(saves, 1);

    form.mnuShowDebugWindow.setChecked(true);
    EXPECT_TRUE(view.findChild<QAction*>("mnuShowDebugWindow")->isChecked());
    form.mnuSave.setEnabled(false);
    view.findChild<QAction*>("mnuSave")->trigger();
    EXPECT_EQ(saves, 1);
}

TEST_F(MainWindowViewTest, TimersRunWhileTheModelSays) {
    // Timer1 is the Qt timer behind the model's switchingTimer. It starts out idle, while Timer2
    // already runs every second before the window is shown.
    auto* switching = view.findChild<QTimer*>("Timer1");
    auto* watch = view.findChild<QTimer*>("Timer2");
    ASSERT_NE(switching, nullptr);
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(switching->isActive());
    EXPECT_TRUE(watch->isActive());
    EXPECT_EQ(watch->interval(), 1000);

    int ticks = 0;
    form.switchingTimer.onTick = [&] { ++ticks; };
    form.switchingTimer.setInterval(250);
    EXPECT_FALSE(switching->isActive());  // an interval alone does not start it
    form.switchingTimer.setEnabled(true);
    EXPECT_TRUE(switching->isActive());
    EXPECT_EQ(switching->interval(), 250);
    // Raises the timeout directly, so that the test need not wait 250 ms for a tick.
    QMetaObject::invokeMethod(switching, "timeout");
    EXPECT_EQ(ticks, 1);
    // For Qt an interval of 0 means firing on every pass of the event loop. In the model it means
    // no ticks at all, so the view has to stop the timer although it is still enabled.
    form.switchingTimer.setInterval(0);
    EXPECT_FALSE(switching->isActive());
}

TEST_F(MainWindowViewTest, WindowStatePointerAndClosingFollowTheModel) {
    int closes = 0;
    form.onClose = [&] { ++closes; };
    showOnTab(MainWindow::MainTab);

    form.setMousePointer(ui::MousePointer::Hourglass);
    EXPECT_EQ(view.cursor().shape(), Qt::WaitCursor);
    form.setMousePointer(ui::MousePointer::ArrowHourglass);
    EXPECT_EQ(view.cursor().shape(), Qt::BusyCursor);
    form.setMousePointer(ui::MousePointer::Default);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);

    form.setState(ui::WindowState::Minimized);
    EXPECT_TRUE(view.isMinimized());
    form.setState(ui::WindowState::Normal);
    EXPECT_FALSE(view.isMinimized());

    form.setEnabled(false);
    EXPECT_FALSE(view.isEnabled());
    // The window is enabled again before it is closed, so closing is tested on a usable window.
    form.setEnabled(true);

    // Closing from the Qt side has to reach the model: its handler runs once, and both the model
    // and the view end up hidden.
    view.close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(view.isHidden());
}

TEST_F(MainWindowViewTest, TheUsersMinimiseReachesTheModel) {
    int resizes = 0;
    form.onResize = [&] { ++resizes; };
    showOnTab(MainWindow::MainTab);
    // The state is changed on the Qt side, as a window manager would do it. The model takes it
    // over and reports it once through its resize handler.
    view.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(form.state(), ui::WindowState::Minimized);
    EXPECT_EQ(resizes, 1);
}

TEST(SplashViewTest, TheSplashIsABorderlessWindowInTheModelsColours) {
    ui::SplashWindow splash;
    WindowView view(splash);
    EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
    // menuWidget() only looks, whereas menuBar() would create an empty bar if there were none.
    EXPECT_EQ(view.menuWidget(), nullptr);
    EXPECT_EQ(view.centralWidget()->palette().color(QPalette::Window), QColor(0x40, 0x00, 0x40));
    // A fixed size: the splash has no border to drag.
    EXPECT_EQ(view.minimumSize(), QSize(412, 66));
    // Equal minimum and maximum sizes are what keep Qt from resizing the window.
    EXPECT_EQ(view.maximumSize(), QSize(412, 66));

    auto* picture = view.findChild<QWidget*>("Picture1");
    // A child widget paints its own palette background only with this flag set. The label further
    // down has it off, so what lies behind its text shows through.
    EXPECT_TRUE(picture->autoFillBackground());
    EXPECT_EQ(picture->palette().color(QPalette::Window), QColor(0xA8, 0x9B, 0x8A));
    auto* reading = view.findChild<QLabel*>("lblReading");
    EXPECT_EQ(reading->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
    EXPECT_FALSE(reading->autoFillBackground());
    EXPECT_EQ(reading->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

}  // namespace
}  // namespace qbx::qt
