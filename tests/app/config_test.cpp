// Reading, writing and creating the configuration file, as the start-up and the Setup
// tab use it.

#include "app/config.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::TestApp;

// Starts the program on a temporary folder and follows the settings between the configuration
// file, app.settings and the window's controls. The load tests write lines before start(), since
// the start is what reads them, and then compare settings and controls. The save tests go the
// other way, from controls to file, and look lines up by position, so they depend on the order in
// which a save writes them. The failure tests put a folder or unusable contents where the file
// belongs.
std::vector<std::string> linesOf(const std::string& text) {
    return SplitLines(text);
}

// The folder starts out empty, so both files are the start's own work. This default file and a
// saved one each have 22 lines but not the same ones: a save adds Create_Netscape_Sigfile and has
// no UserNote, so positions from 12 on differ.
TEST(ConfigFirstRun, WritesTheTwentyTwoDefaultLinesAndAOneRecordDatabase) {
    TestApp t;
    App& app = t.start();
    const std::string folder = t.folder();
    EXPECT_EQ(t.readFile("quillbox.INI"),
              JoinLines({
                  "SigNewsreader=",
                  "SigNewsreaderPath=",
                  "SigTargetFile=sigfile.txt",
                  "SigTargetFilePath=" + folder + "/",
                  "SigDBaseFile=" + folder + "/qbx.dat",
                  "RandomizerDelay=30",
                  "StartRandomizer=False",
                  "MinimizeProgram=False",
                  "Headers_Enabled=False",
                  "Footers_Enabled=False",
                  "Launch_Agent=False",
                  "Shutdown_With_Agent=False",
                  "SetCurrentSwitchTab=False",
                  "SetCurrentMinimize=False",
                  "FontFixed_Name=courier new",
                  "FontFixed_Size=8",
                  "FontVariable_Name=arial",
                  "FontVariable_Size=8",
                  "FontStyle=Fixed",
                  "ProgramVersion=.99b4r1",
                  "CreatefileDate=09-30-1996",
                  "UserNote= THIS IS THE BARE MINIMAL SETUP FILE. PLEASE UPDATE AND SAVE YOUR "
                  "SETTINGS!",
              }));

    const std::string database = t.readFile("qbx.dat");
    // The size of exactly one record shows that the file has nothing before or after the welcome
    // record.
    ASSERT_EQ(database.size(), static_cast<size_t>(formats::kRecordSize));
    // The explicit length is needed because the expected bytes include zeros, at which a plain C
    // string would end.
    EXPECT_EQ(database.substr(0, 4), std::string("\xFF\xFF\x00\x00", 4));
    const formats::SigRecord welcome = t.records().at(0);
    EXPECT_EQ(welcome.Title, "Welcome to QBX!");
    EXPECT_EQ(welcome.Text,
              "Welcome to Quillbox!\r\n\r\nYou can specify your settings on the Setup tab,\r\n"
              "and also import and export Forte Agent style\r\nsignature databases.\r\n\r\n"
              "Thank you for trying QBX version.99b4r1\r\n");

    EXPECT_EQ(app.mainWindow.lstCurrentSig.items(), std::vector<std::string>{"Welcome to QBX!"});
    // The welcome form's first-run page explains the rest (setup_tab_test.cpp).
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " Quillbox writes your signature into " + folder + "/sigfile.txt.");
    EXPECT_TRUE(app.welcome.visible());
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    // The status line names the signature file, but with switching off the start does not write
    // it.
    EXPECT_FALSE(t.exists("sigfile.txt"));
}

TEST(ConfigFirstRun, KeepsEveryRecordOfADatabaseAlreadyThere) {
    TestApp t;
    t.writeDatabase({testing::Record("Mine", "one\r\n"), testing::Record("Yours", "two\r\n")});
    // Taken before the start and compared as raw bytes, so a rewrite that kept the records but
    // altered the file would also fail. The configuration is missing here, which makes this a
    // first run with a database already in place.
    const std::string before = t.readFile("qbx.dat");
    App& app = t.start();
    EXPECT_EQ(t.readFile("qbx.dat"), before);
    EXPECT_EQ(app.table.count, 2);
}

