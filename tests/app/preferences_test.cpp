// The Preferences window: the settings it shows, OK and Cancel, the pattern in use, Pick
// Window, and the configuration lines that Save Configuration then writes.

#include "app/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::TestApp;
using Outcome = platform::PickedWindow::Outcome;

// The fixture shared by the tests below. GoogleTest builds a new fixture object for every test, so
// the configuration file, the fakes and the settings in `t` start fresh and nothing set in one
// test reaches the next.
class PreferencesTest : public ::testing::Test {
protected:
    App& open(const std::vector<std::string>& config = {}) {
        // The configuration goes to disk before the start that reads it. Even with no lines given,
        // having a configuration keeps this from being a first run, whose welcome form disables
        // the main window and would make the menu call below do nothing.
        t.writeConfig(config);
        App& app = t.start();
        app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
        return app;
    }
    // The configuration's lines after Save Configuration.
    std::vector<std::string> saved(App& app) {
        // Saves through the menu as a user would and then reads the file back, so a test sees what
        // reached the disk and not what the settings hold in memory.
        app.mainWindow.userMenu(app.mainWindow.mnuSave);
        return SplitLines(t.readFile("quillbox.INI"));
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        // Compares whole lines, so a key followed by another value does not count. To show that a
        // key is absent whatever its value, a test has to look for its prefix instead.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    TestApp t;
};

TEST_F(PreferencesTest, OpensOnTheSettingsInUse) {
    // Each line given here sets one control to something other than its empty state. No line
    // mentions drawing without repeats, so that box shows how a setting left out of the file
    // appears.
    App& app =
        open({"NewsreaderWindowTitle=Pan", "Shutdown_With_Agent=True", "SignatureLineEnds=CRLF"});
    ui::PreferencesWindow& f = app.preferencesWindow;
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.caption(), "Quillbox Preferences");
    EXPECT_EQ(f.txtTitlePattern.text(), "Pan");
    EXPECT_EQ(f.chkEndWithNewsreader.value(), ui::Checked);
    EXPECT_EQ(f.optLineEndsCRLF.value(), 1);
    EXPECT_EQ(f.optLineEndsLF.value(), 0);
    EXPECT_EQ(f.chkDrawWithoutRepeats.value(), ui::Unchecked);
    EXPECT_EQ(f.focused(), &f.txtTitlePattern);
}

TEST_F(PreferencesTest, EverySettingGoesThereAndBackThroughOkAndSaveConfiguration) {
    // Starts with no settings of its own, so the check boxes are clear and one click turns each of
    // them on. A box that started ticked would be turned off by the same click.
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    f.userSetText(f.txtTitlePattern, "Agent -*");
    f.userClick(f.chkEndWithNewsreader);
    f.userClick(f.optLineEndsCRLF);
    f.userClick(f.chkDrawWithoutRepeats);
    f.userClick(f.chkDrawOnlyFitting);
    f.userClick(f.cmdOK);
    EXPECT_FALSE(f.visible());
    // A reference to the live settings, read after OK and before the save: OK alone must change
    // them, and the file is checked as a separate step further down.
    const signatures::Settings& s = app.settings;
    EXPECT_EQ(s.NewsreaderWindowTitle, "Agent -*");
    EXPECT_TRUE(s.EndWithNewsreader);
    EXPECT_EQ(s.SignatureLineEnds, signatures::LineEnds::CRLF);
    EXPECT_TRUE(s.DrawWithoutRepeats);
    EXPECT_TRUE(s.DrawOnlyFitting);
    const std::vector<std::string> lines = saved(app);
    // The user's pattern is written even when it is the one of old.
    EXPECT_TRUE(has(lines, "NewsreaderWindowTitle=Agent -*"));
    EXPECT_TRUE(has(lines, "Shutdown_With_Agent=True"));
    EXPECT_TRUE(has(lines, "SignatureLineEnds=CRLF"));

    // And back: opened again, it shows them; cleared, nothing of ours is written.
    app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
    EXPECT_EQ(f.txtTitlePattern.text(), "Agent -*");
    EXPECT_EQ(f.chkDrawOnlyFitting.value(), ui::Checked);
    // Emptying the box withdraws the user's pattern, and the click on the check box in the next
    // line is its second in this test, so it goes from True back to False. The two drawing boxes
    // are left as they are.
    f.userSetText(f.txtTitlePattern, "");
    f.userClick(f.chkEndWithNewsreader);
    f.userClick(f.optLineEndsLF);
    f.userClick(f.cmdOK);
    const std::vector<std::string> after = saved(app);
    // This key is written even when the setting is off, while the pattern and the line ends leave
    // no line behind once they are back at empty and LF. The loop below checks those two.
    EXPECT_TRUE(has(after, "Shutdown_With_Agent=False"));
    for (const std::string& line : after) {
        // `rfind` with position 0 can match only at the start of the line, so it gives 0 for a
        // line that begins with the key and `npos` for any other. The value after the equals sign
        // does not matter.
        EXPECT_NE(line.rfind("NewsreaderWindowTitle=", 0), 0u) << line;
        EXPECT_NE(line.rfind("SignatureLineEnds=", 0), 0u) << line;
    }
}

