#include "app/header_footer.h"

#include "app/status_line.h"
#include "signatures/blocks.h"

namespace qbx {

namespace {

void loadBlock(App& app, const std::string& path, std::vector<std::string>& lines) {
    const signatures::Outcome loaded =
        signatures::LoadBlock(path, signatures::MissingBlock::Create, lines);
    if (!loaded) {
        ShowProblem(app, loaded.message);
    }
}

}  // namespace

void LoadHeaderAndFooter(App& app) {
    loadBlock(app, app.files.HeaderFile, app.blocks.HeaderLines);
    loadBlock(app, app.files.FooterFile, app.blocks.FooterLines);
}

bool SaveHeaderAndFooter(App& app) {
    app.mainWindow.setMousePointer(ui::MousePointer::Hourglass);
    const signatures::BlockOutcome written = app.editor.writeBlock();
    ShowBlockOutcome(app, written);
    app.mainWindow.setMousePointer(ui::MousePointer::Default);
    return written.ok;
}

void ShowBlockOutcome(App& app, const signatures::BlockOutcome& outcome) {
    if (outcome.written) {
        ShowStatus(app, " Header / Footer information saved.");
    } else if (!outcome.message.empty()) {
        ShowProblem(app, outcome.message);
    }
}

}  // namespace qbx
