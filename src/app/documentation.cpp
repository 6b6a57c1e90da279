#include "app/documentation.h"

#include <unistd.h>

#include "base/documentation_files.h"

namespace qbx {

namespace {

using ui::MainWindow;

// The menu uses long names and the buttons short ones for most subjects.
const struct {
    ui::MenuItem MainWindow::*item;
    const char* file;
} kMenuFiles[] = {
    {&MainWindow::mnuDocumentation, "README.txt"},
    {&MainWindow::mnuRevisionHistory, "Revision_History.txt"},
    {&MainWindow::mnuChanges, "Changes_and_Known_Bugs.txt"},
    {&MainWindow::mnuContributors, "Contributors.txt"},
    {&MainWindow::mnuLicense, "License.txt"},
    {&MainWindow::mnuMoreHelp, "About_The_Author.txt"},
};

const struct {
    ui::Control MainWindow::*button;
    const char* file;
} kButtonFiles[] = {
    {&MainWindow::cmdDocs, "README.TXT"},
    {&MainWindow::cmdRevisionHistory, "REVISION.TXT"},
    {&MainWindow::cmdPlannedChanges, "CHANGES.TXT"},
    {&MainWindow::cmdContributors, "CONTRIB.TXT"},
    {&MainWindow::cmdEULA, "LICENSE.TXT"},
    {&MainWindow::cmdTheAuthor, "ABOUT.TXT"},
};

constexpr const char* kTitle = "Quillbox";

}  // namespace

void OpenDocument(App& app, const std::string& fileName) {
    const std::string folder = app.services.environment.programFolder();
    // The program names every file it opens by its full path, so the current folder only
    // follows the documentation command and nothing depends on it.
    if (::chdir(folder.c_str()) != 0) {
        // Nothing to do: the file is found and opened by its full path all the same.
    }
    const std::optional<std::string> path = FindDocumentationFile(folder, fileName);
    if (!path) {
        const std::vector<std::string> folders = DocumentationFolders(folder);
        app.services.messages.inform(kTitle, "The documentation file " + fileName +
                                                 " is neither in " + folders[0] + " nor in " +
                                                 folders[1] + ".");
        return;
    }
    std::string error;
    if (!app.services.documents.open(*path, &error)) {
        app.services.messages.inform(
            kTitle, "The documentation file " + *path + " could not be opened: " + error + ".");
    }
}

void ConnectDocumentationHandlers(App& app) {
    for (const auto& entry : kMenuFiles) {
        const std::string file = entry.file;
        (app.mainWindow.*(entry.item)).onClick = [&app, file] { OpenDocument(app, file); };
    }
    for (const auto& entry : kButtonFiles) {
        const std::string file = entry.file;
        (app.mainWindow.*(entry.button)).onClick = [&app, file] { OpenDocument(app, file); };
    }
}

}  // namespace qbx
