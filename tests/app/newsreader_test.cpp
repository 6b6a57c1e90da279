// Starting the newsreader, the watch for its window, Bring To Top and Minimize, and the
// end of the program with the newsreader.

#include "app/newsreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch.h"
#include "signatures/known_newsreaders.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using Journal = std::vector<std::string>;

// The handle under which the fakes list the newsreader's window, and the 7 in journal entries such
// as "minimize 7". It must not be 0, which the watch reports when it has no window.
constexpr platform::WindowHandle kNewsreader = 7;

// Notes in the journal when a window is shown, hidden or minimised, and when asked, when
// one of its controls is.
class WindowLog : public ui::WindowObserver {
public:
    WindowLog(ui::Window& window, Journal& journal, bool controls = false)
        : window_(window), journal_(journal), controls_(controls) {
        // The window keeps this object's address, so a log must stay where it was built and must
        // be gone before its window is.
        window.setObserver(this);
    }
    ~WindowLog() override { window_.setObserver(nullptr); }
    void controlChanged(ui::Control& control, ui::Property property) override {
        if (controls_ && property == ui::Property::Visible) {
            journal_.push_back(control.name() + (control.visible() ? " shown" : " hidden"));
        }
    }
    // Only the change to minimised is noted. Restoring a window leaves no entry, so tests can
    // bring the main window back without disturbing the journal.
    void windowChanged(ui::WindowProperty property) override {
        if (property == ui::WindowProperty::Visible) {
            journal_.push_back(window_.name() + (window_.visible() ? " shown" : " hidden"));
        } else if (property == ui::WindowProperty::State &&
                   window_.state() == ui::WindowState::Minimized) {
            journal_.push_back(window_.name() + " minimised");
        }
    }
    void timerChanged(ui::Timer&) override {}
    void menuChanged(ui::MenuItem&) override {}
    void eventsPosted() override {}

private:
    ui::Window& window_;
    Journal& journal_;
    bool controls_;
};

class NewsreaderTest : public ::testing::Test {
protected:
    // A data folder whose configuration names the newsreader "/news/agent", and these
    // lines after it.
    App& start(std::vector<std::string> config = {}) {
        // Inserted at the front, so a test's own lines follow the newsreader's two. The parameter
        // is a copy, and the caller's list stays as it was.
        config.insert(config.begin(), {"SigNewsreaderPath=/news/", "SigNewsreader=agent"});
        t.writeConfig(config);
        t.writeDatabase({Record("One", "first\r\n"), Record("Two", "second\r\n")});
        return t.start();
    }
    // From now on, the fakes and the windows note what happens.
    void keepJournal(App& app) {
        // One journal for the fakes and the windows puts their entries in a single order, which is
        // what these tests check. It is attached after start-up, so the start's own steps are not
        // in it.
        t.fakes.programs.journal = &journal;
        t.fakes.windows.journal = &journal;
        // Held by pointer because the windows keep the logs' addresses: growing the vector moves
        // the pointers but not the logs.
        form1Log.emplace_back(std::make_unique<WindowLog>(app.mainWindow, journal));
        form1Log.emplace_back(std::make_unique<WindowLog>(app.launchWait, journal));
    }
    // Started programs open the newsreader's window at once.
    void startedProgramsOpenTheirWindow() {
        // Runs inside the start itself, so the window is already there for the checks the program
        // makes right afterwards.
        t.fakes.programs.onStart = [this] { t.fakes.windows.titles[kNewsreader] = "Agent - News"; };
    }
    void openNewsreader() { t.fakes.windows.titles[kNewsreader] = "Agent - News"; }
    void closeNewsreader() { t.fakes.windows.titles.erase(kNewsreader); }
    // The fake process only counts requests to end, so the test goes on and can look at the
    // program afterwards.
    bool ended() { return t.fakes.process.endRequests > 0; }
    // The shutdown setting on, the newsreader seen, and the second signature edited.
    App& editWhileTheNewsreaderRuns() {
        App& app = start({"Shutdown_With_Agent=True"});
        openNewsreader();
        // The watch has to see the newsreader once, with the setting on, before its closing can
        // end the program.
        app.mainWindow.newsreaderWatchTimer.tick();
        app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
        // Selected before the text is set, because the edit belongs to the signature that is open
        // at that moment.
        app.mainWindow.lstCurrentSig.setListIndex(1);
        app.mainWindow.txtSignature.setText("edited\r\n");
        EXPECT_TRUE(app.editor.changed());
        return app;
    }

