/*
 * Opens the program's text files from the Help menu and the About tab. Two tables pair each menu
 * item or button with a bare file name, and the click handlers made from them pass that name to
 * OpenDocument. It finds the full path and hands it to the desktop's viewer together with a
 * callback. If the viewer fails, perhaps after OpenDocument has returned, the callback shows the
 * file in the program's own window.
 */
#include "app/documentation.h"

#include <unistd.h>

#include "app/status_line.h"
#include "app/window_place.h"
#include "base/documentation_files.h"
#include "base/file_reading.h"
#include "base/text.h"
#include "formats/cp1252.h"

namespace qbx {

namespace {

using ui::MainWindow;

// The menu uses long names and the buttons short ones for most subjects.
const struct {
    // A pointer to member, so the table can be constant and needs no window;
    // ConnectDocumentationHandlers applies it to app.mainWindow. A new menu entry needs only a row
    // here.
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

void ShowDocumentItself(App& app, const std::string& path, const std::string& reason) {
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        // Gives both reasons, the viewer's and that of the failed read. The document window is
        // untouched so far and keeps any earlier text.
        app.services.messages.inform(kTitle, "The documentation file " + path +
                                                 " could not be opened: " + reason +
                                                 "; nor could Quillbox read it: " + error + ".");
        return;
    }
    ui::DocumentWindow& window = app.documentWindow;
    const std::string name(FileNameOf(path));
    window.setCaption(name + " - Quillbox");
    // The bytes are decoded from the Windows code page, then split and joined again so that all
    // lines end the same way.
    window.txtDocument.setText(JoinLines(SplitLines(formats::decodeWindowsText(*bytes))));
    // The window is reused, so the caret is put back to the start for each document.
    window.txtDocument.setTextSelection(0, 0);
    // Centred only when hidden: a window already open stays where the user moved it.
    if (!window.visible()) {
        CenterOverMainWindow(app, window);
    }
    window.show();
    window.activate();
    window.setFocus(window.txtDocument);
    ShowStatus(app, " The desktop's viewer did not open " + name + ": " + reason +
                        ". Quillbox shows it itself.");
}

void OpenDocument(App& app, const std::string& fileName) {
    const std::string folder = app.services.environment.programFolder();
    // The program names every file it opens by its full path, so the current folder only
    // follows the documentation command and nothing depends on it.
    if (::chdir(folder.c_str()) != 0) {
        // Nothing to do: the file is found and opened by its full path all the same.
    }
    const std::optional<std::string> path = FindDocumentationFile(folder, fileName);
    if (!path) {
        // The message below uses the first two entries, so DocumentationFolders has to return at
        // least two.
        const std::vector<std::string> folders = DocumentationFolders(folder);
        app.services.messages.inform(kTitle, "The documentation file " + fileName +
                                                 " is neither in " + folders[0] + " nor in " +
                                                 folders[1] + ".");
        return;
    }
    // The callback takes its own copy of the path, because the local one is gone if the viewer
    // fails later; app is held by reference and has to outlive the call.
    app.services.documents.open(*path, [&app, shown = *path](const std::string& reason) {
        ShowDocumentItself(app, shown, reason);
    });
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
    ui::DocumentWindow& window = app.documentWindow;
    // Hidden, not closed, so the same window can be shown again for the next document.
    window.cmdClose.onClick = [&app] { app.documentWindow.hide(); };
    window.onResize = [&app] { app.documentWindow.arrange(); };
}

}  // namespace qbx
