// The start-up sequence, the data folder and every way out of the program.

#include "app/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "app/switching_control.h"
#include "base/data_folder.h"
#include "signatures/database_journal.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// Records when a window is shown and hidden.
class VisibilityLog : public ui::WindowObserver {
public:
    // The window and the log are held by reference, so both must outlive this observer.
    // Registering in the constructor means that declaring the object is enough to start the
    // recording.
    VisibilityLog(ui::Window& window, std::vector<std::string>& log) : window_(window), log_(log) {
        window.setObserver(this);
    }
    // The interface asks for all five callbacks; the empty ones ignore news that has nothing to do
    // with visibility.
    void controlChanged(ui::Control&, ui::Property) override {}
    // The notice says only which property changed, so the new value is read back from the window.
    // That gives the right word only if the window has already taken its new state when it
    // notifies.
    void windowChanged(ui::WindowProperty property) override {
        if (property == ui::WindowProperty::Visible) {
            log_.push_back(window_.name() + (window_.visible() ? " shown" : " hidden"));
        }
    }
    void timerChanged(ui::Timer&) override {}
    void menuChanged(ui::MenuItem&) override {}
    void eventsPosted() override {}

private:
    ui::Window& window_;
    // One log can be shared by the observers of several windows, which keeps the order of events
    // across windows and not just within one.
    std::vector<std::string>& log_;
};

