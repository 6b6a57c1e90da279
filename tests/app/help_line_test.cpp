// The help line of the Setup tab and the key hints of the status bar, driven by pointer
// movement over the controls.

#include "app/help_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "support/quiet_observer.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::MainWindow;

// Two records and no further configuration lines are enough here, since the help line does not
// depend on the signatures.
App& start(TestApp& t) {
    return t.start({Record("One", "first\r\n"), Record("Two", "second\r\n")});
}

// Counts what the front end would be told about two controls.
class CountingObserver : public testing::QuietObserver {
public:
    // Takes in every property except Repaint, so a test can tell a real change from a mere redraw.
    int changes = 0;
    int repaints = 0;
    void controlChanged(ui::Control&, ui::Property property) override {
        ++(property == ui::Property::Repaint ? repaints : changes);
    }
};

// A marker that no control sets. Finding it afterwards proves that a text was left alone, which
// comparing with an empty text could not do.
constexpr const char* kBefore = "(before)";

// What a pointer movement does to the help line: put a text there, hide it with the resting text,
// or leave it exactly as it was.
enum class Line { Shows, Rests, Untouched };

// The control is a pointer to member, so one constant table serves the window of any TestApp. An
// empty hint and a null one differ: the first clears the status pane, the second leaves its text
// in place.
struct Case {
    ui::Control MainWindow::*control;
    int tab;
    Line line;
    const char* help;  // for Line::Shows
    const char* hint;  // null: the pane keeps what it had
};

// This is also the full list of controls that answer the pointer, as
// NoOtherControlAnswersThePointer checks. Giving a control a movement handler, or taking one away,
// therefore needs a change here too.
const Case kCases[] = {
    {&MainWindow::frmSigFile, MainWindow::SetupTab, Line::Shows,
     "Displays the current signature database file, and allows changes.", nullptr},
    {&MainWindow::txtSigFile, MainWindow::SetupTab, Line::Shows,
     "Full path and filename of the Agent signature database.", nullptr},
    {&MainWindow::cmdSigFile, MainWindow::SetupTab, Line::Shows,
     "This allows you to select a new Agent signature file.", nullptr},
    {&MainWindow::cmdChangeNewsreader, MainWindow::SetupTab, Line::Shows,
     "Select the newsreader to launch from within QBX.", nullptr},
    {&MainWindow::optEnabled, MainWindow::SetupTab, Line::Shows,
     "Performs same function as the Stop/Start button at right.", nullptr},
    {&MainWindow::optDisabled, MainWindow::SetupTab, Line::Shows,
     "Performs same function as the Stop/Start button at right.", nullptr},
    {&MainWindow::frmFrequency, MainWindow::SetupTab, Line::Shows,
     "Use slider to set delay in seconds between automatic signature changes.", nullptr},
    {&MainWindow::lblFrequency, MainWindow::SetupTab, Line::Shows,
     "Use slider to set delay in seconds between automatic signature changes.", nullptr},
    {&MainWindow::cmdStartStopOnSetup, MainWindow::SetupTab, Line::Shows,
     "Starts or stops the automatic signature switching.", "CTRL-T"},
    {&MainWindow::frmFontOptions, MainWindow::SetupTab, Line::Shows,
     "Changes font size and style used for signature boxes.", nullptr},
    {&MainWindow::chkUseHeaders, MainWindow::SetupTab, Line::Shows,
     "Adds a header to the top of each signature.", nullptr},
    {&MainWindow::chkUseFooters, MainWindow::SetupTab, Line::Shows,
     "Adds a footer to the bottom of each signature.", nullptr},
    {&MainWindow::chkSetCurrentSwitchTab, MainWindow::SetupTab, Line::Shows,
     "Switch to Main tab after clicking \"Set As Current\" in the Edit tab (Preview .sig).",
     nullptr},
    {&MainWindow::chkSetCurrentMinimize, MainWindow::SetupTab, Line::Shows,
     "Minimize QBX when the \"Set As Current\" button in the Edit tab is used.", nullptr},
    {&MainWindow::chkMinimize, MainWindow::SetupTab, Line::Shows,
     "Causes QBX to minimize itself immediately upon starting.", nullptr},
    {&MainWindow::chkLaunchNewsreader, MainWindow::SetupTab, Line::Shows,
     "QBX will launch the selected Newsreader upon startup.", nullptr},
    {&MainWindow::cmdSaveConfig, MainWindow::SetupTab, Line::Shows, "Saves configuration to disk.",
     nullptr},
    {&MainWindow::Image3, MainWindow::SetupTab, Line::Rests, nullptr, nullptr},
    {&MainWindow::frmPreferences, MainWindow::SetupTab, Line::Rests, nullptr, nullptr},
    {&MainWindow::frmRandomizer, MainWindow::SetupTab, Line::Rests, nullptr, ""},
    {&MainWindow::frmSetupHelp, MainWindow::SetupTab, Line::Rests, nullptr, nullptr},
    {&MainWindow::lblSetupHelp, MainWindow::SetupTab, Line::Rests, nullptr, nullptr},
    {&MainWindow::SSTab1, MainWindow::AboutTab, Line::Rests, nullptr, nullptr},
    {&MainWindow::cmdStartStop, MainWindow::MainTab, Line::Untouched, nullptr, "CTRL-T"},
    {&MainWindow::Frame1, MainWindow::MainTab, Line::Untouched, nullptr, ""},
    {&MainWindow::cmdStartStopOnEditor, MainWindow::EditorTab, Line::Untouched, nullptr, "CTRL-T"},
    {&MainWindow::cmdCreateNewSig, MainWindow::EditorTab, Line::Untouched, nullptr, "CTRL-N"},
    {&MainWindow::cmdSetCurrent, MainWindow::EditorTab, Line::Untouched, nullptr, "CTRL-C"},
    // The key that runs "Edit Header" (Ctrl+H would type a backspace).
    {&MainWindow::cmdEditHeader, MainWindow::EditorTab, Line::Untouched, nullptr, "CTRL-R"},
    {&MainWindow::cmdEditFooter, MainWindow::EditorTab, Line::Untouched, nullptr, "CTRL-F"},
    {&MainWindow::frmSignatureToEdit, MainWindow::EditorTab, Line::Untouched, nullptr, ""},
    {&MainWindow::Image2, MainWindow::EditorTab, Line::Untouched, nullptr, ""},
};

