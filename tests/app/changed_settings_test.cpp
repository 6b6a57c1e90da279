// A changed setting never vanishes without a word: an exit the user chose asks whether to
// save it, an end nobody chose keeps it for the next start, which offers it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/startup.h"
#include "signatures/kept_settings.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using SaveChoice = platform::MessageBoxes::SaveChoice;

// Drives the whole program through a fake desktop and checks what becomes of an unsaved setting
// when the program ends. Session starts an app on a prepared folder, the two tables of ends supply
// the ways out, and the tests cross those ways with the answers a user can give. Evidence is read
// from outside the app: the messages shown, the end requests, the configuration file and the kept
// file. Answers must be queued in the fakes before the action that asks for them, because the
// question is asked and answered inside that call. The last test leaves the app out and calls the
// kept-settings functions directly.
constexpr platform::WindowHandle kNewsreader = 7;
// The line end belongs to the searched text, so a match covers the whole value as the file holds
// it.
constexpr const char* kHeadersOn = "Headers_Enabled=True\r\n";
constexpr const char* kQuestion =
    "The settings have changed since they were last saved.\n\nSave them before Quillbox ends?";

// A run on a folder whose configuration has Use Headers off and ends Quillbox with the
// newsreader, whose window the watch has seen.
struct Session {
    explicit Session(const std::vector<std::string>& config = {}) : app(start(config)) {}

    App& start(const std::vector<std::string>& config) {
        // The config argument is added after these lines, and a later line wins over an earlier
        // one with the same key, so a test can both add to and override this base.
        std::vector<std::string> lines = {"SigNewsreaderPath=/news/", "SigNewsreader=agent",
                                          "Shutdown_With_Agent=True"};
        lines.insert(lines.end(), config.begin(), config.end());
        t.writeConfig(lines);
        t.writeDatabase({Record("One", "first\r\n"), Record("Two", "second\r\n")});
        App& started = t.start();
        t.fakes.windows.titles[kNewsreader] = "Agent - News";
        // The watch has to see the newsreader's window once before its absence can mean that it
        // closed. This tick gives it that sighting; without it the "newsreader closed" end would
        // have nothing to notice.
        started.mainWindow.newsreaderWatchTimer.tick();
        configuration = t.readFile("quillbox.INI");
        return started;
    }
    // The user ticks Use Headers, on the Setup tab.
    void changeASetting() {
        // The tab is selected first because userClick does nothing on a hidden control. The click
        // toggles the box, so a second click on it undoes the change.
        app.mainWindow.setCurrentTabNumber(ui::MainWindow::SetupTab);
        app.mainWindow.userClick(app.mainWindow.chkUseHeaders);
        // A failed ASSERT leaves this helper but not the test that called it; the failure is still
        // recorded.
        ASSERT_TRUE(app.settings.UseHeaders);
    }
    // The fake process counts requests to end instead of ending, so the test can go on to look at
    // the app and its files.
    bool ended() const { return t.fakes.process.endRequests > 0; }
    bool headersSaved() const {
        return t.readFile("quillbox.INI").find(kHeadersOn) != std::string::npos;
    }
    // Computes the path from the state folder and the data folder; the file need not exist, which
    // lets tests also check that nothing was kept.
    std::string keptFile() const {
        return signatures::KeptSettingsPath(t.stateHome() + "/quillbox", t.folder());
    }
    const std::vector<testing::FakeMessageBoxes::Message>& asked() const {
        return t.fakes.messages.shown;
    }

    // The order of these members matters: app is initialised by start(), which uses t and assigns
    // configuration, so both must be constructed before it.
    TestApp t;
    std::string configuration;  // as the start found it
    App& app;
};

const struct {
    const char* way;
    std::function<void(App&)> take;
} kWaysTheUserEnds[] = {
    {"the Exit button",
     [](App& app) {
         app.mainWindow.setCurrentTabNumber(ui::MainWindow::MainTab);
         app.mainWindow.userClick(app.mainWindow.cmdExit);
     }},
    {"File > Exit", [](App& app) { app.mainWindow.userMenu(app.mainWindow.mnuExit); }},
    {"the window's close button", [](App& app) { app.mainWindow.userClose(); }},
};