    TestApp t;
    Journal journal;
    // Declared last and so destroyed first. Each log detaches from its window on the way out, so
    // the program in t must still exist then.
    std::vector<std::unique_ptr<WindowLog>> form1Log;
};

TEST_F(NewsreaderTest, LaunchStartsTheProgramThenStepsBackAndRaisesItsWindow) {
    App& app = start();
    startedProgramsOpenTheirWindow();
    keepJournal(app);
    app.mainWindow.userClick(app.mainWindow.cmdLaunchNewsreader);

    // One look at the window list comes before the start and two follow it. Only then does the
    // main window step back, and the newsreader is raised last so that it ends up in front.
    EXPECT_EQ(journal,
              (Journal{"topLevelWindows", "start /news/agent", "topLevelWindows", "topLevelWindows",
                       "Form1 minimised", "showDefault 7", "bringToTop 7"}));
    ASSERT_EQ(t.fakes.programs.started.size(), 1u);
    EXPECT_TRUE(t.fakes.programs.started[0].arguments.empty());
    EXPECT_EQ(t.fakes.programs.started[0].state, platform::StartWindowState::Normal);
    // A minimised window still counts as visible, so stepping back is not hiding.
    EXPECT_TRUE(app.mainWindow.visible());
    // The timer has not ticked in this test: the launch's own checks recorded the window and
    // switched the buttons.
    EXPECT_EQ(app.watch.window(), kNewsreader);
    EXPECT_TRUE(app.mainWindow.cmdNewsreaderToTop.visible());
    EXPECT_FALSE(app.mainWindow.cmdLaunchNewsreader.visible());
    EXPECT_TRUE(t.fakes.messages.shown.empty());

    // The wait window was loaded, filled and centred, and stays hidden.
    EXPECT_FALSE(app.launchWait.visible());
    EXPECT_EQ(app.launchWait.Label2.text(), "Quillbox - Version .99b4r1");
    // In numbers, (15360 - 5070) / 2 is 5145 and, on the next line, (11520 - 1365) / 2 is 5077,
    // the half being dropped by the integer division.
    EXPECT_EQ(app.launchWait.place().left, (1024 * 15 - 5070) / 2);
    EXPECT_EQ(app.launchWait.place().top, (768 * 15 - 1365) / 2);
}

TEST_F(NewsreaderTest, AWaitWindowShownByThenIsHiddenBeforeTheMainWindowStepsBack) {
    App& app = start();
    startedProgramsOpenTheirWindow();
    // Shown before the journal is attached, so the only entry for this window is its hiding.
    app.launchWait.show();
    keepJournal(app);
    app.mainWindow.userClick(app.mainWindow.cmdLaunchNewsreader);
    EXPECT_EQ(journal,
              (Journal{"topLevelWindows", "start /news/agent", "topLevelWindows", "topLevelWindows",
                       "Form5 hidden", "Form1 minimised", "showDefault 7", "bringToTop 7"}));
}

TEST_F(NewsreaderTest, AWindowNotYetOpenIsNotRaisedButTheMainWindowStepsBackAllTheSame) {
    App& app = start();
    keepJournal(app);
    app.mainWindow.userClick(app.mainWindow.cmdLaunchNewsreader);
    // The same steps as a full launch up to the minimising. With no window found, the two raising
    // entries are absent.
    EXPECT_EQ(journal, (Journal{"topLevelWindows", "start /news/agent", "topLevelWindows",
                                "topLevelWindows", "Form1 minimised"}));
    EXPECT_TRUE(app.mainWindow.cmdLaunchNewsreader.visible());

    // A second click starts it a second time: nothing looks for a running one.
    app.mainWindow.userSetState(ui::WindowState::Normal);
    app.mainWindow.userClick(app.mainWindow.cmdLaunchNewsreader);
    EXPECT_EQ(t.fakes.programs.started.size(), 2u);
}