TEST(ConfigSave, RewritesTheFileInTheCurrentFormatAndSaysSo) {
    TestApp t;
    App& app = t.start();
    app.welcome.userClick(app.welcome.cmdOK);  // the first run's welcome form
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::SetupTab);
    app.mainWindow.userClick(app.mainWindow.cmdSaveConfig);

    const std::vector<std::string> lines = linesOf(t.readFile("quillbox.INI"));
    ASSERT_EQ(lines.size(), 22u);
    // A save writes a space before the number, unlike the first-run file. Loading accepts both
    // forms, so a saved delay survives the next start.
    EXPECT_EQ(lines[5], "RandomizerDelay= 30");
    EXPECT_EQ(lines[11], "Shutdown_With_Agent=False");
    // This line stands where the first-run file has SetCurrentSwitchTab, which moves down to
    // position 13.
    EXPECT_EQ(lines[12], "Create_Netscape_Sigfile=False");
    EXPECT_EQ(lines[20], "ProgramVersion=.99b4r1");
    EXPECT_EQ(lines[21], "ConfigfileDate=09-30-1996");
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " Configuration saved.");
    EXPECT_EQ(app.mainWindow.cmdSaveConfig.text(), "Configuration Saved");
    EXPECT_TRUE(app.mainWindow.cmdSaveConfig.enabled());

    // Coming back to the Setup tab puts the caption back; the menu leaves it alone.
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::MainTab);
    // The caption is reset by entering the tab, so the test must leave it and come back.
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::SetupTab);
    EXPECT_EQ(app.mainWindow.cmdSaveConfig.text(), "Save Configuration");
    app.mainWindow.userMenu(app.mainWindow.mnuSave);
    EXPECT_EQ(app.mainWindow.cmdSaveConfig.text(), "Save Configuration");
}

TEST(ConfigSave, WritesTheSettingsAsTheWindowHoldsThem) {
    TestApp t;
    // Headers_Enabled, SetCurrentSwitchTab and the delay are not touched again before the save;
    // they show that loaded values pass through the window and back into the file unchanged.
    t.writeConfig({"FontFixed_Name=lucida", "Headers_Enabled=True", "SetCurrentSwitchTab=True",
                   "RandomizerDelay=75"});
    App& app = t.start();
    EXPECT_EQ(app.settings.FixedFontName, "lucida");  // used for this run
    // These calls set properties directly, so the rule that blocks user actions on hidden controls
    // does not apply and no tab has to be selected.
    app.mainWindow.chkMinimize.setTicked(true);
    app.mainWindow.txtFPitchVariable.setText("12");
    app.mainWindow.optFPitchVariable.setValue(1);
    // Called directly instead of through the button, which gives the test the result of the save
    // as well as the file.
    ASSERT_TRUE(SaveConfiguration(app));
    const std::vector<std::string> lines = linesOf(t.readFile("quillbox.INI"));
    EXPECT_EQ(lines[5], "RandomizerDelay= 75");
    EXPECT_EQ(lines[7], "MinimizeProgram=True");
    EXPECT_EQ(lines[8], "Headers_Enabled=True");
    EXPECT_EQ(lines[13], "SetCurrentSwitchTab=True");
    EXPECT_EQ(lines[15], "FontFixed_Name=courier new");  // the default, not the hand-edited name
    EXPECT_EQ(lines[18], "FontVariable_Size=12");
    EXPECT_EQ(lines[19], "FontStyle=Variable");
}

TEST(ConfigLoad, ReadsTheDelayAsTheScrollBarCanHoldIt) {
    // The delay ends up between 1 and 300. A fraction is rounded, a half going to the even
    // neighbour: 12.5 gives 12 and 13.5 gives 14. Above the range the value is cut, so 301 gives
    // 300. Zero, a negative number, an empty value or a word falls back to 30 instead of the
    // nearest limit. Text after a leading number is ignored, so 20x gives 20.
    const struct {
        const char* line;
        int delay;
    } cases[] = {
        {"RandomizerDelay=45", 45},   {"RandomizerDelay= 45", 45}, {"RandomizerDelay=12.5", 12},
        {"RandomizerDelay=13.5", 14}, {"RandomizerDelay=1", 1},    {"RandomizerDelay=300", 300},
        {"RandomizerDelay=301", 300}, {"RandomizerDelay=0", 30},   {"RandomizerDelay=abc", 30},
        {"RandomizerDelay=-5", 30},   {"RandomizerDelay=", 30},    {"RandomizerDelay=20x", 20},
    };
    for (const auto& c : cases) {
        TestApp t;
        t.writeConfig({c.line});
        App& app = t.start();
        EXPECT_EQ(app.settings.RandomizerDelay, c.delay) << c.line;
        // Settings and scroll bar are compared with the same number, since a delay held in one and
        // not the other would change at the next save.
        EXPECT_EQ(app.mainWindow.HScrollFreq.value(), c.delay) << c.line;
    }
}

TEST(ConfigLoad, AFileWithoutADelayLineSwitchesEveryThirtySeconds) {
    TestApp t;
    // The database line has to be there: a file that names no database is answered with the
    // default settings as a whole, and the missing delay would not be what is tested.
    t.writeFile("quillbox.INI", "SigDBaseFile=" + t.path("qbx.dat") + "\r\n");
    App& app = t.start();
    EXPECT_EQ(app.settings.RandomizerDelay, 30);
    EXPECT_EQ(app.mainWindow.lblFrequency.text(), "Randomize every  30 seconds.");
}