// Runs three ways out with three answers, nine fresh sessions in all. Save and Discard both end
// the program and differ in the file; Cancel leaves the window up and the file unchanged.
TEST(ChangedSettings, AnExitTheUserChoseAsksSaveDiscardOrCancel) {
    const struct {
        const char* answer;
        SaveChoice choice;
        bool ends;
        bool saved;
    } answers[] = {
        {"Save", SaveChoice::Save, true, true},
        {"Discard", SaveChoice::Discard, true, false},
        {"Cancel", SaveChoice::Cancel, false, false},
    };
    for (const auto& way : kWaysTheUserEnds) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(way.way) + ", " + a.answer);
            Session s;
            s.changeASetting();
            s.t.fakes.messages.saveChoices = {a.choice};
            way.take(s.app);
            // Stops here if the question was not asked exactly once, since the next line indexes
            // the first message.
            ASSERT_EQ(s.asked().size(), 1u);
            EXPECT_EQ(s.asked()[0].text, kQuestion);
            EXPECT_EQ(s.ended(), a.ends);
            EXPECT_EQ(s.app.mainWindow.visible(), !a.ends);
            EXPECT_EQ(s.headersSaved(), a.saved);
            // An exit the user answered leaves no kept copy, whichever answer it was; otherwise
            // the next start would offer settings already dealt with.
            EXPECT_FALSE(testing::PathExists(s.keptFile()));
            if (!a.ends) {
                // The change stays, and the next exit asks again.
                EXPECT_TRUE(s.app.settings.UseHeaders);
                EXPECT_TRUE(s.app.mainWindow.chkUseHeaders.ticked());
                // A second exit needs a new answer. The count of two then shows that Cancel did
                // not use up the question.
                s.t.fakes.messages.saveChoices = {SaveChoice::Discard};
                way.take(s.app);
                EXPECT_EQ(s.asked().size(), 2u);
                EXPECT_TRUE(s.ended());
            }
        }
    }
}

// What the program itself does to the settings, or what was saved already, is no change.
TEST(ChangedSettings, NothingIsAskedWithoutAChangeSinceTheStartOrTheLastSave) {
    const struct {
        const char* situation;
        std::vector<std::string> config;
        std::function<void(Session&)> before;
    } cases[] = {
        {"nothing done", {}, [](Session&) {}},
        {"a change saved",
         {},
         [](Session& s) {
             s.changeASetting();
             s.app.mainWindow.userClick(s.app.mainWindow.cmdSaveConfig);
         }},
        {"a change undone",
         {},
         [](Session& s) {
             // Ticking and unticking brings the setting back to its starting value, so being
             // touched is not enough to count as a change.
             s.changeASetting();
             s.app.mainWindow.userClick(s.app.mainWindow.chkUseHeaders);
             ASSERT_FALSE(s.app.settings.UseHeaders);
         }},
        {"switching on, paused by the editor",
         {"StartRandomizer=True"},
         [](Session& s) {
             // Picking a signature on the Editor tab makes the program pause switching by itself.
             // That pause must not look like a setting the user changed.
             s.app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
             s.app.mainWindow.userSelectItem(s.app.mainWindow.lstCurrentSig, 1);
             ASSERT_TRUE(s.app.switcher.paused());
         }},
        {"switching on", {"StartRandomizer=True"}, [](Session&) {}},
    };
    for (const auto& c : cases) {
        for (const auto& way : kWaysTheUserEnds) {
            SCOPED_TRACE(std::string(c.situation) + ", " + way.way);
            Session s(c.config);
            c.before(s);
            way.take(s.app);
            // Other messages are allowed here; what must not appear is the question about saving.
            for (const auto& message : s.asked()) {
                EXPECT_NE(message.text, kQuestion);
            }
            EXPECT_TRUE(s.ended());
        }
    }
}

