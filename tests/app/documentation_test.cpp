// The documentation commands of the Help menu and the About tab.

#include "app/documentation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <functional>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::MakeFolders;
using testing::TemporaryFolder;
using testing::TestApp;
using testing::WriteBytes;
using ui::MainWindow;

// Checks where the documentation commands look for a file and what the user gets when it cannot be
// found or shown. A menu item or button leads to a lookup in the program's folder or the shared
// documentation folder, where the exact name wins over the same name in another case. The path
// goes to the desktop's viewer, played by a fake; if that fails, at once or later, the program's
// own window shows the text, and a message box is the last resort. Six of these names belong to
// menu items and six to buttons, and README.txt and README.TXT differ only in case.
const char* const kAllFiles[] = {
    "README.txt",       "Revision_History.txt", "Changes_and_Known_Bugs.txt",
    "Contributors.txt", "License.txt",          "About_The_Author.txt",
    "README.TXT",       "REVISION.TXT",         "CHANGES.TXT",
    "CONTRIB.TXT",      "LICENSE.TXT",          "ABOUT.TXT",
};

std::string currentFolder() {
    char buffer[PATH_MAX];
    // An empty result stands for failure. Changing to an empty path fails too, so the fixture then
    // reports it instead of staying silently in the wrong folder.
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// The commands change the process's current folder; each test gives it back.
class Documentation : public ::testing::Test {
protected:
    ~Documentation() override {
        // This body runs before the members are destroyed, so the process has left the test's
        // folder by the time the TestApp goes.
        if (::chdir(before_.c_str()) != 0) {
            ADD_FAILURE() << "cannot return to " << before_;
        }
    }
    App& start() {
        App& app = t.start({testing::Record("One", "first\r\n")});
        app.mainWindow.setCurrentTabNumber(MainWindow::AboutTab);
        return app;
    }
    std::vector<std::string>& opened() { return t.fakes.documents.opened; }

    // Declared before the TestApp because members are initialised in order of declaration: the
    // folder is noted before the program can change it.
    std::string before_ = currentFolder();
    TestApp t;
};

// All twelve files exist at once, so a command that ignored case could open its neighbour. Each
// row has either a menu item or a button, and the null pointer tells the loop which one to use.
TEST_F(Documentation, EachCommandOpensItsFileByItsFullPath) {
    for (const char* file : kAllFiles) {
        t.writeFile(file, "text\r\n");
    }
    App& app = start();
    MainWindow& f = app.mainWindow;
    const struct {
        ui::MenuItem* item;
        ui::Control* button;
        const char* file;
    } cases[] = {
        {&f.mnuDocumentation, nullptr, "README.txt"},
        {&f.mnuRevisionHistory, nullptr, "Revision_History.txt"},
        {&f.mnuChanges, nullptr, "Changes_and_Known_Bugs.txt"},
        {&f.mnuContributors, nullptr, "Contributors.txt"},
        {&f.mnuLicense, nullptr, "License.txt"},
        {&f.mnuMoreHelp, nullptr, "About_The_Author.txt"},
        {nullptr, &f.cmdDocs, "README.TXT"},
        {nullptr, &f.cmdRevisionHistory, "REVISION.TXT"},
        {nullptr, &f.cmdPlannedChanges, "CHANGES.TXT"},
        {nullptr, &f.cmdContributors, "CONTRIB.TXT"},
        {nullptr, &f.cmdEULA, "LICENSE.TXT"},
        {nullptr, &f.cmdTheAuthor, "ABOUT.TXT"},
    };
    for (const auto& c : cases) {
        // Each command starts from the root folder, so the check below shows that this command,
        // and not an earlier one, moved to the program's folder.
        ASSERT_EQ(::chdir("/"), 0);
        opened().clear();
        if (c.item) {
            f.userMenu(*c.item);
        } else {
            f.userClick(*c.button);
        }
        EXPECT_EQ(opened(), std::vector<std::string>{t.path(c.file)}) << c.file;
        EXPECT_EQ(currentFolder(), t.folder()) << c.file;
    }
    EXPECT_TRUE(t.fakes.messages.shown.empty());
}

// Each file exists in one spelling only. "README.txt" and "README.TXT" both end at readme.txt, and
// "License.txt" ends at LICENSE.TXT, which is also found by its exact name. The path opened
// carries the spelling on disk, not the one asked for.
TEST_F(Documentation, ANameMissingInItsCaseOpensTheSameNameInAnother) {
    t.writeFile("readme.txt", "text\r\n");
    t.writeFile("LICENSE.TXT", "text\r\n");
    App& app = start();
    OpenDocument(app, "README.txt");
    OpenDocument(app, "README.TXT");
    OpenDocument(app, "License.txt");
    OpenDocument(app, "LICENSE.TXT");
    EXPECT_EQ(opened(), (std::vector<std::string>{t.path("readme.txt"), t.path("readme.txt"),
                                                  t.path("LICENSE.TXT"), t.path("LICENSE.TXT")}));
}

// The program sits in bin, and its files are in share/doc/quillbox beside it. "CHANGES.TXT"
// matches exactly; "Changes.txt" matches neither file by case, and of the two candidates
// CHANGES.TXT is expected. The current folder still becomes the program's folder, not the one
// where the file was found.
TEST_F(Documentation, AnInstalledProgramFindsItsFilesInTheSharedDocumentationFolder) {
    TemporaryFolder prefix;
    ASSERT_TRUE(MakeFolders(prefix.path("bin")));
    ASSERT_TRUE(MakeFolders(prefix.path("share/doc/quillbox")));
    ASSERT_TRUE(WriteBytes(prefix.path("share/doc/quillbox/CHANGES.TXT"), "text\r\n"));
    ASSERT_TRUE(WriteBytes(prefix.path("share/doc/quillbox/changes.txt"), "text\r\n"));
    App& app = start();
    // Changed after the start, so the program's folder has to be asked for at each command and not
    // remembered from startup.
    t.fakes.environment.folder = prefix.path("bin");
    OpenDocument(app, "CHANGES.TXT");
    OpenDocument(app, "Changes.txt");
    EXPECT_EQ(opened(), (std::vector<std::string>{prefix.path("share/doc/quillbox/CHANGES.TXT"),
                                                  prefix.path("share/doc/quillbox/CHANGES.TXT")}));
    EXPECT_EQ(currentFolder(), prefix.path("bin"));
}

TEST_F(Documentation, AFileFoundNowhereIsSaidInOneMessageBox) {
    t.writeFile("README.txt", "text\r\n");
    MakeFolders(t.path("ABOUT.TXT"));  // a folder is no documentation file
    App& app = start();
    app.mainWindow.userClick(app.mainWindow.cmdTheAuthor);
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    // The message has to name both the file and the folder searched, so the user knows where it
    // should have been.
    EXPECT_NE(t.fakes.messages.shown[0].text.find("ABOUT.TXT"), std::string::npos);
    EXPECT_NE(t.fakes.messages.shown[0].text.find(t.folder()), std::string::npos);

    // A program that cannot tell its folder looks nowhere, not from the root.
    t.fakes.environment.folder = "";
    app.mainWindow.userMenu(app.mainWindow.mnuDocumentation);
    EXPECT_TRUE(opened().empty());
    // The count goes from 1 to 2: the second command adds one box of its own, even though
    // README.txt does exist in the test's folder.
    EXPECT_EQ(t.fakes.messages.shown.size(), 2u);
}

// A failure can come at two times: at once, when the viewer does not start, or later, when a
// started viewer ends badly. Both have to lead to the same window, text and status line, so the
// rows share their checks.
TEST_F(Documentation, AViewerThatCannotStartOrFailsLaterLeavesTheFileToTheProgramsOwnWindow) {
    const struct {
        const char* what;
        bool starts;
        const char* reason;
    } cases[] = {
        {"a viewer that cannot start", false, "xdg-open is not installed"},
        {"a viewer that ends in failure", true, "xdg-open could not open the file (status 4)"},
    };
    for (const auto& c : cases) {
        // Each row has a program of its own, so a window left open by the first cannot satisfy the
        // second.
        TestApp run;
        // Byte E7 is "ç" in Latin-1 and is not valid UTF-8 here. The window is expected to show it
        // as the UTF-8 pair C3 A7, and the bare line feeds as "\r\n". The letter "o" after the
        // escape is no hex digit, so the escape ends where it should.
        run.writeFile("Contributors.txt", "Fran\xE7oise\nand others\n");
        App& app = run.start({testing::Record("One", "first\r\n")});
        run.fakes.documents.succeed = c.starts;
        app.mainWindow.userMenu(app.mainWindow.mnuContributors);
        ui::DocumentWindow& w = app.documentWindow;
        // A viewer that failed to start brings the window up at once; one that is running must
        // not, as it may still show the file.
        EXPECT_EQ(w.visible(), !c.starts) << c.what;
        if (c.starts) {
            // The viewer runs on; its end comes later.
            run.fakes.documents.lastViewerFails(c.reason);
        }
        EXPECT_TRUE(w.visible()) << c.what;
        EXPECT_EQ(w.caption(), "Contributors.txt - Quillbox") << c.what;
        EXPECT_EQ(w.txtDocument.text(), "Fran\xC3\xA7oise\r\nand others\r\n") << c.what;
        EXPECT_TRUE(w.txtDocument.style.readOnly) << c.what;
        EXPECT_EQ(w.focused(), &w.txtDocument) << c.what;
        EXPECT_EQ(app.mainWindow.lblMessage.text(),
                  std::string(" The desktop's viewer did not open Contributors.txt: ") + c.reason +
                      ". Quillbox shows it itself.")
            << c.what;
        EXPECT_TRUE(run.fakes.messages.shown.empty()) << c.what;
    }
}

// The counterpart to the failures above: a viewer that is still running leaves the status line as
// it was.
TEST_F(Documentation, AViewerThatShowsTheFileLeavesTheProgramsWindowClosed) {
    t.writeFile("License.txt", "text\r\n");
    App& app = start();
    const std::string before = app.mainWindow.lblMessage.text();
    app.mainWindow.userMenu(app.mainWindow.mnuLicense);
    EXPECT_EQ(t.fakes.documents.running.size(), 1u);
    EXPECT_FALSE(app.documentWindow.visible());
    EXPECT_EQ(app.mainWindow.lblMessage.text(), before);
}

TEST_F(Documentation, AFileGoneBeforeTheProgramCouldShowItIsSaidInOneMessageBox) {
    t.writeFile("README.txt", "text\r\n");
    App& app = start();
    app.mainWindow.userMenu(app.mainWindow.mnuDocumentation);
    // The file is removed while the viewer runs, so the lookup has succeeded but the program's own
    // reading fails when the viewer's failure arrives.
    ASSERT_EQ(::unlink(t.path("README.txt").c_str()), 0);
    t.fakes.documents.lastViewerFails("xdg-open ended with status 1");
    EXPECT_FALSE(app.documentWindow.visible());
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    const std::string& text = t.fakes.messages.shown[0].text;
    // A result of 0 from rfind with start 0 means the text begins with this prefix. The system's
    // reason that follows is left open.
    EXPECT_EQ(text.rfind("The documentation file " + t.path("README.txt") +
                             " could not be opened: xdg-open ended with status 1; nor could "
                             "Quillbox read it: ",
                         0),
              0u)
        << text;
}

TEST_F(Documentation, TheProgramsWindowClosesByItsButtonReturnOrEscapeAndFillsItsPlace) {
    t.writeFile("README.txt", "text\r\n");
    App& app = start();
    // With the viewer refused, each use of the command brings up the program's own window
    // directly.
    t.fakes.documents.succeed = false;
    ui::DocumentWindow& w = app.documentWindow;
    const struct {
        const char* what;
        std::function<void()> close;
    } cases[] = {
        {"Close", [&] { w.userClick(w.cmdClose); }},
        {"Return", [&] { w.userKey({ui::Key::Enter}); }},
        {"Escape", [&] { w.userKey({ui::Key::Escape}); }},
    };
    // The window is opened again for each row, which also shows that closing it leaves it usable.
    for (const auto& c : cases) {
        app.mainWindow.userMenu(app.mainWindow.mnuDocumentation);
        ASSERT_TRUE(w.visible()) << c.what;
        c.close();
        EXPECT_FALSE(w.visible()) << c.what;
    }

    // Made larger, the text takes the room, the button keeps to the lower right corner.
    app.mainWindow.userMenu(app.mainWindow.mnuDocumentation);
    w.setPlace({0, 0, 12000, 9000});
    w.userResize();
    const ui::Rect text = w.txtDocument.place();
    const ui::Rect button = w.cmdClose.place();
    // A margin of 120 is kept at the right and below: both right edges lie at 11,880 and the
    // button's lower edge at 8,880. The text has to end above the button, so the two do not
    // overlap.
    EXPECT_EQ(text.left + text.width, 12000 - 120);
    EXPECT_EQ(button.left + button.width, 12000 - 120);
    EXPECT_EQ(button.top + button.height, 9000 - 120);
    EXPECT_LT(text.top + text.height, button.top);
}

}  // namespace
}  // namespace qbx
