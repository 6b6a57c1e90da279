#include "app/header_footer.h"

#include "app/signatures.h"
#include "app/status_line.h"
#include "formats/block_file.h"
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

bool saveBlock(App& app, const std::string& path, const std::vector<std::string>& lines) {
    const signatures::Outcome saved = signatures::SaveBlock(path, lines);
    if (!saved) {
        ShowProblem(app, saved.message);
    }
    return saved.ok;
}

}  // namespace

void HF_Load(App& app) {
    loadBlock(app, app.files.HeaderFile, app.blocks.HeaderLines);
    loadBlock(app, app.files.FooterFile, app.blocks.FooterLines);
}

void HF_Save(App& app) {
    AppState& s = app.state;
    signatures::HeaderFooter& b = app.blocks;
    if (s.EditingBlock.empty()) {
        app.Form1.setMousePointer(ui::MousePointer::Default);
        return;
    }
    app.Form1.setMousePointer(ui::MousePointer::Hourglass);
    s.SigWorkText = app.Form1.txtSignature.text();
    StripCR(app);
    // Every line is kept, however many the user typed.
    std::vector<std::string>& block = s.EditingBlock == "Footer" ? b.FooterLines : b.HeaderLines;
    block = formats::BlockFileLines(s.SigWorkText);
    if (saveBlock(app, app.files.HeaderFile, b.HeaderLines) &&
        saveBlock(app, app.files.FooterFile, b.FooterLines)) {
        ShowStatus(app, " Header / Footer information saved.");
    }
    app.Form1.setMousePointer(ui::MousePointer::Default);
}

}  // namespace qbx