TEST(StartUp, ShowsTheWindowCentredWithItsCaptionsOnceTheDatabaseIsRead) {
    TestApp t;
    t.writeConfig();
    t.writeDatabase({Record("One", "1\r\n"), Record("Two", "2\r\n")});
    // The app is created but not yet started, so that the observers are in place before the first
    // window appears. Calling start() directly would lose the splash window's events.
    App& app = t.create();
    std::vector<std::string> log;
    VisibilityLog form1(app.mainWindow, log);
    VisibilityLog form4(app.splash, log);
    t.start();

    // The whole list is compared: the splash must be gone before the main window appears, and an
    // extra show or hide of either window fails the test as well.
    EXPECT_EQ(log, (std::vector<std::string>{"Form4 shown", "Form4 hidden", "Form1 shown"}));
    EXPECT_EQ(app.mainWindow.caption(), "Quillbox .99b4r1");
    EXPECT_EQ(app.mainWindow.lblAboutTabVersion.text(), "Version .99b4r1");
    // Half of the width left over on each side: 1024 * 15 = 15360, less 9150 is 6210, so the left
    // edge is at 3105. The top follows in the same way: (11520 - 4710) / 2 = 3405.
    EXPECT_EQ(app.mainWindow.place().left, (1024 * 15 - 9150) / 2);
    EXPECT_EQ(app.mainWindow.place().top, (768 * 15 - 4710) / 2);
    // The pointer must be back to the default once the start-up work is over.
    EXPECT_EQ(app.mainWindow.mousePointer(), ui::MousePointer::Default);
    EXPECT_EQ(app.mainWindow.CurrentTabNumber(), ui::MainWindow::MainTab);
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(app.mainWindow.lstBatch.items(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(app.mainWindow.HScrollFreq.min(), 1);
    EXPECT_EQ(app.mainWindow.HScrollFreq.max(), 300);
    // Comparing the whole vector also proves that the generator is seeded exactly once.
    EXPECT_EQ(t.fakes.random.seeds, std::vector<std::uint32_t>{12345});
    EXPECT_EQ(app.mainWindow.txtSigFile.text(), t.folder() + "/sigfile.txt");
    EXPECT_EQ(app.mainWindow.txtNewsreader.text(), "None selected.");
}

TEST(StartUp, RemovesTheProgramsOwnTemporaryFilesOlderThanAnHourAndNothingElse) {
    TestApp t;
    ASSERT_TRUE(testing::MakeFolders(t.path("target")));
    ASSERT_TRUE(testing::MakeFolders(t.path("db")));
    // The target file and the database get folders of their own, apart from the data folder, so
    // the clean-up has to visit three places to remove the first three files of the table.
    t.writeConfig(
        {"SigTargetFilePath=" + t.path("target") + "/", "SigDBaseFile=" + t.path("db/qbx.dat")});
    t.writeFile("db/qbx.dat", testing::DatabaseBytes({Record("One", "1\r\n")}));
    // Two hours, 7200 seconds, is well beyond the limit of one hour, so a slow test run cannot
    // change the outcome.
    const std::time_t hoursAgo = std::time(nullptr) - 2 * 60 * 60;
    const struct {
        std::string name;
        bool old;
        bool removed;
    } files[] = {
        {".qbx.dat.quillbox-tmp-Ab12Cd", true, true},
        {"db/.qbx.dat.quillbox-tmp-Ab12Cd", true, true},
        {"target/.sigfile.txt.quillbox-tmp-Xy34Zw", true, true},
        {"db/.qbx.dat.quillbox-tmp-Cd56Ef", false, false},
        {".qbx.dat.Ab12Cd", true, false},
        {"target/.sigfile.txt.Xy34Zw", true, false},
        {"db/.qbx.dat.quillbox-lock", true, false},
    };
    // Each file that must survive fails one condition: one is too young, two lack the
    // "quillbox-tmp" part of the name, and the last is a lock and not a temporary file, however
    // old it is.
    for (const auto& file : files) {
        t.writeFile(file.name, "left");
        // utimensat takes the access time first and the modification time second; both are set to
        // the same moment.
        const timespec times[2] = {{hoursAgo, 0}, {hoursAgo, 0}};
        // For a young file the left side is already true, so utimensat is not called and the file
        // keeps the time of its writing.
        ASSERT_TRUE(!file.old || ::utimensat(AT_FDCWD, t.path(file.name).c_str(), times, 0) == 0);
    }

    t.start();

    for (const auto& file : files) {
        EXPECT_EQ(t.exists(file.name), !file.removed) << file.name;
    }
}

// An import that a crash cut short is undone at the start, before the database is read,
// and said once; a journal that cannot be used leaves the database as it is. Either way the
// journal is gone, so that the next start says nothing.
TEST(StartUp, UndoesAnImportLeftUnfinishedAndSaysSoOnce) {
    // The database before the import. Its length is what the journal remembers, and its bytes are
    // what the undo has to bring back.
    const std::string old =
        testing::DatabaseBytes({Record("One", "1\r\n"), Record("Two", "2\r\n")});
    const std::string imported =
        testing::DatabaseBytes({Record("New", "n\r\n"), Record("Half", "h\r\n")});
    // The state a crash leaves behind: the old records untouched, then the imported ones with the
    // last 100 bytes missing. Cutting this back to the length of the old part restores the first
    // database exactly.
    const std::string left = old + imported.substr(0, imported.size() - 100);
    const struct {
        const char* what;
        bool damaged;
        std::string database;
        std::vector<std::string> titles;
        std::string said;
    } cases[] = {
        {"a journal",
         false,
         old,
         {"One", "Two"},
         "An import into the signature database <db> did not finish and was undone: the "
         "database holds 2 signatures, as it did before."},
        {"a damaged journal",
         true,
         left,
         {"One", "Two", "New", "Half"},
         "The import journal <journal> was damaged, so an import into the signature database "
         "<db> that did not finish could not be undone; the database is left as it is, and its "
         "last signatures may be incomplete."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp t;
        t.writeConfig();
        t.writeFile("qbx.dat", left);
        // The journal carries the device and inode of the database, so stat must come after the
        // file is written and before the journal is built.
        struct stat info {};
        ASSERT_EQ(::stat(t.path("qbx.dat").c_str(), &info), 0);
        const signatures::Journal journal{static_cast<long long>(old.size()), info.st_dev,
                                          info.st_ino, static_cast<long long>(old.size()), ""};
        const std::string bytes = signatures::JournalBytes(journal);
        // The damaged journal is a real one cut off after 30 bytes, so it is present but
        // incomplete.
        t.writeFile(".qbx.dat.quillbox-journal", c.damaged ? bytes.substr(0, 30) : bytes);

        App& app = t.start();

        // A usable journal gives back the old bytes. With a damaged one even the incomplete tail
        // stays, and "Half" is still listed among the titles.
        EXPECT_EQ(t.readFile("qbx.dat"), c.database);
        EXPECT_FALSE(t.exists(".qbx.dat.quillbox-journal"));
        EXPECT_EQ(app.mainWindow.lstCurrentSig.items(), c.titles);
        // The paths are known only once the test app has its folder, so they are put in here. 4
        // and 9 are the lengths of the placeholders; replace throws when a placeholder is not
        // found, so every sentence needs "<db>" and the damaged case "<journal>" too.
        std::string said = c.said;
        said.replace(said.find("<db>"), 4, t.path("qbx.dat"));
        if (c.damaged) {
            said.replace(said.find("<journal>"), 9, t.path(".qbx.dat.quillbox-journal"));
        }
        // Counting equal sentences catches both mistakes, a message that is missing and one that
        // is given twice, while other failures in the list do no harm.
        int times = 0;
        for (const StatusLine::Failure& failure : app.state.status.failures()) {
            times += failure.sentence == said ? 1 : 0;
        }
        EXPECT_EQ(times, 1) << app.state.status.failureList();
    }
}

// The window program started directly, or a renamed copy, finds the settings the command
// line uses and does no first run.
TEST(StartUp, TheConfigurationKeepsItsNameWhateverTheExecutableIsNamed) {
    for (const char* executable : {"quillbox-window", "otherbox"}) {
        TestApp t;
        t.writeConfig({"RandomizerDelay=99"});
        // The name has to be set before start(), since the start-up is what settles the path of
        // the configuration.
        t.fakes.environment.executable = executable;
        App& app = t.start();
        EXPECT_EQ(app.files.ConfigFile, t.folder() + "/quillbox.INI") << executable;
        EXPECT_FALSE(t.exists(std::string(executable) + ".INI")) << executable;
        // The 99 was written to quillbox.INI, so finding it here shows that the file was read and
        // not merely named.
        EXPECT_EQ(app.settings.RandomizerDelay, 99) << executable;
    }
}

TEST(StartUp, SwitchingOnInTheConfigurationWritesTheTargetFileOnce) {
    TestApp t;
    t.writeConfig({"StartRandomizer=True"});
    // With a single record the choice is certain, whatever the random generator gives.
    t.writeDatabase({Record("Only", "just me\r\n")});
    App& app = t.start();
    // The record's line ending of carriage return and line feed is a plain line feed in the target
    // file.
    EXPECT_EQ(t.readFile("sigfile.txt"), "just me\n");
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(app.mainWindow.switchingTimer.enabled());
    EXPECT_EQ(app.mainWindow.lblMiddleMessage.text(), " AUTO");
}

TEST(StartUp, SwitchingOffLeavesTheTargetFileUnwritten) {
    TestApp t;
    t.writeConfig();
    t.writeDatabase({Record("Only", "just me\r\n")});
    App& app = t.start();
    EXPECT_FALSE(t.exists("sigfile.txt"));
    EXPECT_EQ(app.mainWindow.lblMiddleMessage.text(), "");
    // The button offers to start, which agrees with switching being off; the ampersand marks the
    // access key.
    EXPECT_EQ(app.mainWindow.cmdStartStop.text(), "S&tart");
}

TEST(DataFolder, QuillboxHomeWinsThenTheProgramsFolderThenTheUsersFolder) {
    testing::FakeEnvironment environment;
    const testing::TemporaryFolder temporary;
    const std::string base = temporary.folder();
    environment.folder = "/opt/quillbox";
    // This stays set throughout, so the first two answers show that both QUILLBOX_HOME and the
    // program's own folder rank above it.
    environment.variables["XDG_DATA_HOME"] = base + "/data";

    // The trailing slash is there on purpose: the resolved folder comes back without it, and the
    // folder is created.
    environment.variables["QUILLBOX_HOME"] = base + "/home/";
    EXPECT_EQ(ResolveDataFolder(environment), base + "/home");
    EXPECT_TRUE(testing::IsFolder(base + "/home"));

    environment.variables.erase("QUILLBOX_HOME");
    // The program's own folder counts only when it is writable. Replacing this list further down
    // takes that right away and lets the user's folder win.
    environment.writableFolders = {"/opt/quillbox"};
    EXPECT_EQ(ResolveDataFolder(environment), "/opt/quillbox");

    environment.writableFolders = {"/nowhere"};
    EXPECT_EQ(ResolveDataFolder(environment), base + "/data/quillbox");
    EXPECT_TRUE(testing::IsFolder(base + "/data/quillbox"));
}

TEST(DataFolder, AnInstalledProgramKeepsItsFilesInTheUsersFolderEvenWhereItMayWrite) {
    const testing::TemporaryFolder temporary;
    const std::string data = temporary.folder() + "/data";
    const struct {
        const char* programFolder;
        std::string expected;
    } cases[] = {
        {"/usr/bin", data + "/quillbox"},  // root may write there
        {"/usr/local/bin", data + "/quillbox"},
        {"/home/user/.local/bin/", data + "/quillbox"},
        {"/home/user/quillbox/build", "/home/user/quillbox/build"},
        {"/home/user/bin-tools", "/home/user/bin-tools"},
    };
    for (const auto& c : cases) {
        testing::FakeEnvironment environment;
        environment.folder = c.programFolder;
        // All five program folders are writable, so writability cannot explain the different
        // answers. The three ending in "bin" give way to the user's folder; "bin-tools" shows that
        // a name merely beginning with "bin" does not.
        environment.writableFolders = {"/usr/bin", "/usr/local/bin", "/home/user/.local/bin",
                                       "/home/user/quillbox/build", "/home/user/bin-tools"};
        environment.variables["XDG_DATA_HOME"] = data;
        EXPECT_EQ(ResolveDataFolder(environment), c.expected) << c.programFolder;
    }
}

// "--data-folder=~/news" and QUILLBOX_HOME=~/news reach the program unexpanded: no shell
// expands a ~ after "=" or inside quotes.
TEST(DataFolder, AFolderAsWrittenIsMadeAbsolute) {
    // Doubled slashes, "." parts and a trailing slash disappear, so "~//news/./mail/" becomes
    // "/home/jo/news/mail". A ".." is kept, because after a symbolic link it need not lead to the
    // folder written before it. A ~ that is not at the front is an ordinary character.
    const struct {
        const char* written;
        const char* home;  // nullptr: HOME is not set
        const char* current;
        const char* folder;   // "" when refused
        const char* problem;  // part of the sentence when refused
    } cases[] = {
        {"~", "/home/jo", "/projects", "/home/jo", ""},
        {"~/", "/home/jo/", "/projects", "/home/jo", ""},
        {"~/news", "/home/jo", "/projects", "/home/jo/news", ""},
        {"~//news/./mail/", "/home/jo", "/projects", "/home/jo/news/mail", ""},
        {"/srv//quillbox/.", "/home/jo", "/projects", "/srv/quillbox", ""},
        {"/", "/home/jo", "/projects", "/", ""},
        {"news", "/home/jo", "/projects/here", "/projects/here/news", ""},
        {"./news/", "/home/jo", "/", "/news", ""},
        {"../news", "/home/jo", "/projects/here", "/projects/here/../news", ""},
        {"a~/b", "/home/jo", "/projects", "/projects/a~/b", ""},
        {"~jo/news", "/home/jo", "/projects", "",
         "only a leading ~ or ~/ stands for a home folder"},
        {"~jo", "/home/jo", "/projects", "", "only a leading ~ or ~/ stands for a home folder"},
        {"~/news", nullptr, "/projects", "", "HOME names no home folder"},
        {"~/news", "", "/projects", "", "HOME names no home folder"},
        {"~/news", "home/jo", "/projects", "", "HOME names no home folder"},
        {"news", "/home/jo", "", "", "the current folder cannot be found"},
    };
    for (const auto& c : cases) {
        testing::FakeEnvironment environment;
        // A null leaves HOME unset, while an empty string sets it to nothing. The table expects
        // the same refusal for both, and for a HOME that is not absolute.
        if (c.home) {
            environment.variables["HOME"] = c.home;
        }
        // An empty working folder plays the part of a current folder that cannot be found. That
        // matters only for relative names.
        environment.workingFolder = c.current;
        const AbsoluteFolder made = MakeFolderAbsolute(c.written, environment);
        SCOPED_TRACE(c.written);
        EXPECT_EQ(made.folder, c.folder);
        // A result has either a folder or a problem, never both: an accepted name must leave the
        // problem empty, and a refused one has "" as its folder.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(made.problem, "");
        } else {
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the sentence begins with the folder just as the user wrote it.
            EXPECT_EQ(
                made.problem.rfind(std::string("The folder ") + c.written + " cannot be used: ", 0),
                0u)
                << made.problem;
            EXPECT_NE(made.problem.find(c.problem), std::string::npos) << made.problem;
        }
    }
}

TEST(DataFolder, QuillboxHomeWithATildeIsTheHomeFolderAndNeverAFolderNamedTilde) {
    const testing::TemporaryFolder temporary;
    testing::FakeEnvironment environment;
    environment.folder = "/opt/quillbox";
    // Relative names start from here, so a ~ taken literally would leave a folder of that name in
    // this temporary folder, where the last two checks look for it.
    environment.workingFolder = temporary.folder();
    environment.variables["HOME"] = temporary.path("home");
    const struct {
        const char* named;
        std::string folder;
    } cases[] = {
        {"~/news", temporary.path("home/news")},
        {"relative/", temporary.path("relative")},
    };
    for (const auto& c : cases) {
        environment.variables["QUILLBOX_HOME"] = c.named;
        EXPECT_EQ(ResolveDataFolder(environment), c.folder) << c.named;
        EXPECT_TRUE(testing::IsFolder(c.folder)) << c.named;
    }
    // A folder that cannot be made absolute is no data folder, and nothing is made.
    environment.variables["QUILLBOX_HOME"] = "~other/news";
    // A refused QUILLBOX_HOME gives an empty answer and does not fall through to the next
    // candidate, so the user's files never land in a folder that was not asked for.
    EXPECT_EQ(ResolveDataFolder(environment), "");
    // Without HOME even the plain "~/news", accepted above, has nothing to stand for and is
    // refused.
    environment.variables.erase("HOME");
    environment.variables["QUILLBOX_HOME"] = "~/news";
    EXPECT_EQ(ResolveDataFolder(environment), "");
    EXPECT_FALSE(testing::PathExists(temporary.path("~")));
    EXPECT_FALSE(testing::PathExists(temporary.path("~other")));
}

// Both per-user folders follow one rule: the XDG variable when it is set and not empty,
// else the home folder, and never a doubled separator.
TEST(DataFolder, TheUsersFoldersFollowTheirXdgVariableOrTheHomeFolder) {
    const struct {
        UserFolder folder;
        const char* variable;
        const char* value;  // nullptr: not set
        std::string expected;
    } cases[] = {
        {UserFolder::Data, "XDG_DATA_HOME", "/x/data", "/x/data/quillbox"},
        {UserFolder::Data, "XDG_DATA_HOME", "/x/data//", "/x/data/quillbox"},
        {UserFolder::Data, "XDG_DATA_HOME", "", "/home/u/.local/share/quillbox"},
        {UserFolder::Data, "XDG_DATA_HOME", nullptr, "/home/u/.local/share/quillbox"},
        {UserFolder::State, "XDG_STATE_HOME", "/x/state", "/x/state/quillbox"},
        {UserFolder::State, "XDG_STATE_HOME", "/x/state/", "/x/state/quillbox"},
        {UserFolder::State, "XDG_STATE_HOME", "", "/home/u/.local/state/quillbox"},
        {UserFolder::State, "XDG_STATE_HOME", nullptr, "/home/u/.local/state/quillbox"},
    };
    for (const auto& c : cases) {
        testing::FakeEnvironment environment;
        // The trailing slash makes the home cases test the joining too: the expected paths have a
        // single separator after "/home/u".
        environment.variables["HOME"] = "/home/u/";
        // Skipping the null keeps "not set" apart from "set but empty"; both must lead to the home
        // folder.
        if (c.value) {
            environment.variables[c.variable] = c.value;
        }
        EXPECT_EQ(UserFolderPath(environment, c.folder), c.expected)
            << c.variable << "=" << (c.value ? c.value : "(not set)");
    }
}

TEST(Exit, EveryWayOutEndsTheProcess) {
    // Button, menu, closing the window, the direct call and the destruction of the window: each
    // has to end in the same request to the process.
    const std::vector<std::function<void(App&)>> ways = {
        [](App& app) { app.mainWindow.userClick(app.mainWindow.cmdExit); },
        [](App& app) { app.mainWindow.userMenu(app.mainWindow.mnuExit); },
        [](App& app) { app.mainWindow.userClose(); },
        [](App& app) { ExitProgram(app); },
        [](App& app) { app.mainWindow.userDestroy(); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        // Every way gets a fresh app, since the one before it has already been shut down. The
        // process is a fake that counts the requests, so the test itself carries on.
        TestApp t;
        App& app = t.start();
        app.welcome.userClick(app.welcome.cmdOK);  // the first run's welcome form
        ways[i](app);
        // At least one request is asked for and not exactly one, as a way out may pass through
        // more than one step that ends the process.
        EXPECT_GE(t.fakes.process.endRequests, 1) << "way " << i;
        EXPECT_FALSE(app.mainWindow.visible()) << "way " << i;
    }
}

TEST(Exit, LeavingWhileSwitchingStopsItWithoutAFinalWriteButSavesAPendingEdit) {
    TestApp t;
    t.writeConfig({"StartRandomizer=True"});
    t.writeDatabase({Record("First", "one\r\n"), Record("Second", "two\r\n")});
    App& app = t.start();
    // Either record may have been picked at the start, so the file is remembered as it is and
    // compared later, instead of expecting a certain text.
    const std::string written = t.readFile("sigfile.txt");
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
    app.mainWindow.userSelectItem(app.mainWindow.lstCurrentSig, 1);
    // The edit is typed but never saved by the test, so only the closing can bring it into the
    // database. Index 1 is the second record, both in the list and in records().
    app.mainWindow.userSetText(app.mainWindow.txtSignature, "two, edited\r\n");
    app.mainWindow.userClose();
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    // Unchanged content means that stopping wrote neither another signature nor the edited text to
    // the target file.
    EXPECT_EQ(t.readFile("sigfile.txt"), written);
    EXPECT_EQ(t.records().at(1).Text, "two, edited\r\n");
    EXPECT_GE(t.fakes.process.endRequests, 1);
}

TEST(MainWindow, MinimizeButtonMinimisesAndAResizeResumesSuspendedSwitching) {
    TestApp t;
    t.writeConfig();
    t.writeDatabase({Record("First", "one\r\n")});
    App& app = t.start();
    // Switching is neither running nor paused here, so a resize must not turn it on.
    app.mainWindow.userResize();
    EXPECT_FALSE(app.settings.RandomizerEnabled);  // nothing to resume

    // Pausing is enough to make the next resize switch on, even though the configuration started
    // with switching off.
    app.switcher.pause();
    // No separate resize is sent: minimising the window counts as one, and that is what resumes
    // the switching.
    app.mainWindow.userClick(app.mainWindow.cmdMinimize);
    EXPECT_EQ(app.mainWindow.state(), ui::WindowState::Minimized);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_FALSE(app.switcher.paused());
}

}  // namespace
}  // namespace qbx