TEST_F(PreferencesTest, CancelAndTheCloseButtonDropTheChanges) {
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    // A copy, not a reference: it has to keep the values from before the edits, or the comparisons
    // below would compare the live settings with themselves.
    const signatures::Settings before = app.settings;
    f.userSetText(f.txtTitlePattern, "Pan");
    f.userClick(f.chkEndWithNewsreader);
    f.userClick(f.cmdCancel);
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(app.settings == before);
    app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
    // The reopened box is filled from the settings, so the "Pan" typed before Cancel is gone. This
    // also gives the close button below an unedited window to start from.
    EXPECT_EQ(f.txtTitlePattern.text(), "");
    f.userClick(f.optLineEndsCRLF);
    f.userClose();
    EXPECT_TRUE(app.settings == before);
}

TEST_F(PreferencesTest, ShowsThePatternInUseWhereItComesFromAndWhetherItsWindowIsOpen) {
    // With the pattern box empty, the pattern comes from the chosen newsreader: the program name
    // `pan` leads to the title "Pan", and the label names that source.
    App& app = open({"SigNewsreader=pan", "SigNewsreaderPath=/usr/bin/"});
    ui::PreferencesWindow& f = app.preferencesWindow;
    EXPECT_EQ(f.lblPatternInUse.text(), "In use: \"Pan\" (known newsreader)");
    EXPECT_EQ(f.lblWindowOpen.text(), "No window with this title is open now.");
    // Two windows tell the two patterns apart. "pan: *" fits "Pan: Preferences" but not "Pan",
    // which shows that case is ignored and that the star covers the rest. Once the box is emptied
    // the pattern is "Pan" again, which fits the first window.
    t.fakes.windows.titles = {{3, "Pan"}, {4, "Pan: Preferences"}};
    f.userSetText(f.txtTitlePattern, "pan: *");
    EXPECT_EQ(f.lblPatternInUse.text(), "In use: \"pan: *\" (your setting)");
    EXPECT_EQ(f.lblWindowOpen.text(), "A window with this title is open now.");
    f.userSetText(f.txtTitlePattern, "");
    EXPECT_EQ(f.lblWindowOpen.text(), "A window with this title is open now.");
}

