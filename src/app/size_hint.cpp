/*
 * Measures signatures and puts their size into tooltips and a warning text. While a signature is
 * edited, its tooltip gives the size of the whole composed block, not just of the typed text.
 */
#include "app/size_hint.h"

#include "signatures/records.h"
#include "signatures/signature_size.h"
#include "signatures/switch.h"

namespace qbx {

void ShowMainSignatureSize(App& app, const signatures::SignatureSize& size) {
    app.mainWindow.txtCurrentSignature.setToolTip(signatures::SizeToolTip(size));
}

void ShowEditorSignatureSize(App& app) {
    ui::Control& box = app.mainWindow.txtSignature;
    const signatures::SignatureEditor& editor = app.editor;
    // A block other than None is measured by itself, without the frame, and its name leads the
    // text.
    if (editor.block() != signatures::EditedBlock::None) {
        box.setToolTip(signatures::BlockName(editor.block()) + " size: " +
                       signatures::SizeText(signatures::MeasureSignature(editor.text())));
        return;
    }
    box.setToolTip(signatures::SizeToolTip(
        signatures::MeasureSignature(ComposedWithFrame(app, editor.text()))));
}

// Measures the block exactly as passed, so a caller that wants the frame counted composes it
// first.
std::string SizeWarningFor(const std::string& block) {
    return signatures::SizeWarning(signatures::MeasureSignature(block));
}

// The text is brought into its stored form before it is composed, so an edit is measured like a
// stored signature.
std::string ComposedWithFrame(const App& app, const std::string& text) {
    return signatures::ComposeSignatureBlock(app.settings, app.blocks,
                                             signatures::TextAsStored(text));
}

}  // namespace qbx