TEST(ConfigLoad, OnlyTheExactWordTrueIsOn) {
    // The value is compared as it stands, with case and spaces. Unlike the delay, a space after
    // the equals sign is not skipped, so "= True" is off. A space before the equals sign makes the
    // key a different one, and the line has no effect.
    const struct {
        const char* line;
        bool on;
    } cases[] = {
        {"MinimizeProgram=True", true},   {"MinimizeProgram=true", false},
        {"MinimizeProgram=TRUE", false},  {"MinimizeProgram=", false},
        {"MinimizeProgram= True", false}, {"MinimizeProgram =True", false},
    };
    for (const auto& c : cases) {
        TestApp t;
        t.writeConfig({c.line});
        App& app = t.start();
        EXPECT_EQ(app.mainWindow.chkMinimize.ticked(), c.on) << c.line;
        // The setting acts during the start itself: when it is on, the window is already minimised
        // once start() returns.
        EXPECT_EQ(app.mainWindow.state() == ui::WindowState::Minimized, c.on) << c.line;
    }
}

TEST(ConfigLoad, SwitchingStartsOnlyForTheExactWordTrue) {
    for (const char* value : {"true", "False", "yes"}) {
        TestApp t;
        t.writeConfig({std::string("StartRandomizer=") + value});
        App& app = t.start();
        EXPECT_FALSE(app.settings.RandomizerEnabled) << value;
    }
}

TEST(ConfigLoad, AnyFontStyleButFixedSelectsVariablePitch) {
    // Fixed is the one value compared; everything else, even the empty value and "fixed" in small
    // letters, falls to variable pitch.
    const struct {
        const char* value;
        bool variable;
    } cases[] = {
        {"Fixed", false}, {"", true}, {"fixed", true}, {"Bogus", true}, {"Variable", true}};
    for (const auto& c : cases) {
        TestApp t;
        t.writeConfig({std::string("FontStyle=") + c.value});
        App& app = t.start();
        EXPECT_EQ(app.mainWindow.optFPitchVariable.value() == 1, c.variable) << c.value;
        // The setting holds the outcome and not the text read: "Bogus" becomes "Variable", so an
        // unknown word is not carried on into a later save.
        EXPECT_EQ(app.settings.FontStyle, c.variable ? "Variable" : "Fixed") << c.value;
    }
}

TEST(ConfigLoad, KeysAreMatchedOnTheirWholeLengthAndALaterLineWins) {
    TestApp t;
    // A folder that is there, so that the start-up's check keeps the file in the box.
    const std::string sigs = t.path("sigs") + "/";
    ASSERT_TRUE(testing::MakeFolders(sigs));
    t.writeConfig({"SigNewsreaderPath=/opt/news/", "SigTargetFilePath=" + sigs,
                   "SigTargetFile=first.txt", "SigTargetFile=second.txt", "RandomizerDelay=10",
                   "RandomizerDelay=20", "SetCurrentSwitchTab=True", "SetCurrentMinimize=True"});
    App& app = t.start();
    // SigNewsreader is the beginning of SigNewsreaderPath. If keys were matched by their
    // beginning, the path line would fill this setting too.
    EXPECT_EQ(app.settings.SigNewsreader, "");
    EXPECT_EQ(app.settings.SigNewsreaderPath, "/opt/news/");
    EXPECT_EQ(app.settings.SigTargetFilepath, sigs);
    EXPECT_EQ(app.settings.SigTargetFile, "second.txt");
    // The file gives 10 and then 20; each line overwrites what an earlier one set.
    EXPECT_EQ(app.settings.RandomizerDelay, 20);
    // The two Set-As-Current boxes exclude each other: the later line's box stays ticked.
    EXPECT_FALSE(app.mainWindow.chkSetCurrentSwitchTab.ticked());
    EXPECT_TRUE(app.mainWindow.chkSetCurrentMinimize.ticked());
    EXPECT_EQ(app.mainWindow.txtSigFile.text(), sigs + "second.txt");
}

TEST(ConfigLoad, ANewsreaderEnablesItsLaunchButton) {
    TestApp t;
    t.writeConfig({"SigNewsreader=agent", "SigNewsreaderPath=/opt/agent/"});
    App& app = t.start();
    EXPECT_TRUE(app.mainWindow.cmdLaunchNewsreader.enabled());
    // The box shows folder and program name joined, "/opt/agent/" and "agent", although the file
    // stores them on two lines.
    EXPECT_EQ(app.mainWindow.txtNewsreader.text(), "/opt/agent/agent");
}