TEST_F(PreferencesTest, PickWindowProposesTheClickedTitleOrSaysWhyNot) {
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    // The fake returns this outcome at the next click, so it has to be set beforehand. A picked
    // title goes into the box and counts as the user's own setting at once, before OK.
    t.fakes.windows.picked = {Outcome::Picked, "alt.test - Pan"};
    f.userClick(f.cmdPickWindow);
    EXPECT_EQ(f.txtTitlePattern.text(), "alt.test - Pan");
    EXPECT_EQ(f.lblPatternInUse.text(), "In use: \"alt.test - Pan\" (your setting)");

    // A cancelled pick carries an empty title. The box must keep the title from the earlier pick
    // instead of being overwritten with that empty text.
    t.fakes.windows.picked = {Outcome::Cancelled, ""};
    f.userClick(f.cmdPickWindow);
    EXPECT_EQ(f.txtTitlePattern.text(), "alt.test - Pan");
    EXPECT_EQ(f.lblHelp.text(), "No window was picked.");

    t.fakes.windows.picked = {};
    f.userClick(f.cmdPickWindow);
    // An assertion that ends the test, because `back()` on an empty list is undefined behaviour.
    ASSERT_FALSE(t.fakes.messages.shown.empty());
    EXPECT_NE(t.fakes.messages.shown.back().text.find("needs an X11 display"), std::string::npos);
}

TEST_F(PreferencesTest, ReturnUsesTheSettingsAndEscapeDropsThemWhereverTheFocusIs) {
    enum Result { Used, Dropped, Picked };
    struct Case {
        // A pointer to member names the control without needing a window, so one table can serve
        // the new window that each case opens.
        ui::Control ui::PreferencesWindow::*focus;
        ui::Key key;
        Result result;
    };
    using W = ui::PreferencesWindow;
    // Return means OK unless the focus is on another button, which it then presses itself: on
    // Cancel it drops the edit, and on Pick Window it picks and leaves the window open. Escape
    // drops the edit from any of the controls tried here.
    const Case cases[] = {
        {&W::txtTitlePattern, ui::Key::Enter, Used},
        {&W::txtTitlePattern, ui::Key::Escape, Dropped},
        {&W::chkDrawWithoutRepeats, ui::Key::Enter, Used},
        {&W::optLineEndsCRLF, ui::Key::Escape, Dropped},
        {&W::cmdOK, ui::Key::Enter, Used},
        {&W::cmdOK, ui::Key::Escape, Dropped},
        {&W::cmdCancel, ui::Key::Enter, Dropped},
        {&W::cmdPickWindow, ui::Key::Enter, Picked},
    };
    for (const Case& c : cases) {
        // A new application for each case, because a case that ends in `Used` changes the settings
        // and would make the empty title expected by later cases wrong.
        TestApp run;
        run.writeConfig();
        App& app = run.start();
        app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
        W& f = app.preferencesWindow;
        run.fakes.windows.picked = {Outcome::Picked, "Pan"};
        // The edit whose fate is checked. It differs from both the stored title, which is empty,
        // and the title the fake would pick, so the three results cannot be confused.
        f.userSetText(f.txtTitlePattern, "tin");
        f.userFocus(f.*(c.focus));
        f.userKey({c.key});
        const std::string what =
            (f.*(c.focus)).name() + (c.key == ui::Key::Enter ? " Return" : " Escape");
        // With "tin" typed, `Used` closes the window and stores "tin"; `Dropped` closes it and
        // stores nothing, though the hidden box still holds "tin"; `Picked` keeps it open with
        // "Pan" in the box and the setting still empty.
        EXPECT_EQ(f.visible(), c.result == Picked) << what;
        EXPECT_EQ(app.settings.NewsreaderWindowTitle, c.result == Used ? "tin" : "") << what;
        EXPECT_EQ(f.txtTitlePattern.text(), c.result == Picked ? "Pan" : "tin") << what;
    }
}

