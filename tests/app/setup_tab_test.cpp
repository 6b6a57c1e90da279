// The Setup tab's set-up: the check of the target file and the controls that follow it,
// the target file and newsreader choosers, and the welcome form after a conversion.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/setup_check.h"
#include "app/status_line.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// The controls that work only with a complete set-up, in the order they are set.
const std::vector<std::string> kSetupControls = {
    "mnuSave",
    "cmdRandomizeNow",
    "cmdSaveConfig",
    "cmdStopRandomizer",
    "cmdStopRandomizer1",
    "cmdStopRandomizer2",
    "frmRandomizer",
    "optDisabled",
    "optEnabled",
    "frmPreferences",
    "chkMinimize",
    "frmFrequency",
    "lblFrequency",
    "HScrollFreq",
    "frmSigBlock",
    "cmdSigBlock",
    "frmCurrentSig",
    "lblCurrentSig",
    "lstCurrentSig",
    "cmdCreateNewSig",
    "frm1_CurrentSig",
    "chkUseHeaders",
    "chkUseFooters",
    "txtSignature",
    "lblMessage1",
    "lblMiddleMessage",
    "chkLaunchAgent",
    "chkShutdownWithAgent",
    "cmdStartAgent",
    "chkNetscapeSigfile",
    "frmAgent",
    "frmFontOptions",
    "optFPitchFixed",
    "optFPitchVariable",
    "txtFPitchFixed",
    "txtFPitchVariable",
};

bool isEnabled(App& app, const std::string& name) {
    // The save entry is a menu item and not a control, so it is looked up directly instead of
    // through `findControl`.
    if (name == "mnuSave") {
        return app.mainWindow.mnuSave.enabled();
    }
    const ui::Control* control = app.mainWindow.findControl(name);
    EXPECT_NE(control, nullptr) << name;
    // An unknown name has already been recorded as a failure above. The null check only lets the
    // test go on, with the control counted as disabled.
    return control && control->enabled();
}

// Every change of a control's or a menu entry's enabled state, in order.
class EnabledLog : public ui::WindowObserver {
public:
    explicit EnabledLog(ui::Window& window) : window_(window) {
        // Takes the menu entries' states before observing begins. A menu notice does not say which
        // property changed, so without this snapshot a change of text could not be told from a
        // change of state.
        for (const ui::MenuItem* menu : window.menus()) {
            for (const ui::MenuItem* entry : menu->entries()) {
                menuEnabled_[entry->name()] = entry->enabled();
            }
        }
        window.setObserver(this);
    }
    // Removes the observer before the log goes away, so the window is not left pointing at a
    // destroyed object. The window must therefore outlive the log, as it does when the log is
    // declared after it in a test.
    ~EnabledLog() override { window_.setObserver(nullptr); }
    // Control notices name the property, so no snapshot is needed here. Entries look like
    // "cmdSigFile on", in the order the changes arrive.
    void controlChanged(ui::Control& control, ui::Property property) override {
        if (property == ui::Property::Enabled) {
            log.push_back(control.name() + (control.enabled() ? " on" : " off"));
        }
    }
    void menuChanged(ui::MenuItem& item) override {
        // Logs a real change only and updates the snapshot, so that two notices with the same
        // state give one entry.
        if (item.enabled() != menuEnabled_[item.name()]) {
            menuEnabled_[item.name()] = item.enabled();
            log.push_back(item.name() + (item.enabled() ? " on" : " off"));
        }
    }
    void windowChanged(ui::WindowProperty property) override {
        if (property == ui::WindowProperty::Activation) {
            // Counts how often the window is brought to the front. The welcome form's tests use
            // this for its timer and for clicks on the main window.
            ++activations;
        }
    }
    void timerChanged(ui::Timer&) override {}
    void eventsPosted() override {}

    std::vector<std::string> log;
    int activations = 0;

private:
    ui::Window& window_;
    std::map<std::string, bool> menuEnabled_;
};

// Starts on two records with the Setup tab in front.
App& startOnSetupTab(TestApp& t, const std::vector<std::string>& config = {}) {
    App& app = t.start({Record("A", "a\r\n"), Record("B", "b\r\n")}, config);
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::SetupTab);
    return app;
}

// The user leaves the target-file box.
void leaveTargetBox(App& app) {
    // The box must have the focus before it can lose it. It is losing the focus that makes the
    // application check the target file.
    app.mainWindow.userFocus(app.mainWindow.txtSigFile);
    app.mainWindow.userFocus(app.mainWindow.cmdSigFile);
}

class SetupTab : public ::testing::Test {
protected:
    App& start(const std::vector<std::string>& config = {}) { return startOnSetupTab(t, config); }
    void browseTo(App& app, const std::string& path, const std::string& fileName) {
        // The answer is queued before the click because the fake dialog takes it while the click
        // is being handled. With nothing queued, the dialog counts as cancelled.
        t.fakes.fileDialogs.answers.push_back({path, fileName});
        app.mainWindow.userClick(app.mainWindow.cmdSigFile);
    }
    void changeTo(App& app, const std::string& path, const std::string& fileName) {
        // Works as `browseTo` does, but through the newsreader button, which asks with the open
        // dialog instead of the save dialog.
        t.fakes.fileDialogs.answers.push_back({path, fileName});
        app.mainWindow.userClick(app.mainWindow.cmdChangeNewsreader);
    }
    TestApp t;
};

