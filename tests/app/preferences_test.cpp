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

class PreferencesTest : public ::testing::Test {
protected:
    App& open(const std::vector<std::string>& config = {}) {
        t.writeConfig(config);
        App& app = t.start();
        app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
        return app;
    }
    // The configuration's lines after Save Configuration.
    std::vector<std::string> saved(App& app) {
        app.mainWindow.userMenu(app.mainWindow.mnuSave);
        return SplitLines(t.readFile("quillbox.INI"));
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    TestApp t;
};

TEST_F(PreferencesTest, OpensOnTheSettingsInUse) {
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
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    f.userSetText(f.txtTitlePattern, "Agent -*");
    f.userClick(f.chkEndWithNewsreader);
    f.userClick(f.optLineEndsCRLF);
    f.userClick(f.chkDrawWithoutRepeats);
    f.userClick(f.chkDrawOnlyFitting);
    f.userClick(f.cmdOK);
    EXPECT_FALSE(f.visible());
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
    f.userSetText(f.txtTitlePattern, "");
    f.userClick(f.chkEndWithNewsreader);
    f.userClick(f.optLineEndsLF);
    f.userClick(f.cmdOK);
    const std::vector<std::string> after = saved(app);
    EXPECT_TRUE(has(after, "Shutdown_With_Agent=False"));
    for (const std::string& line : after) {
        EXPECT_NE(line.rfind("NewsreaderWindowTitle=", 0), 0u) << line;
        EXPECT_NE(line.rfind("SignatureLineEnds=", 0), 0u) << line;
    }
}

TEST_F(PreferencesTest, CancelAndTheCloseButtonDropTheChanges) {
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    const signatures::Settings before = app.settings;
    f.userSetText(f.txtTitlePattern, "Pan");
    f.userClick(f.chkEndWithNewsreader);
    f.userClick(f.cmdCancel);
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(app.settings == before);
    app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
    EXPECT_EQ(f.txtTitlePattern.text(), "");
    f.userClick(f.optLineEndsCRLF);
    f.userClose();
    EXPECT_TRUE(app.settings == before);
}

TEST_F(PreferencesTest, ShowsThePatternInUseWhereItComesFromAndWhetherItsWindowIsOpen) {
    App& app = open({"SigNewsreader=pan", "SigNewsreaderPath=/usr/bin/"});
    ui::PreferencesWindow& f = app.preferencesWindow;
    EXPECT_EQ(f.lblPatternInUse.text(), "In use: \"Pan\" (known newsreader)");
    EXPECT_EQ(f.lblWindowOpen.text(), "No window with this title is open now.");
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
    t.fakes.windows.picked = {Outcome::Picked, "alt.test - Pan"};
    f.userClick(f.cmdPickWindow);
    EXPECT_EQ(f.txtTitlePattern.text(), "alt.test - Pan");
    EXPECT_EQ(f.lblPatternInUse.text(), "In use: \"alt.test - Pan\" (your setting)");

    t.fakes.windows.picked = {Outcome::Cancelled, ""};
    f.userClick(f.cmdPickWindow);
    EXPECT_EQ(f.txtTitlePattern.text(), "alt.test - Pan");
    EXPECT_EQ(f.lblHelp.text(), "No window was picked.");

    t.fakes.windows.picked = {};
    f.userClick(f.cmdPickWindow);
    ASSERT_FALSE(t.fakes.messages.shown.empty());
    EXPECT_NE(t.fakes.messages.shown.back().text.find("needs an X11 display"), std::string::npos);
}

TEST_F(PreferencesTest, EveryControlHasAHelpLine) {
    App& app = open();
    ui::PreferencesWindow& f = app.preferencesWindow;
    for (ui::Control* control : f.controls()) {
        if (control->kind() == ui::ControlKind::Frame || control == &f.lblHelp) {
            continue;
        }
        f.lblHelp.setText("");
        f.userMouseMove(*control);
        EXPECT_FALSE(f.lblHelp.text().empty()) << control->name();
    }
}

}  // namespace
}  // namespace qbx