TEST_F(NewsreaderTest, TheCommandLineIsTheFolderAndTheNameJoinedOrItsWords) {
    // Folder and name are joined with nothing between them, and the result is split into words.
    // The first word is the program and the rest are its arguments; quotation marks keep 'Agent -
    // tin' together as one argument and are themselves dropped.
    const struct {
        const char* folder;
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"/news/", "agent", "/news/agent", {}},
        // A hand-edited folder without its separator names another file.
        {"/news", "agent", "/newsagent", {}},
        {"", "x-terminal-emulator -e tin", "x-terminal-emulator", {"-e", "tin"}},
        {"/usr/bin/",
         "xterm -T 'Agent - tin' -e tin -r",
         "/usr/bin/xterm",
         {"-T", "Agent - tin", "-e", "tin", "-r"}},
    };
    for (const auto& c : cases) {
        TestApp run;
        run.writeConfig(
            {std::string("SigNewsreaderPath=") + c.folder, std::string("SigNewsreader=") + c.name});
        App& app = run.start();
        app.mainWindow.userClick(app.mainWindow.cmdLaunchNewsreader);
        ASSERT_EQ(run.fakes.programs.started.size(), 1u) << c.name;
        EXPECT_EQ(run.fakes.programs.started[0].program, c.program) << c.name;
        EXPECT_EQ(run.fakes.programs.started[0].arguments, c.arguments) << c.name;
    }
}

TEST_F(NewsreaderTest, AStartThatFailsSaysWhyOnceAndTheProgramStaysAsItWas) {
    // The cases fail at different points. In the first the starter is asked and refuses; in the
    // second the command cannot be split into words, so the starter is not reached although it
    // would have succeeded.
    const struct {
        const char* name;
        bool starterSucceeds;
        const char* message;
        size_t starts;
    } cases[] = {
        {"agent", false,
         "The newsreader could not be started: No such file or directory.\n\nCommand: "
         "/news/agent",
         1},
        {"agent 'News", true,
         "The newsreader could not be started: a quotation mark or a backslash at its end is "
         "left open.\n\nCommand: /news/agent 'News",
         0},
    };
    for (const auto& c : cases) {
        TestApp run;
        run.writeConfig({"SigNewsreaderPath=/news/", std::string("SigNewsreader=") + c.name});
        App& app = run.start();
        run.fakes.programs.succeed = c.starterSucceeds;
        run.fakes.windows.journal = &journal;
        // The journal belongs to the test and not to the case, so entries of the earlier case have
        // to go.
        journal.clear();
        app.mainWindow.userClick(app.mainWindow.cmdLaunchNewsreader);

        EXPECT_EQ(run.fakes.programs.started.size(), c.starts) << c.name;
        ASSERT_EQ(run.fakes.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(run.fakes.messages.shown[0].text, c.message);
        // The main window steps back only after a start that worked, so the user is not left with
        // nothing on the screen.
        EXPECT_EQ(app.mainWindow.state(), ui::WindowState::Normal) << c.name;
        // Only the check before the start: no step back follows.
        EXPECT_EQ(journal, Journal{"topLevelWindows"}) << c.name;
        // A failed start is reported and no more: it must not set the program on its way out.
        EXPECT_FALSE(app.state.exiting);
    }
}

TEST_F(NewsreaderTest, StartUpLaunchesBeforeTheDatabaseIsReadAndShowsTheWindowMinimised) {
    t.writeConfig({"SigNewsreaderPath=/news/", "SigNewsreader=agent", "Launch_Agent=True"});
    t.writeDatabase({Record("One", "first\r\n")});
    // Builds the program without starting it, so the logs can be attached in time to see the
    // windows appear.
    App& app = t.create();
    // The windows fake gets no journal here, so looks at the window list leave no entries in this
    // test.
    t.fakes.programs.journal = &journal;
    WindowLog form1(app.mainWindow, journal);
    WindowLog form4(app.splash, journal);
    t.start();

    // The start comes before any window is shown. The main window is shown and then minimised, and
    // the splash window comes and goes after that.
    EXPECT_EQ(journal, (Journal{"start /news/agent", "Form1 shown", "Form1 minimised",
                                "Form4 shown", "Form4 hidden"}));
    EXPECT_TRUE(app.mainWindow.visible());
    EXPECT_EQ(app.mainWindow.state(), ui::WindowState::Minimized);
    EXPECT_EQ(app.mainWindow.lblMessage.text(), "Starting up Agent...");
}

TEST_F(NewsreaderTest, StartUpWithoutAChosenNewsreaderStartsNothingAndSaysSo) {
    // The empty name leaves nothing to launch although launching is turned on. The user is told in
    // the message line, without a dialog to answer.
    App& app = t.start({Record("One", "first\r\n")}, {"SigNewsreader=", "Launch_Agent=True"});
    EXPECT_TRUE(t.fakes.programs.started.empty());
    EXPECT_TRUE(t.fakes.messages.shown.empty());
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " No newsreader started: choose one on the Setup tab.");
    EXPECT_EQ(app.mainWindow.state(), ui::WindowState::Normal);
}