// Saving while the editor pauses switching keeps switching on for the next start.
TEST(ChangedSettings, SavingWhileTheEditorPausesSwitchingKeepsItOn) {
    Session s({"StartRandomizer=True"});
    s.app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
    s.app.mainWindow.userSelectItem(s.app.mainWindow.lstCurrentSig, 1);
    ASSERT_TRUE(s.app.switcher.paused());
    s.app.mainWindow.userMenu(s.app.mainWindow.mnuSave);
    // The pause is a passing state of the switcher. Were it written as the setting, this line
    // would read False and the next start would not switch.
    EXPECT_NE(s.t.readFile("quillbox.INI").find("StartRandomizer=True\r\n"), std::string::npos);
}

TEST(ChangedSettings, ASaveThatFailsKeepsTheProgramAndTheChange) {
    Session s;
    s.changeASetting();
    // A folder under the file's name makes the write fail. The file has to go first, since a
    // folder cannot be made where a file of that name stands.
    testing::RemoveAll(s.t.path("quillbox.INI"));
    ASSERT_TRUE(testing::MakeFolders(s.t.path("quillbox.INI")));
    s.t.fakes.messages.saveChoices = {SaveChoice::Save};
    s.app.mainWindow.userMenu(s.app.mainWindow.mnuExit);
    EXPECT_FALSE(s.ended());
    EXPECT_TRUE(s.app.settings.UseHeaders);
    EXPECT_EQ(s.app.state.status.shows(), StatusLine::Shows::Failure);
    // rfind with position 0 succeeds only at the start of the text, so this is a prefix check that
    // leaves the rest of the message open.
    EXPECT_EQ(s.app.mainWindow.lblMessage.text().rfind(
                  " The configuration could not be saved to " + s.t.path("quillbox.INI"), 0),
              0u)
        << s.app.mainWindow.lblMessage.text();
}

const struct {
    const char* end;
    std::function<void(Session&)> come;
} kEndsNobodyChose[] = {
    {"the newsreader closed",
     [](Session& s) {
         // Relies on Session::start: the window was seen there, and Shutdown_With_Agent=True makes
         // its disappearance end the program on the next tick.
         s.t.fakes.windows.titles.erase(kNewsreader);
         s.app.mainWindow.newsreaderWatchTimer.tick();
     }},
    {"the desktop session ended", [](Session& s) { s.app.mainWindow.userDestroy(); }},
};

TEST(ChangedSettings, AnEndNobodyChoseKeepsThemWithoutAskingAndTheNextStartOffersThem) {
    const struct {
        const char* answer;
        bool yes;
    } answers[] = {{"Yes", true}, {"No", false}};
    for (const auto& end : kEndsNobodyChose) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(end.end) + ", " + a.answer);
            Session s;
            s.changeASetting();
            end.come(s);
            EXPECT_TRUE(s.ended());
            EXPECT_TRUE(s.asked().empty());
            // The kept settings go to their own file; the configuration must still hold the very
            // bytes it had after the start.
            EXPECT_EQ(s.t.readFile("quillbox.INI"), s.configuration);
            ASSERT_TRUE(testing::PathExists(s.keptFile()));
            EXPECT_NE(testing::ReadBytes(s.keptFile()).find(kHeadersOn), std::string::npos);

            // The next start on the same folder, with the same state folder.
            TestApp next;
            // The copied environment leads the second app to the first one's folders, which is why
            // the checks below read s's files after next has run.
            next.fakes.environment = s.t.fakes.environment;
            // Queued before start(), which asks the question itself.
            next.fakes.messages.answers = {a.yes};
            const App& again = next.start();
            ASSERT_EQ(next.fakes.messages.shown.size(), 1u);
            EXPECT_NE(next.fakes.messages.shown[0].text.find(s.keptFile()), std::string::npos)
                << next.fakes.messages.shown[0].text;
            // Yes puts the kept settings into the configuration file during the start, without a
            // further save; No leaves the file as it was.
            EXPECT_EQ(s.headersSaved(), a.yes);
            EXPECT_EQ(again.settings.UseHeaders, a.yes);
            EXPECT_EQ(again.mainWindow.chkUseHeaders.ticked(), a.yes);
            // Either answer removes the kept file, so the offer is made once.
            EXPECT_FALSE(testing::PathExists(s.keptFile()));
        }
    }
}