TEST(ConfigLoad, AnOrdinaryStartSaysThePreviousConfigurationWasLoaded) {
    TestApp t;
    // Both files are put in place so that the start has nothing to create or report; a first run
    // or a missing database would leave another text on the status line.
    t.writeConfig();
    t.writeDatabase({testing::Record("One", "1\r\n")});
    App& app = t.start();
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " Previous configuration loaded.");
}

TEST(ConfigLoad, ConvertsAnOldFormatFileAndAsksForTheWelcomeForm) {
    TestApp t;
    // The TargetSignature line marks the old format. Its value is not carried over: the target
    // becomes default.txt in the data folder, not SIG.TXT.
    t.writeConfig({"TargetSignature=C:\\AGENT\\SIG.TXT"});
    App& app = t.start();
    const std::string folder = t.folder();
    EXPECT_EQ(app.settings.SigDBaseFile, folder + "/sig.dat");
    EXPECT_EQ(app.settings.SigTargetFile, "default.txt");
    EXPECT_EQ(app.settings.SigTargetFilepath, folder + "/");
    // The conversion is written to disk during the start, without a save by the user, and the old
    // key is gone from the result.
    const std::string text = t.readFile("quillbox.INI");
    EXPECT_EQ(linesOf(text).size(), 22u);
    EXPECT_EQ(text.find("TargetSignature="), std::string::npos);
    EXPECT_NE(text.find("SigDBaseFile=" + folder + "/sig.dat\r\n"), std::string::npos);
    EXPECT_NE(text.find("SigTargetFile=default.txt\r\n"), std::string::npos);
    EXPECT_TRUE(app.welcome.visible());
    // The missing sig.dat is said on the status line by the read that follows.
    EXPECT_NE(app.mainWindow.lblMessage.text().find("could not be read"), std::string::npos);
}

TEST(ConfigFailures, AConfigurationThatCannotBeCreatedStillGivesTheDefaultSettings) {
    TestApp t;
    // A folder where the file should be: neither readable nor replaceable as a file.
    ASSERT_TRUE(testing::MakeFolders(t.path("quillbox.INI")));
    App& app = t.start();
    EXPECT_EQ(app.settings.SigTargetFile, "sigfile.txt");
    EXPECT_EQ(app.settings.RandomizerDelay, 30);
    // No database was written by the test, so the single record comes from the start, which goes
    // on although the configuration could not be created.
    EXPECT_EQ(app.table.count, 1);
}

TEST(ConfigFailures, AConfigurationThatNamesNoDatabaseSaysSoAndGivesTheDefaultSettings) {
    // Three ways to name no database: an empty file, 300 zero bytes, and a file that has the
    // SigDBaseFile key with nothing after it. The last shows that the key alone is not enough.
    const std::string configurations[] = {"", std::string(300, '\0'),
                                          "\xFF\xFE[Settings\r\nSigDBaseFile=\r\n"};
    for (const std::string& bytes : configurations) {
        // The contents may not be printable, so a failing case is identified by its length: 0, 300
        // or 28.
        SCOPED_TRACE(bytes.size());
        TestApp t;
        t.writeFile("quillbox.INI", bytes);
        // Placed under the default name qbx.dat, where the default settings look; the count of 1
        // below shows that it was found and read.
        t.writeDatabase({testing::Record("One", "1\r\n")});
        App& app = t.start();
        EXPECT_EQ(app.mainWindow.lblMessage.text(),
                  " The configuration file " + t.path("quillbox.INI") +
                      " gives no signature database file. Default settings are used.");
        EXPECT_EQ(app.settings.SigDBaseFile, t.path("qbx.dat"));
        EXPECT_EQ(app.table.count, 1);
        // The file stays as it was until the user saves the settings.
        EXPECT_EQ(t.readFile("quillbox.INI"), bytes);
    }
}

TEST(ConfigFailures, ASaveThatFailsSaysSoAndKeepsTheButtonsCaption) {
    TestApp t;
    App& app = t.start();
    app.welcome.userClick(app.welcome.cmdOK);  // the first run's welcome form
    // Done after the start, so that the start works normally and the save alone meets the folder
    // in the file's place.
    ASSERT_TRUE(testing::RemoveAll(t.path("quillbox.INI")));
    ASSERT_TRUE(testing::MakeFolders(t.path("quillbox.INI")));
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::SetupTab);
    app.mainWindow.userClick(app.mainWindow.cmdSaveConfig);
    // The caption changes to "Configuration Saved" on success alone, and the button stays enabled
    // so that the user can try again.
    EXPECT_EQ(app.mainWindow.cmdSaveConfig.text(), "Save Configuration");
    EXPECT_TRUE(app.mainWindow.cmdSaveConfig.enabled());
    EXPECT_EQ(
        app.mainWindow.lblMessage.text().rfind(" The configuration could not be saved to ", 0), 0u)
        << app.mainWindow.lblMessage.text();
}

}  // namespace
}  // namespace qbx