TEST_F(NewsreaderTest, TheButtonsFollowTheNewsreaderOnlyWhileATargetFileIsSet) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    const auto buttons = [&f] {
        // The order is start, Bring To Top, Minimize. The first is visible exactly when the other
        // two are not.
        return std::vector<bool>{f.cmdLaunchNewsreader.visible(), f.cmdNewsreaderToTop.visible(),
                                 f.cmdMinimizeNewsreader.visible()};
    };
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
    // The last argument turns on notes about controls, which the order check below relies on.
    WindowLog log(f, journal, true);
    openNewsreader();
    f.newsreaderWatchTimer.tick();
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, true}));
    closeNewsreader();
    f.newsreaderWatchTimer.tick();
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
    // Always in the same order: Bring To Top, Minimize, then the start button.
    EXPECT_EQ(journal,
              (Journal{"cmdAgentTop shown", "cmdAgentRestore shown", "cmdStartAgent hidden",
                       "cmdAgentTop hidden", "cmdAgentRestore hidden", "cmdStartAgent shown"}));

    // Without a target file the buttons keep whatever they show, while the check goes on.
    app.settings.SigTargetFile.clear();
    openNewsreader();
    f.newsreaderWatchTimer.tick();
    // With a target file set, this tick would have given false, true, true, as it did above.
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(app.watch.running());
}

TEST_F(NewsreaderTest, TheWatchRecordsTheFirstMatchingWindowOfTheList) {
    App& app = start();
    EXPECT_TRUE(app.mainWindow.newsreaderWatchTimer.enabled());
    EXPECT_EQ(app.mainWindow.newsreaderWatchTimer.interval(), 1000);
    // Handles 3 and 9 match: case is ignored, and the title must begin with the name, a space and
    // a dash. Handle 4 has no space before its dash, and handle 5 has another word in front.
    t.fakes.windows.titles = {{2, "Pan"},
                              {3, "AGENT - first"},
                              {4, "Agent- not"},
                              {5, "My Agent - no"},
                              {9, "Agent - second"}};
    app.mainWindow.newsreaderWatchTimer.tick();
    const std::vector<signatures::NewsreaderWindow> found = signatures::FindNewsreaderWindows(
        app.services.windows, signatures::NewsreaderTitlePattern(app.settings).pattern);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].handle, 3u);
    EXPECT_EQ(found[1].handle, 9u);
    EXPECT_EQ(found[1].title, "Agent - second");
    EXPECT_TRUE(app.watch.running());
    // Of the two matches, the one that comes first in the window list is recorded.
    EXPECT_EQ(app.watch.window(), 3u);

    t.fakes.windows.titles.clear();
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_FALSE(app.watch.running());
    // A check that finds nothing clears the old handle, so a later request cannot go to a window
    // that has closed.
    EXPECT_EQ(app.watch.window(), 0u);
}

TEST_F(NewsreaderTest, TheConfigurationNamesAnotherTitle) {
    // The leading asterisk stands for any text before the name. The title given here takes the
    // place of the usual one, so the Agent window is passed over even though it is listed first.
    App& app = start({"NewsreaderWindowTitle=*Mozilla Thunderbird"});
    t.fakes.windows.titles = {{2, "Agent - News"}, {4, "Inbox - Mozilla Thunderbird"}};
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_EQ(app.watch.window(), 4u);
}

