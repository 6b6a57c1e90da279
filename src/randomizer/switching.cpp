/*
 * Carries out one signature switch: it settles on a record number, has the record read, then
 * writes the text of the Main tab's box to the target file. The box is the hand-over point, since
 * the file gets whatever it holds at that moment. A failed read ends the switch before the file is
 * touched.
 */
#include "randomizer/switching.h"

#include <cmath>

#include "core/files.h"
#include "core/text.h"
#include "store/signatures.h"

namespace qbx {

namespace {

// Replaces the target file whole, so that a newsreader never reads half a signature.
bool writeTargetFile(App& app) {
    const AppState& s = app.state;
    if (s.SigTargetFile.empty()) {
        ShowStatus(app, " No target signature file is chosen; the signature was not written.");
        return false;
    }
    // No separator is put between the two, so the folder part must bring its own trailing one.
    const std::string path = s.SigTargetFilepath + s.SigTargetFile;
    std::string error;
    if (!ReplaceWholeFile(path, app.Form1.txtTab1_CurrentSig.text() + std::string(NewLine),
                          &error)) {
        ShowStatus(app, " The signature file " + path + " could not be written: " + error + ".");
        return false;
    }
    return true;
}

}  // namespace

int DrawRecordNumber(platform::RandomSource& random, int count) {
    // A draw of 0 is drawn again; a source stuck at 0 must not hold the program.
    constexpr int kMaxDraws = 1000;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // With a count of 4, a draw of 0.5 gives floor(2.5) = 2, while 0.15 gives 0 and is drawn
        // again; the cap below matters only for a draw of 1 or more.
        const auto r = static_cast<int>(std::floor(random.next() * (count + 1)));
        if (r > 0) {
            return std::min(r, count);
        }
    }
    return 1;
}

void ComposeSignatureBlock(App& app, const std::string& text, const std::string& title) {
    const AppState& s = app.state;
    ui::Form1& f = app.Form1;
    std::string block;
    if (f.chkUseHeaders.ticked()) {
        block += JoinLines(s.HeaderLines);
    }
    block += text;
    if (f.chkUseFooters.ticked()) {
        block += JoinLines(s.FooterLines);
    }
    f.txtTab1_CurrentSig.setText(block);
    f.lblCurrentSig.setText(title);
}

bool SignatureRandomize(App& app, int Selection) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    f.setMousePointer(ui::MousePointer::ArrowHourglass);
    f.cmdRandomizeNow.setEnabled(false);
    f.cmdSetCurrent.setEnabled(false);

    int choice = Selection;
    if (choice <= 0 && s.TotalNumberOfSigs < 1) {
        choice = 0;
        ShowStatus(app, " There are no signatures in the database to switch to.");
    } else if (choice <= 0) {
        choice = DrawRecordNumber(app.services.random, s.TotalNumberOfSigs);
    }
    // A choice of 0 skips the read, yet control still reaches the lines that restore the buttons
    // and pointer.
    const bool read = choice > 0 && SigRead(app, SigReadMode::RndSig, choice);
    bool written = false;
    if (read) {
        s.CurrentRandomSigNumber = choice;
        written = writeTargetFile(app);
    }

    f.Timer1.setEnabled(s.RandomizerEnabled);
    f.cmdRandomizeNow.setEnabled(true);
    f.cmdSetCurrent.setEnabled(true);
    f.setMousePointer(ui::MousePointer::Default);
    // Rests on the read, not the write: the number shows even when the target file could not be
    // replaced.
    if (read) {
        f.lblMainSigInfo.setText("(Signature #" + NumberText(s.CurrentRandomSigNumber) + ")");
        f.lblMainSigInfo.refresh();
    }
    return written;
}

}  // namespace qbx