TEST(SetupCheck, HasThreeOutcomes) {
    struct Case {
        const char* what;
        std::vector<std::string> config;
        bool targetExists;
        bool complete;
        std::string status;  // "-": the line is left as it was
        bool boxEmptied;
    };
    // The outcomes differ in what is said as well as in what is enabled: an existing file
    // completes the set-up, a missing folder is named on the message line, and an empty file name
    // disables the controls without a word.
    const Case cases[] = {
        {"the file exists",
         {"SigTargetFile=mine.txt"},
         true,
         true,
         " Pick your settings, don't forget to save!",
         false},
        {"its folder is missing",
         {"SigTargetFilePath=/nonexistent/quillbox/"},
         false,
         false,
         " The folder /nonexistent/quillbox/ does not exist. Click Browse to choose another file.",
         false},
        {"no target file is set", {"SigTargetFile="}, false, false, "-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp t;
        // A newsreader is chosen, so that its controls follow the check alone.
        std::vector<std::string> config = {"SigNewsreaderPath=/usr/bin/", "SigNewsreader=slrn"};
        config.insert(config.end(), c.config.begin(), c.config.end());
        if (c.targetExists) {
            // Must exist before the start, because the target is checked at start-up as well as
            // when the box is left.
            t.writeFile("mine.txt", "-- \r\nold\r\n");
        }
        App& app = startOnSetupTab(t, config);
        // A marker on the message line. The case with "-" passes only if the check leaves this
        // text alone, and the other cases must replace it.
        ShowStatus(app, "before");
        const std::string box = app.mainWindow.txtSigFile.text();
        leaveTargetBox(app);

        EXPECT_EQ(app.state.setupComplete, c.complete);
        // The whole list moves together: every name in it is enabled for a complete set-up and
        // disabled for an incomplete one.
        for (const std::string& name : kSetupControls) {
            EXPECT_EQ(isEnabled(app, name), c.complete) << name;
        }
        // The choices of the set-up stay open either way, and so does the way out.
        for (const ui::Control* open : {&app.mainWindow.cmdSigFile, &app.mainWindow.txtSigFile,
                                        &app.mainWindow.cmdExit, &app.mainWindow.cmdMinimize}) {
            EXPECT_TRUE(open->enabled()) << open->name();
        }
        EXPECT_TRUE(app.mainWindow.mnuExit.enabled());
        EXPECT_EQ(app.mainWindow.lblMessage.text(), c.status == "-" ? "before" : c.status);
        EXPECT_EQ(app.mainWindow.txtSigFile.text(), c.boxEmptied ? "" : box);
        // The check never starts switching.
        EXPECT_FALSE(app.settings.RandomizerEnabled);
    }
}

TEST_F(SetupTab, AnIncompleteSetUpStopsSwitchingAndDisablesTheControlsInOrder) {
    const std::string folder = t.path("goes");
    ASSERT_TRUE(testing::MakeFolders(folder));
    App& app = start({"SigNewsreaderPath=/usr/bin/", "SigNewsreader=slrn",
                      "SigTargetFilePath=" + folder + "/", "StartRandomizer=True"});
    // The folder was there at start-up, so the set-up passed and switching began. Without that
    // there would be nothing for the check below to stop.
    ASSERT_TRUE(app.settings.RandomizerEnabled);
    // The folder goes while switching runs.
    ASSERT_TRUE(testing::RemoveAll(folder));
    // Created only now, so the log holds the changes made by this one check and none from the
    // start.
    EnabledLog log(app.mainWindow);
    CheckTargetFile(app);

    // Stopping opens the choices first, then the table is set from its top.
    std::vector<std::string> expected = {"cmdSigBlock on", "cmdSigFile on", "txtSigFile on"};
    for (const std::string& name : kSetupControls) {
        expected.push_back(name + " off");
    }
    EXPECT_EQ(log.log, expected);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    EXPECT_FALSE(app.mainWindow.switchingTimer.enabled());
}

TEST_F(SetupTab, ACompletedSetUpEnablesTheControlsInOrderThenFollowsTheNewsreader) {
    App& app = start({"SigTargetFilePath=" + t.folder() + "/missing/"});
    EnabledLog log(app.mainWindow);
    leaveTargetBox(app);
    ASSERT_FALSE(app.state.setupComplete);
    // Drops whatever the failed check logged, so that only the changes made by the new choice are
    // compared.
    log.log.clear();
    // The file does not exist yet but its folder does, which is enough for a complete set-up.
    browseTo(app, t.path("new.txt"), "new.txt");
    ASSERT_TRUE(app.state.setupComplete);

    // The whole table from its top, and only then the newsreader's rule: with none chosen,
    // "Launch Newsreader" goes off again.
    std::vector<std::string> expected;
    for (const std::string& name : kSetupControls) {
        expected.push_back(name + " on");
    }
    // Turned on with the rest of the table and off again by the later rule, so this control has
    // two entries. Applying the rule first would leave it enabled with no newsreader to launch.
    expected.push_back("chkLaunchAgent off");
    EXPECT_EQ(log.log, expected);
}

TEST_F(SetupTab, AFreshSetUpIsNotLockedAndItsFirstUpdateWritesTheFile) {
    App& app = start();
    ASSERT_FALSE(t.exists("sigfile.txt"));
    leaveTargetBox(app);
    // A missing target file is no fault as long as its folder can take one. Otherwise a new user
    // could never reach the button that creates it.
    EXPECT_TRUE(app.state.setupComplete);
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " Pick your settings, don't forget to save!");
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::MainTab);
    app.mainWindow.userClick(app.mainWindow.cmdUpdateNow);
    EXPECT_EQ(t.readFile("sigfile.txt"), "a\n");
}