TEST(ChangedSettings, AnEndNobodyChoseWithoutAChangeKeepsNothing) {
    for (const auto& end : kEndsNobodyChose) {
        Session s;
        end.come(s);
        EXPECT_TRUE(s.ended()) << end.end;
        // Even the program's folder under the state home is not created when there is nothing to
        // keep.
        EXPECT_FALSE(testing::PathExists(s.t.stateHome() + "/quillbox")) << end.end;
    }
}

// Each data folder has its own kept settings; another folder's start leaves them alone.
TEST(ChangedSettings, KeptSettingsAreOfferedOnlyOnTheirOwnDataFolder) {
    Session s;
    s.changeASetting();
    s.app.mainWindow.userDestroy();
    ASSERT_TRUE(testing::PathExists(s.keptFile()));

    TestApp other;
    // Shares the state home but has its own data folder, so the kept file is within reach and just
    // the data folder tells the two apart.
    other.fakes.environment.variables["XDG_STATE_HOME"] = s.t.stateHome();
    other.writeConfig();
    other.writeDatabase({Record("One", "first\r\n")});
    // Yes is queued so that a mistaken offer would be accepted and show up in the checks below.
    other.fakes.messages.answers = {true};
    other.start();
    EXPECT_TRUE(other.fakes.messages.shown.empty());
    EXPECT_TRUE(testing::PathExists(s.keptFile()));
    EXPECT_EQ(other.readFile("quillbox.INI").find(kHeadersOn), std::string::npos);
}

TEST(KeptSettings, AFileNamingAnotherFolderOrNoDatabaseIsNotTaken) {
    testing::TemporaryFolder state;
    const signatures::Settings settings = signatures::DefaultSettings("/data/one");
    ASSERT_TRUE(
        signatures::KeepSettings(state.folder(), "/data/one", settings, {"1", "01-01-2026"}));
    const std::string path = signatures::KeptSettingsPath(state.folder(), "/data/one");
    // The path depends on the data folder, so two folders sharing a state folder do not overwrite
    // each other's kept settings.
    EXPECT_NE(path, signatures::KeptSettingsPath(state.folder(), "/data/two"));
    ASSERT_TRUE(signatures::KeptSettings(state.folder(), "/data/one").has_value());
    EXPECT_EQ(*signatures::KeptSettings(state.folder(), "/data/one"), settings);

    const std::string bytes = testing::ReadBytes(path);
    const struct {
        const char* damage;
        std::string bytes;
    } cases[] = {
        {"another folder named", "DataFolder=/data/two\r\n" + bytes.substr(bytes.find('\n') + 1)},
        {"no folder named", bytes.substr(bytes.find('\n') + 1)},
        {"no database named", "DataFolder=/data/one\r\nSigDBaseFile=\r\n"},
    };
    for (const auto& c : cases) {
        testing::WriteBytes(path, c.bytes);
        EXPECT_FALSE(signatures::KeptSettings(state.folder(), "/data/one").has_value()) << c.damage;
    }
    // The file still holds the last damaged contents, so forgetting works on a file that
    // KeptSettings refuses to read.
    EXPECT_TRUE(signatures::ForgetKeptSettings(state.folder(), "/data/one"));
    EXPECT_FALSE(testing::PathExists(path));
    // Nothing to remove is no failure.
    EXPECT_TRUE(signatures::ForgetKeptSettings(state.folder(), "/data/one"));
}

}  // namespace
}  // namespace qbx