TEST(HelpLine, EachListedControlShowsItsTextAndKeyHint) {
    TestApp t;
    App& app = start(t);
    MainWindow& f = app.mainWindow;
    // All cases share one program, so each must first undo what the one before it left in the help
    // line and the status pane.
    for (const Case& c : kCases) {
        ui::Control& control = f.*(c.control);
        // The tab comes first, because a control on a tab behind the current one reports no
        // movement.
        f.setCurrentTabNumber(c.tab);
        // Also makes the help frame visible, so the Rests cases have something to hide and the
        // Untouched cases can show that it stays.
        ShowHelpLine(app, kBefore);
        f.lblMainStatus.setText(kBefore);

        f.userMouseMove(control);

        switch (c.line) {
            case Line::Shows:
                EXPECT_EQ(f.lblSetupHelp.text(), c.help) << control.name();
                EXPECT_TRUE(f.frmSetupHelp.visible() && f.frmSetupHelp.enabled()) << control.name();
                EXPECT_TRUE(f.lblSetupHelp.enabled()) << control.name();
                break;
            case Line::Rests:
                EXPECT_EQ(f.lblSetupHelp.text(), kRestingHelp) << control.name();
                EXPECT_FALSE(f.frmSetupHelp.visible()) << control.name();
                EXPECT_FALSE(f.frmSetupHelp.enabled() || f.lblSetupHelp.enabled())
                    << control.name();
                break;
            case Line::Untouched:
                EXPECT_EQ(f.lblSetupHelp.text(), kBefore) << control.name();
                EXPECT_TRUE(f.frmSetupHelp.visible()) << control.name();
                break;
        }
        // A null hint expects the marker. For example, chkUseHeaders leaves "(before)" in the
        // pane, while frmRandomizer empties it.
        EXPECT_EQ(f.lblMainStatus.text(), c.hint ? c.hint : kBefore) << control.name();
    }
}

