/*
 * Loads the header and footer lines into the app's blocks, and writes an edited block back through
 * the editor object. Results of both directions end as messages to the user.
 */
#include "app/header_footer.h"

#include "app/status_line.h"
#include "signatures/blocks.h"

namespace qbx {

namespace {

// A failure is only reported, so a header that cannot be read does not keep the footer from
// loading.
void loadBlock(App& app, const std::string& path, std::vector<std::string>& lines) {
    const signatures::Outcome loaded =
        signatures::LoadBlock(path, signatures::MissingBlock::Create, lines);
    if (!loaded) {
        ShowProblem(app, loaded.failure());
    }
}

}  // namespace

void LoadHeaderAndFooter(App& app) {
    loadBlock(app, app.files.HeaderFile, app.blocks.HeaderLines);
    loadBlock(app, app.files.FooterFile, app.blocks.FooterLines);
}

bool SaveHeaderAndFooter(App& app) {
    app.mainWindow.setMousePointer(ui::MousePointer::Hourglass);
    const signatures::Expected<signatures::StoredBlocks> written = app.editor.writeBlock();
    ShowStoredBlocks(app, written);
    app.mainWindow.setMousePointer(ui::MousePointer::Default);
    return written.ok();
}

// Failure comes first, since the result holds no value then. A success with neither both files
// written nor a warning says nothing.
void ShowStoredBlocks(App& app, const signatures::Expected<signatures::StoredBlocks>& stored) {
    if (!stored) {
        ShowProblem(app, stored.failure());
    } else if (stored->bothWritten) {
        ShowStatus(app, " Header / Footer information saved.");
    } else if (!stored->warning.empty()) {
        ShowProblem(app, stored->warning);
    }
}

}  // namespace qbx