TEST_F(SetupTab, AFolderThatCannotBeWrittenIsAnIncompleteSetUp) {
    ASSERT_TRUE(testing::MakeFolders(t.path("locked")));
    App& app = start({"SigTargetFilePath=" + t.path("locked") + "/"});
    // A read-only folder stops root as well as everyone else.
    const testing::ChildOutcome outcome =
        testing::RunInChild([this] { return testing::MountReadOnly(t.path("locked")); },
                            [&app] {
                                leaveTargetBox(app);
                                EXPECT_FALSE(app.state.setupComplete);
                                EXPECT_FALSE(app.mainWindow.cmdUpdateNow.enabled());
                            });
    // Failing to make the mount says nothing about the application, so the test is skipped. A
    // failed expectation in the child shows up here only through the outcome, which must therefore
    // be compared afterwards.
    if (outcome == testing::ChildOutcome::NotSetUp) {
        GTEST_SKIP() << "no read-only mount can be made here";
    }
    EXPECT_EQ(outcome, testing::ChildOutcome::Passed) << "see the child's failures above";
}

TEST_F(SetupTab, TypingIntoTheTargetBoxChangesNoSetting) {
    App& app = start();
    const signatures::Settings before = app.settings;
    app.mainWindow.userFocus(app.mainWindow.txtSigFile);
    app.mainWindow.userSetText(app.mainWindow.txtSigFile, "/elsewhere/typed.txt");
    app.mainWindow.userFocus(app.mainWindow.cmdSigFile);
    // Compares the settings as a whole, so a change to any of them through the typed text would
    // show, not just one to the target.
    EXPECT_EQ(app.settings, before);
    EXPECT_EQ(signatures::TargetFilePath(app.settings), t.folder() + "/sigfile.txt");
    // The box shows the file in use again.
    EXPECT_EQ(app.mainWindow.txtSigFile.text(), t.folder() + "/sigfile.txt");
}

TEST_F(SetupTab, BrowseAsksTheSaveDialogAndAppliesTheTxtRuleToNewNames) {
    struct Case {
        std::string path;
        std::string fileName;
        std::string folder;
        std::string file;
    };
    const std::string d = t.folder() + "/";
    t.writeFile(".signature", "-- \r\nJo\r\n");
    // A name that ends in `.txt` or `.TXT` is kept, and any other new name gets `.txt` added, even
    // one in mixed case: `notes.Txt` becomes `notes.Txt.txt`. The file written above keeps its
    // name because it exists. For `/notes` the folder is "/" and not empty.
    const Case cases[] = {
        {d + "notes", "notes", d, "notes.txt"},
        {d + "notes.TXT", "notes.TXT", d, "notes.TXT"},
        {d + "notes.txt", "notes.txt", d, "notes.txt"},
        {d + "notes.Txt", "notes.Txt", d, "notes.Txt.txt"},
        {d + "notes.text", "notes.text", d, "notes.text.txt"},
        // A file that exists is used as chosen: newsreaders read ~/.signature.
        {d + ".signature", ".signature", d, ".signature"},
        {"/notes", "notes", "/", "notes.txt"},
    };
    App& app = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        browseTo(app, c.path, c.fileName);
        // The chosen path is stored as two settings, and the folder keeps its closing slash, so
        // joining the two gives the full path again.
        EXPECT_EQ(app.settings.SigTargetFilepath, c.folder);
        EXPECT_EQ(app.settings.SigTargetFile, c.file);
    }
    // The first request was made before any choice, so it shows the folder and file the
    // application started with.
    const platform::FileDialogRequest& first = t.fakes.fileDialogs.saveRequests.at(0);
    EXPECT_EQ(first.title, "Target Signature File");
    EXPECT_EQ(first.filter, "Text Files | *.txt | All Files | *");
    EXPECT_EQ(first.initialFolder, d);
    EXPECT_EQ(first.initialFileName, "sigfile.txt");
    EXPECT_TRUE(first.confirmOverwrite);
    EXPECT_TRUE(first.hideReadOnly);
    EXPECT_TRUE(first.showHidden);
    // The next dialog opens where the last choice lies.
    EXPECT_EQ(t.fakes.fileDialogs.saveRequests.at(1).initialFileName, "notes.txt");
    EXPECT_TRUE(app.mainWindow.enabled());
    // Nothing is saved until the user saves.
    EXPECT_NE(t.readFile("quillbox.INI").find("SigTargetFile=sigfile.txt\r\n"), std::string::npos);
}

TEST_F(SetupTab, BrowseChecksTheNewChoiceAndTheNextSwitchWritesIt) {
    App& app = start();
    ASSERT_TRUE(testing::MakeFolders(t.path("news")));
    browseTo(app, t.path("news/sig"), "sig");
    // The box shows the name after the rule for new names, not the one typed into the dialog, so
    // the user sees which file will be written.
    EXPECT_EQ(app.mainWindow.txtSigFile.text(), t.path("news/sig.txt"));
    EXPECT_TRUE(app.state.setupComplete);
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " Pick your settings, don't forget to save!");
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::MainTab);
    app.mainWindow.userClick(app.mainWindow.cmdUpdateNow);
    EXPECT_EQ(t.readFile("news/sig.txt"), "a\n");

    app.mainWindow.setCurrentTabNumber(ui::MainWindow::SetupTab);
    // The folder `gone` was never made. The choice is still taken into the settings and the box,
    // and only the check that follows marks the set-up as incomplete.
    browseTo(app, t.path("gone/sig.txt"), "sig.txt");
    EXPECT_FALSE(app.state.setupComplete);
    // The path that failed stays in view, with what is wrong with it.
    EXPECT_EQ(app.mainWindow.txtSigFile.text(), t.path("gone/sig.txt"));
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " The folder " + t.path("gone/") +
                  " does not exist. Click Browse to choose another "
                  "file.");
    EXPECT_FALSE(app.mainWindow.cmdUpdateNow.enabled());

    // A folder in the file's place is no file to write.
    ASSERT_TRUE(testing::MakeFolders(t.path("news/folder.txt")));
    browseTo(app, t.path("news/folder.txt"), "folder.txt");
    EXPECT_FALSE(app.state.setupComplete);
    // Unlike the missing folder above, this choice is cleared from the box and the message is a
    // general one, because something that is not a file already has the name.
    EXPECT_EQ(app.mainWindow.txtSigFile.text(), "");
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " File not found. Click browse to search for file.");
}

