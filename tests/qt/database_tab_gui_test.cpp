// The Database tab through its real widgets, offscreen: a selection made with the mouse in
// the two-column batch list marks exactly those records.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "gui_fixture.h"
#include "list_view_rows.h"

namespace qbx::testing {
namespace {

TEST(DatabaseTabGui, AClickAndAShiftClickSelectThreeEntriesThatExecuteMarks) {
    GuiApp gui;
    std::vector<formats::SigRecord> records;
    for (const char* title : {"A", "B", "C", "D", "E", "F"}) {
        records.push_back(Record(title, std::string(title) + "\r\n"));
    }
    gui.start(records);
    gui.app.mainWindow.setCurrentTabNumber(ui::MainWindow::DatabaseTab);
    // Lets the tab change take effect before rows are located and clicked.
    QApplication::processEvents();

    auto& batch = widget<QListView>(gui, "lstBatch");
    ASSERT_EQ(listRowCount(batch), 6);
    const auto clickEntry = [&](int row, Qt::KeyboardModifiers modifiers) {
        // The row has to be in view first, because the click goes to a position within the
        // viewport.
        batch.scrollTo(listRow(batch, row));
        QTest::mouseClick(batch.viewport(), Qt::LeftButton, modifiers, rowCentre(batch, row));
        QApplication::processEvents();
    };
    clickEntry(1, {});
    // Shift extends the selection from the row clicked before, so rows 1 to 3 are selected: B, C
    // and D, counted from zero.
    clickEntry(3, Qt::ShiftModifier);

    EXPECT_EQ(widget<QLabel>(gui, "lblSelected").text(), "There are 3 items selected.");
    auto& execute = widget<QPushButton>(gui, "cmdExecute");
    ASSERT_TRUE(execute.isEnabled());
    QTest::mouseClick(&execute, Qt::LeftButton);
    QApplication::processEvents();

    const std::vector<formats::SigRecord> after = gui.test.records();
    ASSERT_EQ(after.size(), 6u);
    // A, E and F must stay as they were, which catches a range that is one row too long or
    // shifted.
    for (size_t n = 0; n < after.size(); ++n) {
        EXPECT_EQ(after[n].MarkedForDeletion, n >= 1 && n <= 3 ? formats::kMarked : formats::kKept)
            << after[n].Title;
    }
    // Marking removes nothing yet: all 6 entries still count, with 3 of them waiting for the
    // purge. The selection is gone afterwards, and with it the button is disabled again.
    EXPECT_EQ(widget<QLabel>(gui, "lblDBEntries").text(), "6");
    EXPECT_EQ(widget<QLabel>(gui, "lblDBPurge").text(), "3");
    EXPECT_EQ(widget<QLabel>(gui, "lblSelected").text(), "");
    EXPECT_FALSE(execute.isEnabled());
}

}  // namespace
}  // namespace qbx::testing
