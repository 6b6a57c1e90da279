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
using ui::Form1;

App& start(TestApp& t) {
    return t.start({Record("One", "first\r\n"), Record("Two", "second\r\n")});
}

// Counts what the front end would be told about two controls.
class CountingObserver : public testing::QuietObserver {
public:
    int changes = 0;
    int repaints = 0;
    void controlChanged(ui::Control&, ui::Property property) override {
        ++(property == ui::Property::Repaint ? repaints : changes);
    }
};

constexpr const char* kBefore = "(before)";

enum class Line { Shows, Rests, Untouched };

struct Case {
    ui::Control Form1::*control;
    int tab;
    Line line;
    const char* help;  // for Line::Shows
    const char* hint;  // null: the pane keeps what it had
};

const Case kCases[] = {
    {&Form1::frmSigFile, Form1::SetupTab, Line::Shows,
     "Displays the current signature database file, and allows changes.", nullptr},
    {&Form1::txtSigFile, Form1::SetupTab, Line::Shows,
     "Full path and filename of the Agent signature database.", nullptr},
    {&Form1::cmdSigFile, Form1::SetupTab, Line::Shows,
     "This allows you to select a new Agent signature file.", nullptr},
    {&Form1::cmdSigBlock, Form1::SetupTab, Line::Shows,
     "Select the newsreader to launch from within QBX.", nullptr},
    {&Form1::optEnabled, Form1::SetupTab, Line::Shows,
     "Performs same function as the Stop/Start button at right.", nullptr},
    {&Form1::optDisabled, Form1::SetupTab, Line::Shows,
     "Performs same function as the Stop/Start button at right.", nullptr},
    {&Form1::frmFrequency, Form1::SetupTab, Line::Shows,
     "Use slider to set delay in seconds between automatic signature changes.", nullptr},
    {&Form1::lblFrequency, Form1::SetupTab, Line::Shows,
     "Use slider to set delay in seconds between automatic signature changes.", nullptr},
    {&Form1::cmdStopRandomizer2, Form1::SetupTab, Line::Shows,
     "Starts or stops the automatic signature switching.", "CTRL-T"},
    {&Form1::frmFontOptions, Form1::SetupTab, Line::Shows,
     "Changes font size and style used for signature boxes.", nullptr},
    {&Form1::chkUseHeaders, Form1::SetupTab, Line::Shows,
     "Adds a header to the top of each signature.", nullptr},
    {&Form1::chkUseFooters, Form1::SetupTab, Line::Shows,
     "Adds a footer to the bottom of each signature.", nullptr},
    {&Form1::chkSetCurrentSwitchTab, Form1::SetupTab, Line::Shows,
     "Switch to Main tab after clicking \"Set As Current\" in the Edit tab (Preview .sig).",
     nullptr},
    {&Form1::chkSetCurrentMinimize, Form1::SetupTab, Line::Shows,
     "Minimize QBX when the \"Set As Current\" button in the Edit tab is used.", nullptr},
    {&Form1::chkMinimize, Form1::SetupTab, Line::Shows,
     "Causes QBX to minimize itself immediately upon starting.", nullptr},
    {&Form1::chkLaunchAgent, Form1::SetupTab, Line::Shows,
     "QBX will launch the selected Newsreader upon startup.", nullptr},
    {&Form1::cmdSaveConfig, Form1::SetupTab, Line::Shows, "Saves configuration to disk.", nullptr},
    {&Form1::Image3, Form1::SetupTab, Line::Rests, nullptr, nullptr},
    {&Form1::frmPreferences, Form1::SetupTab, Line::Rests, nullptr, nullptr},
    {&Form1::frmRandomizer, Form1::SetupTab, Line::Rests, nullptr, ""},
    {&Form1::frmSetupHelp, Form1::SetupTab, Line::Rests, nullptr, nullptr},
    {&Form1::lblSetupHelp, Form1::SetupTab, Line::Rests, nullptr, nullptr},
    {&Form1::SSTab1, Form1::AboutTab, Line::Rests, nullptr, nullptr},
    {&Form1::cmdStopRandomizer, Form1::MainTab, Line::Untouched, nullptr, "CTRL-T"},
    {&Form1::Frame1, Form1::MainTab, Line::Untouched, nullptr, ""},
    {&Form1::cmdStopRandomizer1, Form1::EditorTab, Line::Untouched, nullptr, "CTRL-T"},
    {&Form1::cmdCreateNewSig, Form1::EditorTab, Line::Untouched, nullptr, "CTRL-N"},
    {&Form1::cmdSetCurrent, Form1::EditorTab, Line::Untouched, nullptr, "CTRL-C"},
    // The key that runs "Edit Header" (Ctrl+H would type a backspace).
    {&Form1::cmdEditHeader, Form1::EditorTab, Line::Untouched, nullptr, "CTRL-R"},
    {&Form1::cmdEditFooter, Form1::EditorTab, Line::Untouched, nullptr, "CTRL-F"},
    {&Form1::frm1_CurrentSig, Form1::EditorTab, Line::Untouched, nullptr, ""},
    {&Form1::Image2, Form1::EditorTab, Line::Untouched, nullptr, ""},
};