TEST_F(NewsreaderTest, BringToTopStepsBackChecksAndRaisesTheWindowFound) {
    App& app = start();
    openNewsreader();
    // This tick makes the Bring To Top button visible, so the user's click can reach it.
    app.mainWindow.newsreaderWatchTimer.tick();
    keepJournal(app);
    app.mainWindow.userClick(app.mainWindow.cmdNewsreaderToTop);
    // The window is looked for again after the step back, so the one raised is the one found now
    // and not the one from the last tick.
    EXPECT_EQ(journal,
              (Journal{"Form1 minimised", "topLevelWindows", "showDefault 7", "bringToTop 7"}));

    // With the window gone by the click, the main window still steps back.
    app.mainWindow.userSetState(ui::WindowState::Normal);
    closeNewsreader();
    journal.clear();
    LookForNewsreader(app);
    // The check just before found no newsreader, and the button is hidden then, so its handler is
    // called directly. The first journal entry below comes from that check, the last from the
    // handler.
    app.mainWindow.cmdNewsreaderToTop.onClick();
    EXPECT_EQ(journal, (Journal{"topLevelWindows", "Form1 minimised", "topLevelWindows"}));
}

TEST_F(NewsreaderTest, MinimizeActsOnTheWindowOfTheLastCheckWithoutANewOne) {
    App& app = start();
    openNewsreader();
    app.mainWindow.newsreaderWatchTimer.tick();
    closeNewsreader();  // gone since the check: the request goes to a window that is no more
    keepJournal(app);
    app.mainWindow.userClick(app.mainWindow.cmdMinimizeNewsreader);
    // There is no look at the window list in the journal: the handle recorded by the last tick is
    // used as it is.
    EXPECT_EQ(journal, Journal{"minimize 7"});

    // No window recorded: nothing to ask.
    app.mainWindow.newsreaderWatchTimer.tick();
    journal.clear();
    // Called directly, because the tick that cleared the recorded window also hid this button.
    app.mainWindow.cmdMinimizeNewsreader.onClick();
    EXPECT_EQ(journal, Journal{});
    EXPECT_EQ(app.mainWindow.state(), ui::WindowState::Normal);
}

TEST_F(NewsreaderTest, WithTheShutdownSettingTheFirstTickWithoutTheNewsreaderEndsTheProgram) {
    App& app = start({"Shutdown_With_Agent=True"});
    // Kept for comparison at the end: ending with the newsreader must not rewrite the
    // configuration.
    const std::string configuration = t.readFile("quillbox.INI");
    for (int i = 0; i < 5; ++i) {
        // A program started before its newsreader must not end at once, so absence counts only
        // after the newsreader has been seen.
        app.mainWindow.newsreaderWatchTimer.tick();  // never seen yet: nothing ends
    }
    openNewsreader();
    app.mainWindow.newsreaderWatchTimer.tick();
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_TRUE(app.watch.seen());
    EXPECT_FALSE(ended());

    closeNewsreader();
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_TRUE(ended());
    EXPECT_TRUE(app.state.exiting);
    // The watch stops once the program is ending, so no further tick can ask for the end a second
    // time.
    EXPECT_FALSE(app.mainWindow.newsreaderWatchTimer.enabled());
    EXPECT_EQ(t.readFile("quillbox.INI"), configuration);
}

TEST_F(NewsreaderTest, WithoutTheShutdownSettingTheProgramNeverEndsByItself) {
    App& app = start({"Shutdown_With_Agent=False"});
    for (int round = 0; round < 3; ++round) {
        openNewsreader();
        app.mainWindow.newsreaderWatchTimer.tick();
        closeNewsreader();
        app.mainWindow.newsreaderWatchTimer.tick();
    }
    EXPECT_FALSE(ended());
    // With the setting off, a newsreader that is found is not even remembered as seen.
    EXPECT_FALSE(app.watch.seen());

    // A newsreader that ran while the setting was off does not count once it is on.
    openNewsreader();
    app.mainWindow.newsreaderWatchTimer.tick();
    // Turned on after the tick that found the newsreader. Since that tick did not count, the
    // closing that follows ends nothing.
    app.mainWindow.chkEndWithNewsreader.setTicked(true);
    closeNewsreader();
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_FALSE(ended());
}