TEST(HelpLine, NoOtherControlAnswersThePointer) {
    TestApp t;
    App& app = start(t);
    // Holds addresses, so controls are matched by identity and not by name.
    std::set<const ui::Control*> listed;
    for (const Case& c : kCases) {
        listed.insert(&(app.mainWindow.*(c.control)));
    }
    for (const ui::Control* control : app.mainWindow.controls()) {
        // Works in both directions: a listed control without a handler fails just as an unlisted
        // control with one does.
        EXPECT_EQ(static_cast<bool>(control->onMouseMove), listed.count(control) == 1)
            << control->name();
    }
}

TEST(HelpLine, HiddenControlsAndThoseOfOtherTabsReportNoMovement) {
    TestApp t;
    App& app = start(t);
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::SetupTab);
    // Leaves a known text in the help line. Had either of the next two movements been reported,
    // the text or the key hint would differ at the end.
    f.userMouseMove(f.chkUseFooters);
    f.chkUseHeaders.setVisible(false);
    f.userMouseMove(f.chkUseHeaders);
    f.userMouseMove(f.cmdCreateNewSig);  // on the Editor tab, behind this one
    EXPECT_EQ(f.lblSetupHelp.text(), "Adds a footer to the bottom of each signature.");
    // cmdCreateNewSig would have put CTRL-N here, so an empty pane shows that its movement was not
    // reported.
    EXPECT_EQ(f.lblMainStatus.text(), "");
}

TEST(HelpLine, TheFirstHelpUsesTheStartingFaceAndLaterOnesTheRestingOne) {
    TestApp t;
    App& app = start(t);
    MainWindow& f = app.mainWindow;
    const ui::Font bold9{"Times New Roman", 9, true};
    const ui::Font plain8{"Times New Roman", 8, false};
    // The state before any pointer movement: a sample text is already visible, in the bold face.
    EXPECT_EQ(f.lblSetupHelp.text(), "Sample Help Data");
    EXPECT_EQ(f.lblSetupHelp.font(), bold9);
    EXPECT_TRUE(f.frmSetupHelp.visible() && f.frmSetupHelp.enabled() && f.lblSetupHelp.enabled());
    EXPECT_EQ(f.lblMainStatus.text(), "");

    f.setCurrentTabNumber(MainWindow::SetupTab);
    f.userMouseMove(f.chkUseHeaders);
    // Showing a help text does not set the font, so the starting face lasts until the line first
    // goes to rest.
    EXPECT_EQ(f.lblSetupHelp.font(), bold9);
    f.userMouseMove(f.Image3);
    // Going to rest is what switches to the plain face, and nothing in the later steps switches
    // back.
    EXPECT_EQ(f.lblSetupHelp.font(), plain8);
    f.userMouseMove(f.chkUseHeaders);
    EXPECT_EQ(f.lblSetupHelp.text(), "Adds a header to the top of each signature.");
    EXPECT_EQ(f.lblSetupHelp.font(), plain8);
    EXPECT_TRUE(f.frmSetupHelp.visible());
}

TEST(HelpLine, MovesWithinOneTextChangeNothingWhileKeyHintsRepaintEachTime) {
    TestApp t;
    App& app = start(t);
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::SetupTab);
    CountingObserver observer;
    // Attached after start-up and the tab change, so the counts begin with the first pointer
    // movement.
    f.setObserver(&observer);

    f.userMouseMove(f.optEnabled);
    const int afterFirst = observer.changes;
    // Guards the comparison below, which would hold trivially if the observer were told nothing at
    // all.
    EXPECT_GT(afterFirst, 0);
    f.userMouseMove(f.optEnabled);
    f.userMouseMove(f.optDisabled);  // the same text
    EXPECT_EQ(observer.changes, afterFirst);

    f.userMouseMove(f.Image3);
    const int afterRest = observer.changes;
    // A second resting control finds the line already at rest, so there is nothing to change.
    f.userMouseMove(f.frmPreferences);
    EXPECT_EQ(observer.changes, afterRest);

    const int repaints = observer.repaints;
    f.userMouseMove(f.cmdStartStopOnSetup);
    f.userMouseMove(f.cmdStartStopOnSetup);
    // Two movements give two repaints although the second sets the same CTRL-T, so key hints are
    // not skipped when equal.
    EXPECT_EQ(observer.repaints, repaints + 2);
    // The observer is destroyed before the program is, so the window must let go of it first.
    f.setObserver(nullptr);
}

}  // namespace
}  // namespace qbx