TEST_F(PreferencesTest, TheHelpLineFollowsTheKeyboardFocusAsItFollowsThePointer) {
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    // It opens on the box that has the focus.
    ASSERT_EQ(f.focused(), &f.txtTitlePattern);
    f.userMouseMove(f.txtTitlePattern);
    const std::string patternHelp = f.lblHelp.text();
    // Moves the help line on to another control's text first. Without this step the next check
    // would pass even if asking for the window again left the line untouched.
    f.userMouseMove(f.cmdCancel);
    app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
    EXPECT_EQ(f.lblHelp.text(), patternHelp);

    int focusable = 0;
    for (ui::Control* control : f.controls()) {
        if (!control->isFocusable()) {
            continue;
        }
        ++focusable;
        f.userMouseMove(*control);
        const std::string help = f.lblHelp.text();
        f.lblHelp.setText("");
        // The focus has to leave the control before it can arrive there again. The title box is
        // the usual place to send it, and OK stands in when the title box is the control under
        // test.
        f.userFocus(control == &f.txtTitlePattern ? f.cmdOK : f.txtTitlePattern);
        f.userFocus(*control);
        EXPECT_EQ(f.lblHelp.text(), help) << control->name();
    }
    // The count shows that the loop really compared something. A new control that takes the focus
    // has to be added to this number.
    EXPECT_EQ(focusable, 9);
}

TEST_F(PreferencesTest, PickWindowsOutcomeStaysOnTheHelpLineAsTheFocusGoesBackToTheBox) {
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    // Each outcome has its own line of help. The focus returns to the title box after the pick,
    // and the box's ordinary help, which arriving there would otherwise show, must not replace
    // that line.
    const struct {
        platform::PickedWindow picked;
        const char* help;
    } cases[] = {
        {{Outcome::Picked, "alt.test - Pan"},
         "Replace the parts of the title that change, such as a folder or a subject, with *."},
        {{Outcome::Cancelled, ""}, "No window was picked."},
        {{Outcome::Busy, ""}, "Another program holds the pointer; try again."},
    };
    for (const auto& c : cases) {
        // The button takes the focus as it is clicked.
        f.userFocus(f.cmdPickWindow);
        t.fakes.windows.picked = c.picked;
        f.userClick(f.cmdPickWindow);
        EXPECT_EQ(f.focused(), &f.txtTitlePattern) << c.help;
        EXPECT_EQ(f.lblHelp.text(), c.help);
    }
}

TEST_F(PreferencesTest, OpensInTheMiddleOfTheMainWindowAndWholeOnTheScreen) {
    // The screen is 1024 x 768 pixels: 15360 x 11520 twips; the window 6975 x 5055.
    const struct {
        ui::Rect main;
        int left;
        int top;
    } cases[] = {
        {{3000, 2000, 9150, 4710}, 4087, 1827},
        {{0, 0, 9150, 4710}, 1087, 0},
        {{9000, 8000, 9150, 4710}, 15360 - 6975, 11520 - 5055},
    };
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    for (const auto& c : cases) {
        // Closes the window first, since it is placed only as it opens. Asking for it while it is
        // open leaves it alone, as the last check shows.
        f.userClick(f.cmdCancel);
        app.mainWindow.setPlace(c.main);
        app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
        EXPECT_EQ(f.place().left, c.left) << c.main.left << "," << c.main.top;
        EXPECT_EQ(f.place().top, c.top) << c.main.left << "," << c.main.top;
    }
    // Asked for again while it is open, it stays where the user put it.
    f.setPlace({100, 200, f.place().width, f.place().height});
    app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
    EXPECT_EQ(f.place().left, 100);
}

TEST_F(PreferencesTest, EveryControlHasAHelpLine) {
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    for (ui::Control* control : f.controls()) {
        // Frames carry no help of their own, and the help line does not describe itself.
        if (control->kind() == ui::ControlKind::Frame || control == &f.lblHelp) {
            continue;
        }
        // Cleared before every move, so that text left by the control before cannot pass for this
        // one's.
        f.lblHelp.setText("");
        f.userMouseMove(*control);
        EXPECT_FALSE(f.lblHelp.text().empty()) << control->name();
    }
}

}  // namespace
}  // namespace qbx
