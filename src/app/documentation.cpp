#include "app/documentation.h"

#include <unistd.h>

#include "base/documentation_files.h"

namespace qbx {

namespace {

using ui::Form1;

// The menu uses long names and the buttons short ones for most subjects.
const struct {
    ui::MenuItem Form1::*item;
    const char* file;
} kMenuFiles[] = {
    {&Form1::mnuDocumentation, "README.txt"},
    {&Form1::mnuRevisionHistory, "Revision_History.txt"},
    {&Form1::mnuChanges, "Changes_and_Known_Bugs.txt"},
    {&Form1::mnuContributors, "Contributors.txt"},
    {&Form1::mnuLicense, "License.txt"},
    {&Form1::mnuMoreHelp, "About_The_Author.txt"},
};

const struct {
    ui::Control Form1::*button;
    const char* file;
} kButtonFiles[] = {
    {&Form1::cmdDocs, "README.TXT"},
    {&Form1::cmdRevisionHistory, "REVISION.TXT"},
    {&Form1::cmdPlannedChanges, "CHANGES.TXT"},
    {&Form1::cmdContributors, "CONTRIB.TXT"},
    {&Form1::cmdEULA, "LICENSE.TXT"},
    {&Form1::cmdTheAuthor, "ABOUT.TXT"},
};

constexpr const char* kTitle = "Quillbox";

}  // namespace

void ShowHelp(App& app, const std::string& HelpFile) {
    const std::string folder = app.services.environment.programFolder();
    // The program names every file it opens by its full path, so the current folder only
    // follows the documentation command and nothing depends on it.
    if (::chdir(folder.c_str()) != 0) {
        // Nothing to do: the file is found and opened by its full path all the same.
    }
    const std::optional<std::string> path = FindDocumentationFile(folder, HelpFile);
    if (!path) {
        const std::vector<std::string> folders = DocumentationFolders(folder);
        app.services.messages.inform(kTitle, "The documentation file " + HelpFile +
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
        (app.Form1.*(entry.item)).onClick = [&app, file] { ShowHelp(app, file); };
    }
    for (const auto& entry : kButtonFiles) {
        const std::string file = entry.file;
        (app.Form1.*(entry.button)).onClick = [&app, file] { ShowHelp(app, file); };
    }
}

}  // namespace qbx