TEST_F(SetupTab, CancellingEitherDialogChangesNothing) {
    App& app = start({"SigNewsreaderPath=/usr/bin/", "SigNewsreader=slrn"});
    const signatures::Settings before = app.settings;
    const std::string target = app.mainWindow.txtSigFile.text();
    ShowStatus(app, "before");
    // No answer is queued, so both dialogs in this part are cancelled.
    app.mainWindow.userClick(app.mainWindow.cmdSigFile);
    // Opening a dialog clears the message line even when nothing is chosen, so the "before" marker
    // is gone while the settings stay as they were.
    EXPECT_EQ(app.mainWindow.lblMessage.text(), "");
    app.mainWindow.userClick(app.mainWindow.cmdChangeNewsreader);
    EXPECT_EQ(app.settings, before);
    EXPECT_EQ(app.mainWindow.txtSigFile.text(), target);
    EXPECT_EQ(app.mainWindow.txtNewsreader.text(), "/usr/bin/slrn");
    EXPECT_EQ(app.mainWindow.lblMessage.text(), "");
    EXPECT_TRUE(app.mainWindow.enabled());
    // Shows that the dialogs were really asked for. The unchanged settings alone would also fit a
    // click that did nothing.
    EXPECT_EQ(t.fakes.fileDialogs.saveRequests.size(), 1u);
    EXPECT_EQ(t.fakes.fileDialogs.openRequests.size(), 1u);

    TestApp none;
    App& fresh = none.start();
    fresh.mainWindow.setCurrentTabNumber(ui::MainWindow::SetupTab);
    fresh.mainWindow.userClick(fresh.mainWindow.cmdChangeNewsreader);
    EXPECT_EQ(fresh.mainWindow.txtNewsreader.text(), "None selected.");
    EXPECT_FALSE(fresh.mainWindow.chkLaunchNewsreader.enabled());
}

TEST_F(SetupTab, ChangeChoosesTheNewsreaderAndLaunchNewsreaderFollows) {
    // The configuration asks for a launch, but no newsreader is chosen.
    App& app = start({"Launch_Agent=True"});
    ui::MainWindow& f = app.mainWindow;
    EXPECT_EQ(f.txtNewsreader.text(), "None selected.");
    EXPECT_FALSE(f.chkLaunchNewsreader.enabled());
    EXPECT_FALSE(f.chkLaunchNewsreader.ticked());
    // The file asks for a launch, but the setting itself is turned off at the start and not merely
    // hidden by the disabled box. The user has to tick it again once a newsreader is chosen.
    EXPECT_FALSE(app.settings.LaunchNewsreader);

    changeTo(app, "/opt/news/slrn", "slrn");
    EXPECT_EQ(app.settings.SigNewsreaderPath, "/opt/news/");
    EXPECT_EQ(app.settings.SigNewsreader, "slrn");
    EXPECT_EQ(f.txtNewsreader.text(), "/opt/news/slrn");
    EXPECT_TRUE(f.chkLaunchNewsreader.enabled());
    f.userClick(f.chkLaunchNewsreader);
    EXPECT_TRUE(app.settings.LaunchNewsreader);

    // A program directly in the root folder: the path setting is "/" and the box joins the parts
    // as "/tin", with no doubled slash. Changing to another newsreader leaves the tick in place.
    changeTo(app, "/tin", "tin");
    EXPECT_EQ(app.settings.SigNewsreaderPath, "/");
    EXPECT_EQ(f.txtNewsreader.text(), "/tin");
    EXPECT_TRUE(f.chkLaunchNewsreader.ticked());

    const std::vector<platform::FileDialogRequest>& asked = t.fakes.fileDialogs.openRequests;
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Launch Which Newsreader?");
    // The first pattern comes from the platform layer, because what counts as an executable file
    // differs between systems.
    EXPECT_EQ(asked[0].filter, std::string("Executable Files | ") +
                                   platform::ExecutableFilesPattern +
                                   " | Shortcuts | *.lnk | PIF Files | *.pif | All Files | *");
    EXPECT_EQ(asked[0].initialFolder, "");
    EXPECT_EQ(asked[0].initialFileName, "");
    EXPECT_TRUE(asked[0].hideReadOnly);
    EXPECT_FALSE(asked[0].mustExist);
    // The first dialog had no folder or name to begin with. The second opens on the program chosen
    // in the first.
    EXPECT_EQ(asked[1].initialFolder, "/opt/news/");
    EXPECT_EQ(asked[1].initialFileName, "slrn");
    EXPECT_TRUE(f.enabled());

    // While switching runs, no other newsreader can be chosen.
    f.userClick(f.cmdStartStopOnSetup);
    EXPECT_FALSE(f.cmdChangeNewsreader.enabled());
    EXPECT_FALSE(f.cmdSigFile.enabled());
}

