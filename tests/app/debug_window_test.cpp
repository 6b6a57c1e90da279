// The debug window: its ten lines, its refresh, its place below the main window.

#include "app/debug_window.h"

#include <gtest/gtest.h>

#include "app/editor_view.h"
#include "support/quiet_observer.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::MainWindow;

// Checks that the debug window mirrors the program's state and keeps its place under the main
// window. The work hangs on the refresh timer: tests change the program or move a window, call
// tick by hand instead of waiting, then read the text or the place. Observers put on a window
// count text changes or supply the frame margins that the placing needs. Twelve records with
// numbered titles make a signature number easy to tell from its title.
std::vector<formats::SigRecord> twelve() {
    std::vector<formats::SigRecord> records;
    for (int n = 1; n <= 12; ++n) {
        records.push_back(Record("Title " + std::to_string(n), "text\r\n"));
    }
    return records;
}

class TextCounter : public testing::QuietObserver {
public:
    // Counts text changes of whichever control in the watched window reports one; the comparison
    // adds 1 for a text change and 0 for other properties.
    int texts = 0;
    void controlChanged(ui::Control&, ui::Property property) override {
        texts += property == ui::Property::Text;
    }
};

// Borders and title bars as a window manager draws them.
class Frame : public testing::QuietObserver {
public:
    explicit Frame(ui::FrameMargins margins) : margins_(margins) {}
    // The placing works with outer rectangles, so the margins reported here decide where the debug
    // window lands.
    ui::FrameMargins frameMargins() const override { return margins_; }

private:
    ui::FrameMargins margins_;
};

// Starts with two settings lines whose values the window has to show, and opens the window through
// its menu item, as the user would. The box is not read before a tick.
App& open(TestApp& t) {
    App& app = t.start(twelve(), {"SigNewsreader=agent.exe", "SigNewsreaderPath=/opt/agent/"});
    app.mainWindow.userMenu(app.mainWindow.mnuShowDebugWindow);
    return app;
}

// Numbers have two spaces after the colon and texts have one. With no signature picked the number
// is 0 and the title stays empty.
TEST(DebugWindow, ShowsTheTenValuesAsNamesColonAndValues) {
    TestApp t;
    App& app = open(t);
    app.debugWindow.refreshTimer.tick();
    const signatures::Settings& s = app.settings;
    EXPECT_EQ(app.debugWindow.txtDebug.text(),
              "TotalNumberOfSigs:  12\r\n"
              "CurrentSigNumber:  0\r\n"
              "SigTitle(CurrentSigNumber): \r\n"
              "SkipSavingSigNumber:  0\r\n"
              "CurrentTabNumber:  0\r\n"
              "SigNewsreader: agent.exe\r\n"
              "SigNewsreaderPath: /opt/agent/\r\n"
              "SigDBaseFile: " +
                  s.SigDBaseFile + "\r\n" + "SigTargetFile: " + s.SigTargetFile + "\r\n" +
                  "SigTargetFilepath: " + s.SigTargetFilepath + "\r\n");

    ASSERT_TRUE(LoadSignature(app, 3));
    app.debugWindow.refreshTimer.tick();
    const std::string& text = app.debugWindow.txtDebug.text();
    EXPECT_NE(text.find("CurrentSigNumber:  3\r\nSigTitle(CurrentSigNumber): Title 3\r\n"),
              std::string::npos);

    // A number outside the table shows no title.
    app.table.titleTexts = {"", "Title 1", "Title 2"};
    // Titles are stored by signature number, with entry 0 unused. The shortened list ends at 2
    // while number 3 is still picked, so the lookup has to notice that 3 is out of range.
    app.debugWindow.refreshTimer.tick();
    EXPECT_NE(app.debugWindow.txtDebug.text().find("SigTitle(CurrentSigNumber): \r\n"),
              std::string::npos);
}

TEST(DebugWindow, TheBoxIsWrittenOnlyWhenTheTextChanged) {
    TestApp t;
    App& app = open(t);
    TextCounter counter;
    app.debugWindow.setObserver(&counter);
    app.debugWindow.refreshTimer.tick();
    app.debugWindow.refreshTimer.tick();
    app.debugWindow.refreshTimer.tick();
    // The first tick fills the box; the other two find the same text and leave it alone.
    EXPECT_EQ(counter.texts, 1);
    app.mainWindow.setCurrentTabNumber(MainWindow::SetupTab);
    app.debugWindow.refreshTimer.tick();
    // The new tab number is enough to make the text differ, so this tick writes once more.
    EXPECT_EQ(counter.texts, 2);
    EXPECT_NE(app.debugWindow.txtDebug.text().find("CurrentTabNumber:  2\r\n"), std::string::npos);
    app.debugWindow.setObserver(nullptr);
}

