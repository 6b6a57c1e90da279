/*
 * Starts the program on two records and checks the first screen through its real widgets,
 * including a list row for each record.
 */
#include <gtest/gtest.h>

#include <QListView>
#include <QTabBar>

#include "gui_fixture.h"
#include "list_view_rows.h"
#include "qt/tab_strip_widget.h"

namespace qbx::testing {
namespace {

// The expected corner follows from the centring: (1024 - 610) / 2 = 207 across and (768 - 314) / 2
// = 227 down.
TEST(GuiAppTest, StartUpShowsTheMainWindowCentredWithTheMainTabInFront) {
    GuiApp gui;
    gui.start({Record("First", "-- \r\nJo"), Record("Second", "-- \r\nJo again")});

    EXPECT_TRUE(gui.mainWindow.isVisible());
    EXPECT_FALSE(gui.splash.isVisible());
    EXPECT_EQ(gui.mainWindow.windowTitle().toStdString(), gui.app.mainWindow.caption());
    EXPECT_EQ(gui.mainWindow.findChild<qt::TabStripWidget*>("SSTab1")->tabBar()->currentIndex(),
              ui::MainWindow::MainTab);
    // The scripted screen is 1024 x 768 pixels; the 610 x 314 client area sits in its middle.
    EXPECT_EQ(gui.mainWindow.geometry().topLeft(), QPoint(207, 227));
    EXPECT_EQ(listRowCount(*gui.mainWindow.findChild<QListView*>("lstCurrentSig")), 2);
}

}  // namespace
}  // namespace qbx::testing