TEST(ChooserHosts, HostWindowsAreLaidOutAsTheyWere) {
    // Built on its own without an application, so these are the values its constructor sets. Sizes
    // are in twips, 15 to a pixel: 4875 x 975 is 325 x 65 pixels.
    const ui::TargetFileChooserHost target;
    EXPECT_EQ(target.caption(), "QBX - Target Signature Common Dialog FileSave Box");
    EXPECT_EQ(target.place().width, 4875);
    EXPECT_EQ(target.place().height, 975);
    EXPECT_FALSE(target.style.showInTaskbar);
    const ui::NewsreaderChooserHost newsreader;
    EXPECT_EQ(newsreader.caption(), "QBX - Newsreader Selection Dialog");
    EXPECT_EQ(newsreader.place().left, 1140);
    EXPECT_EQ(newsreader.place().top, 1515);
    EXPECT_EQ(newsreader.place().width, 3435);
    EXPECT_EQ(newsreader.place().height, 1200);
}

// Which of the welcome form's two pages, each with its note, is shown.
std::string pageShown(const ui::WelcomeWindow& w) {
    // A page counts as shown only when its picture and its note both are. A picture without its
    // note makes both flags false and gives "both or neither", so a half-shown page fails the
    // tests that name one.
    const bool conversion = w.Picture1.isShown() && w.lblConversionNote.isShown();
    const bool firstRun = w.picFirstRun.isShown() && w.lblFirstRun.isShown();
    if (conversion == firstRun) {
        return "both or neither";
    }
    return conversion ? "conversion" : "first run";
}

class WelcomeForm : public ::testing::Test {
protected:
    App& startConverted() {
        // The older `TargetSignature` key is what makes this start a conversion. A plain
        // configuration with the same kind of database shows no welcome form, as a later test
        // checks.
        t.writeConfig({"TargetSignature=C:\\AGENT\\SIG.TXT"});
        t.writeDatabase({Record("A", "a\r\n")});
        return t.start();
    }
    TestApp t;
};

TEST_F(WelcomeForm, AConversionShowsItOverADisabledMainWindowUntilOk) {
    App& app = startConverted();
    ui::WelcomeWindow& w = app.welcome;
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(pageShown(w), "conversion");
    EXPECT_TRUE(app.mainWindow.visible());
    EXPECT_FALSE(app.mainWindow.enabled());
    // Centred on the screen of 1024 x 768 pixels at 15 twips each: (15360 - 6600) / 2 = 4380 and
    // (11520 - 6435) / 2 = 2542, the half being dropped.
    EXPECT_EQ(w.place().left, (1024 * 15 - 6600) / 2);
    EXPECT_EQ(w.place().top, (768 * 15 - 6435) / 2);
    EXPECT_TRUE(w.keepInFrontTimer.enabled());
    EXPECT_EQ(w.keepInFrontTimer.interval(), 500);

    // Clicks on the main window do nothing meanwhile.
    app.mainWindow.userClick(app.mainWindow.cmdExit);
    app.mainWindow.userMenu(app.mainWindow.mnuExit);
    // The main window is disabled, so neither the button nor the menu entry reaches the code that
    // ends the program. The same button works again once the form is closed.
    EXPECT_EQ(t.fakes.process.endRequests, 0);

    EnabledLog log(w);
    // Each tick brings the form to the front once more, which keeps it from being lost behind the
    // main window the user cannot use.
    w.keepInFrontTimer.tick();
    w.keepInFrontTimer.tick();
    EXPECT_EQ(log.activations, 2);

    w.userClick(w.cmdOK);
    EXPECT_FALSE(w.visible());
    EXPECT_FALSE(w.keepInFrontTimer.enabled());
    EXPECT_TRUE(app.mainWindow.enabled());
    // A tick after closing must not bring the form back. The activation count stays at two.
    w.keepInFrontTimer.tick();
    EXPECT_EQ(log.activations, 2);
    app.mainWindow.userClick(app.mainWindow.cmdExit);
    EXPECT_GT(t.fakes.process.endRequests, 0);
}

TEST_F(WelcomeForm, ClosingItByItsTitleBarAlsoGivesTheMainWindowBack) {
    App& app = startConverted();
    // The title bar is a second way out and has to do the same work as OK. If it only hid the
    // form, the main window would stay disabled with nothing left to enable it.
    app.welcome.userClose();
    EXPECT_FALSE(app.welcome.visible());
    EXPECT_FALSE(app.welcome.keepInFrontTimer.enabled());
    EXPECT_TRUE(app.mainWindow.enabled());
}

TEST(WelcomeFormKeys, ReturnOrEscapeDismissesEitherPageWhereverTheFocusIs) {
    using W = ui::WelcomeWindow;
    // The text boxes exist on the first run's page, so those cases need `firstRun`. Return there
    // has to dismiss the form instead of being taken as input to the box.
    const struct {
        bool firstRun;
        ui::Control W::*focus;
        ui::Key key;
    } cases[] = {
        {false, &W::cmdOK, ui::Key::Enter},
        {false, &W::cmdOK, ui::Key::Escape},
        {true, &W::cmdOK, ui::Key::Enter},
        {true, &W::cmdOK, ui::Key::Escape},
        {true, &W::txtSignatureFile, ui::Key::Enter},
        {true, &W::txtNewsreaderSettings, ui::Key::Enter},
        {true, &W::txtNewsreaderSettings, ui::Key::Escape},
    };
    for (const auto& c : cases) {
        TestApp t;
        // With neither file written, the start below is a first run. Writing the older
        // configuration and a database makes it a conversion.
        if (!c.firstRun) {
            t.writeConfig({"TargetSignature=C:\\AGENT\\SIG.TXT"});
            t.writeDatabase({Record("A", "a\r\n")});
        }
        App& app = t.start();
        W& w = app.welcome;
        ASSERT_TRUE(w.visible());
        w.userFocus(w.*(c.focus));
        w.userKey({c.key});
        const std::string what = std::string(c.firstRun ? "first run, " : "conversion, ") +
                                 (w.*(c.focus)).name() +
                                 (c.key == ui::Key::Enter ? " Return" : " Escape");
        EXPECT_FALSE(w.visible()) << what;
        EXPECT_FALSE(w.keepInFrontTimer.enabled()) << what;
        EXPECT_TRUE(app.mainWindow.enabled()) << what;
    }
}