TEST_F(NewsreaderTest, EndingWithTheNewsreaderSavesThePendingEditFirst) {
    App& app = editWhileTheNewsreaderRuns();

    closeNewsreader();
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_TRUE(ended());
    // The spaces at the end of the stored text are taken off first, so only the edited text itself
    // is compared.
    EXPECT_EQ(formats::withoutTrailingSpaces(t.records().at(1).Text), "edited\r\n");
}

TEST_F(NewsreaderTest, StayingWithAnEditThatCannotBeSavedKeepsTheWatchWithoutAskingAgain) {
    App& app = editWhileTheNewsreaderRuns();
    // Putting a folder where the database file was makes the save fail, which leads to the
    // question whether to leave without the edit.
    testing::RemoveAll(t.path("qbx.dat"));
    testing::MakeFolders(t.path("qbx.dat"));  // the save fails, even for root

    closeNewsreader();
    t.fakes.messages.answers = {false};  // stay
    std::vector<bool> watchingWhileAsked;
    // Records the timer's state at the moment of the question. It must be off, because a dialog
    // runs its own message loop and another tick could ask again on top of it.
    t.fakes.messages.whileAsking = [&] {
        watchingWhileAsked.push_back(app.mainWindow.newsreaderWatchTimer.enabled());
    };
    app.mainWindow.newsreaderWatchTimer.tick();
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(watchingWhileAsked, std::vector<bool>{false});
    EXPECT_FALSE(ended());
    EXPECT_TRUE(app.mainWindow.newsreaderWatchTimer.enabled());
    // Staying forgets that the newsreader was seen. Without that, each later tick would find it
    // gone and ask the same question again.
    EXPECT_FALSE(app.watch.seen());

    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_EQ(t.fakes.messages.shown.size(), 1u);
    openNewsreader();
    // Seeing the newsreader once more arms the shutdown again, so its next closing leads to a
    // second question.
    app.mainWindow.newsreaderWatchTimer.tick();
    closeNewsreader();
    t.fakes.messages.answers = {true};  // leave without it
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_TRUE(ended());
}

TEST_F(NewsreaderTest, TheNewsreaderClosingWhileExitAsksAboutTheEditAsksNothingMore) {
    App& app = editWhileTheNewsreaderRuns();
    testing::RemoveAll(t.path("qbx.dat"));
    testing::MakeFolders(t.path("qbx.dat"));  // the save fails, even for root

    // The newsreader closes while the question is open, and the dialog's loop runs the
    // timer, which has ticked whatever the way out did with it.
    closeNewsreader();
    // Two ways in are tried while the question is open: a tick of the timer, and its handler
    // called directly, so the handler is covered even if the timer is off.
    t.fakes.messages.whileAsking = [&] {
        app.mainWindow.newsreaderWatchTimer.tick();
        app.mainWindow.newsreaderWatchTimer.onTick();
    };
    t.fakes.messages.answers = {false};  // stay
    app.mainWindow.userMenu(app.mainWindow.mnuExit);
    // Neither of the two ticks may add a question of its own or end the program behind the open
    // dialog.
    EXPECT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(app.state.exiting);
    // The user chose to stay, so the watch has to be running again after the cancelled exit.
    EXPECT_TRUE(app.mainWindow.newsreaderWatchTimer.enabled());

    // Once the question is answered, the next tick finds the newsreader gone.
    t.fakes.messages.whileAsking = nullptr;
    t.fakes.messages.answers = {true};  // leave without it
    // The ticks during the question did not use up the newsreader's closing, so this one still
    // acts on it: it asks once more, and the answer lets the program end.
    app.mainWindow.newsreaderWatchTimer.tick();
    EXPECT_EQ(t.fakes.messages.shown.size(), 2u);
    EXPECT_TRUE(ended());
}

}  // namespace
}  // namespace qbx
