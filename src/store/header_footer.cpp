/*
 * Moves the header and footer blocks between their files, the line lists in the application state
 * and the editor box. Loading splits each file into lines; saving takes the box's text through
 * SigWorkText and StripCR, splits it by the same rules and writes both lists back. SigWorkText is
 * shared with SigSave, so its earlier content is lost. Troubles with a file go to the status line.
 */
#include "store/header_footer.h"

#include "core/files.h"
#include "core/text.h"
#include "store/signatures.h"

namespace qbx {

namespace {

std::vector<std::string> loadBlock(App& app, const std::string& path) {
    std::string error;
    if (!FileExists(path) && !ReplaceWholeFile(path, std::string(NewLine), &error)) {
        ShowStatus(app, " The block file " + path + " could not be created: " + error + ".");
        return {};
    }
    const std::optional<std::string> text = ReadWholeFile(path, &error);
    if (!text) {
        ShowStatus(app, " The block file " + path + " could not be read: " + error + ".");
        return {};
    }
    return BlockFileLines(*text);
}

bool saveBlock(App& app, const std::string& path, const std::vector<std::string>& lines) {
    std::string error;
    if (!ReplaceWholeFile(path, JoinLines(lines), &error)) {
        ShowStatus(app, " The block file " + path + " could not be written: " + error + ".");
        return false;
    }
    return true;
}

}  // namespace

// The flag open tells a started last line from none: "a" CR LF "b" gives two lines, "a" CR LF
// gives one, and an empty text gives no lines.
std::vector<std::string> BlockFileLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before reuse.
            line.clear();
            open = false;
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += text[i];
            open = true;
        }
    }
    if (open) {
        lines.push_back(std::move(line));
    }
    return lines;
}

void HF_Load(App& app) {
    AppState& s = app.state;
    s.HeaderLines = loadBlock(app, s.HeaderFile);
    s.FooterLines = loadBlock(app, s.FooterFile);
}

void HF_Save(App& app) {
    AppState& s = app.state;
    if (s.EditingBlock.empty()) {
        app.Form1.setMousePointer(ui::MousePointer::Default);
        return;
    }
    app.Form1.setMousePointer(ui::MousePointer::Hourglass);
    s.SigWorkText = app.Form1.txtSignature.text();
    StripCR(app);
    // Every line is kept, however many the user typed.
    std::vector<std::string>& block = s.EditingBlock == "Footer" ? s.FooterLines : s.HeaderLines;
    block = BlockFileLines(s.SigWorkText);
    // A failed header write skips the footer file and the success message, so the failure's text
    // stays on the status line.
    if (saveBlock(app, s.HeaderFile, s.HeaderLines) &&
        saveBlock(app, s.FooterFile, s.FooterLines)) {
        ShowStatus(app, " Header / Footer information saved.");
    }
    app.Form1.setMousePointer(ui::MousePointer::Default);
}

}  // namespace qbx