TEST_F(WelcomeForm, ComesBackInFrontRestoredWhenTheMainWindowIsActivated) {
    App& app = startConverted();
    ui::WelcomeWindow& w = app.welcome;
    EnabledLog log(w);
    w.userSetState(ui::WindowState::Minimized);
    // Activating the main window passes the activation on to the welcome form and restores it if
    // it was minimized. Otherwise the user would face a disabled window with no visible reason.
    app.mainWindow.userActivate();
    EXPECT_EQ(w.state(), ui::WindowState::Normal);
    EXPECT_EQ(log.activations, 1);

    // Once it is gone, the main window is activated as any window is.
    w.userClick(w.cmdOK);
    app.mainWindow.userActivate();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(log.activations, 1);
}

TEST_F(WelcomeForm, AFirstRunShowsItsOwnPageNamingTheTargetFileUntilOk) {
    // No configuration and no database have been written, which is what makes this a first run.
    App& app = t.start();
    ui::WelcomeWindow& w = app.welcome;
    const std::string file = t.folder() + "/sigfile.txt";
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(pageShown(w), "first run");
    EXPECT_FALSE(app.mainWindow.enabled());
    EXPECT_TRUE(w.keepInFrontTimer.enabled());
    EXPECT_EQ(w.focused(), &w.cmdOK);
    EXPECT_EQ(w.txtSignatureFile.text(), file);
    // Each newsreader's line names the file; mutt and tin may run the command instead.
    const std::string settings = w.txtNewsreaderSettings.text();
    // Entries that end in a line break must match to the end of their line, so extra text after
    // the file name would fail. The others may be followed by more.
    for (const std::string& line :
         {"set signature=\"" + file + "\"\r\n", "sigfile=" + file + "\r\n",
          "set signature \"" + file + "\"\r\n", std::string("Edit Posting Profiles"),
          std::string("set signature=\"quillbox --print|\""),
          std::string("sigfile=!quillbox --print")}) {
        EXPECT_NE(settings.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " Quillbox writes your signature into " + file + ".");

    w.userClick(w.cmdOK);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(app.mainWindow.enabled());
    // As the page says, "Update Now" writes the first signature into that file.
    ASSERT_FALSE(t.exists("sigfile.txt"));
    app.mainWindow.userClick(app.mainWindow.cmdUpdateNow);
    // `rfind` from position 0 tests how the file begins. The text written is that of the example
    // signature put into the new database.
    EXPECT_EQ(t.readFile("sigfile.txt").rfind("Welcome to Quillbox!\n", 0), 0u);
}

TEST_F(WelcomeForm, AFirstRunThatCannotWriteItsConfigurationKeepsTheFailureInSight) {
    // A folder where the file should be: neither readable nor replaceable as a file.
    ASSERT_TRUE(testing::MakeFolders(t.path("quillbox.INI")));
    App& app = t.start();
    EXPECT_EQ(pageShown(app.welcome), "first run");
    // The failure must outlast the first run's usual message about the target file, which would
    // otherwise take its place on the same line and hide that nothing was saved.
    EXPECT_EQ(app.state.status.shows(), StatusLine::Shows::Failure);
    EXPECT_NE(app.mainWindow.lblMessage.text().find("could not be created"), std::string::npos)
        << app.mainWindow.lblMessage.text();
}

// The database starts with an example that mutt and tin would send and slrn refuses: the
// page leads to the user's own signatures first, and each way there closes it.
TEST_F(WelcomeForm, AFirstRunLeadsToSignaturesOfTheUsersOwnBeforeAnySwitch) {
    const struct {
        const char* button;
        ui::Control ui::WelcomeWindow::*control;
        // Prepares the answer the user will give. An empty function leaves nothing queued, which
        // the dialogs take as a cancel.
        std::function<void(TestApp&)> answer;
        int tab;
        std::vector<std::string> titles;  // the database's afterwards
    } cases[] = {
        {"New Signature",
         &ui::WelcomeWindow::cmdNewSignature,
         [](TestApp& t) { t.fakes.inputBox.answers = {"Mine"}; },
         ui::MainWindow::EditorTab,
         {"Welcome to QBX!", "Mine"}},
        {"New Signature, cancelled",
         &ui::WelcomeWindow::cmdNewSignature,
         [](TestApp&) {},
         ui::MainWindow::EditorTab,
         {"Welcome to QBX!"}},
        {"Import Signatures",
         &ui::WelcomeWindow::cmdImportSignatures,
         [](TestApp& t) {
             // A file with one signature: a header with its title, an empty line, the text, and a
             // line with a single dot that ends it. The title "Work" is what must appear in the
             // database.
             t.writeFile("sig.dat", "X-Signature: Work\r\n\r\nat work\r\n.\r\n");
             t.fakes.fileDialogs.answers.push_back({t.path("sig.dat"), "sig.dat"});
         },
         ui::MainWindow::DatabaseTab,
         {"Welcome to QBX!", "Work"}},
        {"Import Signatures, cancelled",
         &ui::WelcomeWindow::cmdImportSignatures,
         [](TestApp&) {},
         ui::MainWindow::DatabaseTab,
         {"Welcome to QBX!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts from a first run of its own, so signatures added by one case do not
        // show up in the titles of the next.
        TestApp fresh;
        App& app = fresh.start();
        ui::WelcomeWindow& w = app.welcome;
        ASSERT_EQ(pageShown(w), "first run");
        EXPECT_TRUE((w.*c.control).isShown());
        EXPECT_TRUE(w.lblExample.isShown());
        EXPECT_EQ(w.lblExample.text(), "The one signature there now is only an example.");
        c.answer(fresh);
        // The form is gone before a dialog opens.
        bool formUpWhileAsked = false;
        // Runs while the file dialog is open and notes whether the form is still up. A form in
        // front of the dialog, with its timer calling it forward, would get in the user's way.
        fresh.fakes.fileDialogs.whileOpen = [&] { formUpWhileAsked = w.visible(); };
        w.userClick(w.*c.control);
        EXPECT_FALSE(formUpWhileAsked);
        EXPECT_FALSE(w.visible());
        EXPECT_FALSE(w.keepInFrontTimer.enabled());
        EXPECT_TRUE(app.mainWindow.enabled());
        EXPECT_EQ(app.mainWindow.CurrentTabNumber(), c.tab);
        std::vector<std::string> titles;
        for (const formats::SigRecord& record : fresh.records()) {
            titles.push_back(record.Title);
        }
        // A cancelled case leaves just the example in the database, but the form is closed and the
        // tab changed all the same.
        EXPECT_EQ(titles, c.titles);
        // None of these ways may write the target file, so the example does not go out in a
        // message before the user has a signature of their own.
        EXPECT_FALSE(fresh.exists("sigfile.txt"));
    }
}

TEST_F(WelcomeForm, TheFirstRunsButtonsAndExampleLineBelongToItsPageAlone) {
    App& app = startConverted();
    const ui::WelcomeWindow& w = app.welcome;
    ASSERT_EQ(pageShown(w), "conversion");
    for (const ui::Control* control : {&w.cmdNewSignature, &w.cmdImportSignatures, &w.lblExample}) {
        EXPECT_FALSE(control->isShown()) << control->name();
    }
}

// Another data folder than the default: each command the page shows names it, quoted
// for the shell, as the plain command would read the default folder's files.
TEST_F(WelcomeForm, TheCommandsOfAFirstRunOnAnotherDataFolderNameIt) {
    // The space in the name matters: without quotes the shell would split the path in two and the
    // command would name the wrong folder.
    const std::string folder = t.path("my news");
    t.fakes.environment.variables["QUILLBOX_HOME"] = folder;
    // Another folder, also writable, which the page could name by mistake. The variable above must
    // win over it.
    t.fakes.environment.folder = "/opt/quillbox";
    t.fakes.environment.writableFolders = {"/opt/quillbox"};
    App& app = t.start();
    // For the folder `my news` this gives `quillbox --data-folder='.../my news' --print`, with the
    // quotes around the path alone. The expected lines below are built from this one string.
    const std::string command = "quillbox --data-folder='" + folder + "' --print";
    const std::string settings = app.welcome.txtNewsreaderSettings.text();
    for (const std::string& line : {
             "    set signature=\"" + folder + "/sigfile.txt\"",
             "    or set signature=\"" + command + "|\"",
             "    sigfile=" + folder + "/sigfile.txt",
             "    or sigfile=!" + command,
             "    set signature \"" + folder + "/sigfile.txt\"",
             "    the file, or the command " + command,
         }) {
        // A line break is added to the text so that its last line ends like the others. Each
        // expected line then has to reach the end of its line on the page.
        EXPECT_NE((settings + "\r\n").find(line + "\r\n"), std::string::npos) << line << "\n"
                                                                              << settings;
    }
    // The plain command would read the default folder, so it must not appear anywhere on the page.
    EXPECT_EQ(settings.find("quillbox --print"), std::string::npos) << settings;
}

TEST_F(WelcomeForm, TheStartAfterAFirstRunShowsNone) {
    t.start();
    // Makes a new application over the same folder, so the second start finds the files that the
    // first one left behind.
    t.create();
    App& app = t.start();
    EXPECT_FALSE(app.welcome.visible());
    EXPECT_TRUE(app.mainWindow.enabled());
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " Previous configuration loaded.");
}

TEST_F(WelcomeForm, AnOrdinaryStartShowsNone) {
    t.writeConfig();
    t.writeDatabase({Record("A", "a\r\n")});
    App& app = t.start();
    EXPECT_FALSE(app.welcome.visible());
    EXPECT_TRUE(app.mainWindow.enabled());
}

TEST(WelcomeFormLayout, TheFormAndItsNote) {
    // Built without an application, so this is the form before either page has been chosen for it.
    // The conversion page is the one shown by default.
    const ui::WelcomeWindow w;
    EXPECT_EQ(w.caption(), "Welcome to Quillbox!");
    EXPECT_EQ(w.style.border, ui::WindowBorder::FixedDialog);
    EXPECT_FALSE(w.style.minimizeBox);
    EXPECT_FALSE(w.style.maximizeBox);
    EXPECT_FALSE(w.style.showInTaskbar);
    EXPECT_EQ(w.style.backColor, 0xC0C0C0);
    EXPECT_EQ(w.place().width, 6600);
    EXPECT_EQ(w.place().height, 6435);
    EXPECT_EQ(w.cmdOK.text(), "OK");
    const ui::Rect ok = w.cmdOK.place();
    // Put into vectors so that one comparison covers all four numbers and a failure prints them
    // together.
    EXPECT_EQ((std::vector<int>{ok.left, ok.top, ok.width, ok.height}),
              (std::vector<int>{5520, 5640, 975, 375}));
    EXPECT_EQ(w.lblConversionNote.text(),
              "Press F10 at the main program for more information on the changes since .99b2.");
    const ui::Rect note = w.lblConversionNote.place();
    EXPECT_EQ((std::vector<int>{note.left, note.top, note.width, note.height}),
              (std::vector<int>{120, 6120, 6375, 255}));
    EXPECT_TRUE(w.lblConversionNote.style.border);
    EXPECT_EQ(w.lblConversionNote.style.align, ui::Align::Center);
    EXPECT_EQ(w.lblHeading.text(), "Quillbox");
    EXPECT_EQ(pageShown(w), "conversion");
    // The first run's note stands where the conversion's does.
    const ui::Rect firstRunNote = w.lblFirstRun.place();
    // Both notes share one place, so exactly one may be shown at a time; `pageShown` checks that.
    EXPECT_EQ((std::vector<int>{firstRunNote.left, firstRunNote.top, firstRunNote.width,
                                firstRunNote.height}),
              (std::vector<int>{120, 6120, 6375, 255}));
}

// The check at the end of start-up.
TEST(SetupCheckAtStartUp, ATargetThatCannotBeWrittenIsSaidBeforeAnySwitch) {
    struct Case {
        const char* what;
        const char* folder;  // the target's folder, in the data folder
        bool makeFolder;
        bool makeFile;  // a plain file of that name
        bool writable;
        const char* problem;  // after the folder's path
    };
    const Case cases[] = {
        {"its folder is missing", "missing", false, false, false, " does not exist."},
        {"its folder is a file", "plain", false, true, false, " is a file, not a folder."},
        {"its folder is there", "sigs", true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp t;
        if (c.makeFolder) {
            ASSERT_TRUE(testing::MakeFolders(t.path(c.folder)));
        }
        if (c.makeFile) {
            t.writeFile(c.folder, "not a folder");
        }
        const std::string file = t.path(c.folder) + "/sigfile.txt";
        // Asks for switching from the start, so the check must not only report a bad folder but
        // also keep the first switch from running.
        App& app = t.start({Record("A", "a\r\n")},
                           {"SigTargetFilePath=" + t.path(c.folder) + "/", "StartRandomizer=True"});
        ui::MainWindow& f = app.mainWindow;
        const std::string folder = t.path(c.folder) + "/";
        // The wording depends on what is wrong. A file in the folder's place gives " .../plain/ is
        // a file, not a folder.", and a missing folder gives " The folder .../missing/ does not
        // exist."
        const std::string problem =
            c.makeFile ? " " + folder + c.problem : " The folder " + folder + c.problem;
        EXPECT_EQ(f.lblMessage.text(), c.writable
                                           ? " Previous configuration loaded."
                                           : problem + " Click Browse to choose another file.");
        // The path stays in the box in every case, so the user can see which choice the message is
        // about.
        EXPECT_EQ(f.txtSigFile.text(), file);
        EXPECT_EQ(f.cmdUpdateNow.enabled(), c.writable);
        if (!c.writable) {
            for (const std::string& name : kSetupControls) {
                EXPECT_FALSE(isEnabled(app, name)) << name;
            }
            EXPECT_TRUE(f.cmdSigFile.enabled());
        }
        // Switching that cannot write stops.
        EXPECT_EQ(app.settings.RandomizerEnabled, c.writable);
        EXPECT_EQ(f.switchingTimer.enabled(), c.writable);
        // The target file appears only in the writable case, written by the switch at start-up. In
        // the other cases nothing may have been created on the way.
        EXPECT_EQ(testing::PathExists(file), c.writable);
    }
}

TEST(SetupCheckAtStartUp, AFolderThatCannotBeWrittenIsSaidAtStartUp) {
    TestApp t;
    ASSERT_TRUE(testing::MakeFolders(t.path("locked")));
    // Both files are written before the child runs, with the data folder itself still writable.
    // Only the target's folder is locked.
    t.writeConfig({"SigTargetFilePath=" + t.path("locked") + "/"});
    t.writeDatabase({Record("A", "a\r\n")});
    const testing::ChildOutcome outcome = testing::RunInChild(
        [&t] { return testing::MountReadOnly(t.path("locked")); },
        [&t] {
            // Started after the mount, inside the child, so the start-up check itself meets the
            // read-only folder. The similar test further up starts first and has the check run
            // when the box is left.
            App& app = t.start();
            EXPECT_EQ(app.mainWindow.lblMessage.text(),
                      " Quillbox may not create files in the folder " + t.path("locked") +
                          "/. Click Browse to choose another file.");
            EXPECT_EQ(app.mainWindow.txtSigFile.text(), t.path("locked") + "/sigfile.txt");
            EXPECT_FALSE(app.mainWindow.cmdUpdateNow.enabled());
        });
    if (outcome == testing::ChildOutcome::NotSetUp) {
        GTEST_SKIP() << "no read-only mount can be made here";
    }
    EXPECT_EQ(outcome, testing::ChildOutcome::Passed) << "see the child's failures above";
}

}  // namespace
}  // namespace qbx