TEST(HelpLine, EachListedControlShowsItsTextAndKeyHint) {
    TestApp t;
    App& app = start(t);
    Form1& f = app.Form1;
    for (const Case& c : kCases) {
        ui::Control& control = f.*(c.control);
        f.setCurrentTabNumber(c.tab);
        Help(app, kBefore);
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
        EXPECT_EQ(f.lblMainStatus.text(), c.hint ? c.hint : kBefore) << control.name();
    }
}

TEST(HelpLine, NoOtherControlAnswersThePointer) {
    TestApp t;
    App& app = start(t);
    std::set<const ui::Control*> listed;
    for (const Case& c : kCases) {
        listed.insert(&(app.Form1.*(c.control)));
    }
    for (const ui::Control* control : app.Form1.controls()) {
        EXPECT_EQ(static_cast<bool>(control->onMouseMove), listed.count(control) == 1)
            << control->name();
    }
}

TEST(HelpLine, HiddenControlsAndThoseOfOtherTabsReportNoMovement) {
    TestApp t;
    App& app = start(t);
    Form1& f = app.Form1;
    f.setCurrentTabNumber(Form1::SetupTab);
    f.userMouseMove(f.chkUseFooters);
    f.chkUseHeaders.setVisible(false);
    f.userMouseMove(f.chkUseHeaders);
    f.userMouseMove(f.cmdCreateNewSig);  // on the Editor tab, behind this one
    EXPECT_EQ(f.lblSetupHelp.text(), "Adds a footer to the bottom of each signature.");
    EXPECT_EQ(f.lblMainStatus.text(), "");
}

TEST(HelpLine, TheFirstHelpUsesTheStartingFaceAndLaterOnesTheRestingOne) {
    TestApp t;
    App& app = start(t);
    Form1& f = app.Form1;
    const ui::Font bold9{"Times New Roman", 9, true};
    const ui::Font plain8{"Times New Roman", 8, false};
    EXPECT_EQ(f.lblSetupHelp.text(), "Sample Help Data");
    EXPECT_EQ(f.lblSetupHelp.font(), bold9);
    EXPECT_TRUE(f.frmSetupHelp.visible() && f.frmSetupHelp.enabled() && f.lblSetupHelp.enabled());
    EXPECT_EQ(f.lblMainStatus.text(), "");

    f.setCurrentTabNumber(Form1::SetupTab);
    f.userMouseMove(f.chkUseHeaders);
    EXPECT_EQ(f.lblSetupHelp.font(), bold9);
    f.userMouseMove(f.Image3);
    EXPECT_EQ(f.lblSetupHelp.font(), plain8);
    f.userMouseMove(f.chkUseHeaders);
    EXPECT_EQ(f.lblSetupHelp.text(), "Adds a header to the top of each signature.");
    EXPECT_EQ(f.lblSetupHelp.font(), plain8);
    EXPECT_TRUE(f.frmSetupHelp.visible());
}

TEST(HelpLine, MovesWithinOneTextChangeNothingWhileKeyHintsRepaintEachTime) {
    TestApp t;
    App& app = start(t);
    Form1& f = app.Form1;
    f.setCurrentTabNumber(Form1::SetupTab);
    CountingObserver observer;
    f.setObserver(&observer);

    f.userMouseMove(f.optEnabled);
    const int afterFirst = observer.changes;
    EXPECT_GT(afterFirst, 0);
    f.userMouseMove(f.optEnabled);
    f.userMouseMove(f.optDisabled);  // the same text
    EXPECT_EQ(observer.changes, afterFirst);

    f.userMouseMove(f.Image3);
    const int afterRest = observer.changes;
    f.userMouseMove(f.frmPreferences);
    EXPECT_EQ(observer.changes, afterRest);

    const int repaints = observer.repaints;
    f.userMouseMove(f.cmdStopRandomizer2);
    f.userMouseMove(f.cmdStopRandomizer2);
    EXPECT_EQ(observer.repaints, repaints + 2);
    f.setObserver(nullptr);
}

}  // namespace
}  // namespace qbx