TEST(DebugWindow, TypingIntoTheBoxIsUndone) {
    TestApp t;
    App& app = open(t);
    app.debugWindow.refreshTimer.tick();
    // A copy, since the box's own text changes under the typing that follows.
    const std::string shown = app.debugWindow.txtDebug.text();
    app.debugWindow.userSetText(app.debugWindow.txtDebug, shown + "typed");
    EXPECT_EQ(app.debugWindow.txtDebug.text(), shown);
}

TEST(DebugWindow, HangsBelowTheMainWindowAndFollowsIt) {
    TestApp t;
    App& app = t.start(twelve());
    ui::Window& main = app.mainWindow;
    ui::DebugWindow& debug = app.debugWindow;
    // The two frames differ so that mixing up their margins shows in the result.
    Frame mainFrame({60, 300, 60, 60});
    Frame debugFrame({45, 330, 45, 45});
    main.setObserver(&mainFrame);
    debug.setObserver(&debugFrame);
    main.setPlace({3000, 2000, 9150, 4710});

    app.mainWindow.userMenu(app.mainWindow.mnuShowDebugWindow);
    EXPECT_TRUE(debug.visible());
    EXPECT_TRUE(app.mainWindow.mnuShowDebugWindow.checked());
    EXPECT_TRUE(debug.refreshTimer.enabled());
    const auto expectBelow = [&] {
        const ui::Rect outer = main.outerPlace();
        EXPECT_EQ(debug.outerPlace().left, outer.left);
        EXPECT_EQ(debug.outerPlace().top, outer.top + outer.height);
    };
    expectBelow();
    // The main window's outer top is 2000 - 300 = 1700 and its outer height 300 + 4710 + 60 =
    // 5070, so the debug frame starts at 6770. Its own top margin of 330 puts the inside at 7100.
    EXPECT_EQ(debug.place().top, 2000 - 300 + 300 + 4710 + 60 + 330);

    main.setPlace({1500, 600, 9150, 4710});
    debug.refreshTimer.tick();
    expectBelow();

    // A minimised or maximised debug window stays where it is.
    const ui::Rect before = debug.place();
    debug.userSetState(ui::WindowState::Minimized);
    main.setPlace({4500, 900, 9150, 4710});
    debug.refreshTimer.tick();
    // Had it followed, the top would now be 900 + 4710 + 60 + 330 = 6000 instead of the earlier
    // 5700.
    EXPECT_EQ(debug.place().top, before.top);
    debug.userSetState(ui::WindowState::Normal);
    // Nothing was moved while the window was minimised, so the first tick after its return catches
    // up.
    debug.refreshTimer.tick();
    expectBelow();
    main.setObserver(nullptr);
    debug.setObserver(nullptr);
}

TEST(DebugWindow, ClosingByTheMenuOrTheCloseButtonRemovesTheCheckMark) {
    TestApp t;
    App& app = open(t);
    ui::DebugWindow& debug = app.debugWindow;
    // Ticked by hand, to show that closing the window clears this mark along with the one for
    // showing it.
    app.mainWindow.mnuDebugWindowAlwaysOnTop.setChecked(true);

    debug.userClose();
    EXPECT_FALSE(debug.visible());
    EXPECT_FALSE(debug.refreshTimer.enabled());
    EXPECT_FALSE(app.mainWindow.mnuShowDebugWindow.checked());
    EXPECT_FALSE(app.mainWindow.mnuDebugWindowAlwaysOnTop.checked());

    app.mainWindow.userMenu(app.mainWindow.mnuShowDebugWindow);
    EXPECT_TRUE(debug.visible());
    EXPECT_TRUE(app.mainWindow.mnuShowDebugWindow.checked());
    // The same menu item opens and closes, so a second choice must also stop the timer.
    app.mainWindow.userMenu(app.mainWindow.mnuShowDebugWindow);
    EXPECT_FALSE(debug.visible());
    EXPECT_FALSE(debug.refreshTimer.enabled());
    EXPECT_FALSE(app.mainWindow.mnuShowDebugWindow.checked());
}

// The second size, 60 by 15, is tiny on purpose: the box has to take the window's exact size even
// there.
TEST(DebugWindow, TheBoxFillsTheWindowWhateverItsSize) {
    TestApp t;
    App& app = open(t);
    ui::DebugWindow& debug = app.debugWindow;
    for (const ui::Rect& place : {ui::Rect{0, 0, 9000, 3000}, ui::Rect{0, 0, 60, 15}}) {
        debug.setPlace(place);
        debug.userResize();
        EXPECT_EQ(debug.txtDebug.place().width, place.width);
        EXPECT_EQ(debug.txtDebug.place().height, place.height);
    }
}

}  // namespace
}  // namespace qbx
