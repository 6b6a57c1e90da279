#pragma once

// The signature editor beneath the window: the record picked for editing, the text typed
// for it and its mark, whether they wait to be saved, and the header or footer while one
// takes the signature's place in the editor. Nothing a user typed is dropped by a verb:
// each one that replaces the signature saves a pending change first and stops when that
// fails; only cancel() discards. The files are the database (records.h) and the two block
// files (blocks.h).

#include <string>

#include "formats/sig_record.h"
#include "signatures/blocks.h"
#include "signatures/outcome.h"
#include "signatures/program_files.h"
#include "signatures/settings.h"
#include "signatures/signature_table.h"

namespace qbx::signatures {

enum class EditedBlock { None, Header, Footer };

// "Header" or "Footer"; empty for none.
std::string BlockName(EditedBlock block);

// What a text given to edit() came to.
enum class EditKind {
    Same,       // the text the editor holds already
    Ignored,    // nothing is picked, or typing waits for the next load
    Signature,  // a change of the picked signature
    Block       // a change of the header or footer being edited
};

// What saving a pending change did.
struct SavedEdit {
    bool written = false;  // a change was pending, and is now in its record
    int record = 0;        // the record written
    std::string text;      // its text, as it was written
    Outcome reread;        // reading the record back for the editor
};

// The record a removal took out.
struct RemovedSignature {
    std::string title;
    int next = 0;  // the record that now stands in its place, to be picked next
};

// What storing the block being edited did: its own file is written, or the store failed.
struct StoredBlocks {
    bool bothWritten = false;  // both files were written; false when no block is edited
    std::string warning;       // the other block's file could not be written
};

// Why a removal is refused while only one signature is left: every switch needs one.
inline constexpr const char* kLastSignatureKept = "The last signature cannot be deleted.";

class SignatureEditor {
public:
    // The editor works on the database the settings name and on the table and blocks
    // given, which must outlive it.
    SignatureEditor(const Settings& settings, const ProgramFiles& files, SignatureTable& table,
                    HeaderFooter& blocks);
    SignatureEditor(const SignatureEditor&) = delete;
    SignatureEditor& operator=(const SignatureEditor&) = delete;

    // The record picked, 0 for none.
    int picked() const { return picked_; }
    // The picked record as loaded, with the mark as the user set it.
    const formats::SigRecord& record() const { return record_; }
    // The text the editor shows: the block while one is edited, else the signature.
    const std::string& text() const;
    // The signature's text as loaded.
    const std::string& loadedText() const { return loaded_; }
    // A change of the picked signature (its text or its mark) waits to be saved.
    bool changed() const { return typed_ || remarked_; }
    // Its text was changed since it was loaded, which cancel() would undo.
    bool typed() const { return typed_; }
    EditedBlock block() const { return block_; }
    // The block being edited was changed since it was last written.
    bool blockChanged() const { return blockChanged_; }

    // Picks record n and loads it, after saving a pending change.
    Outcome pick(int n);
    // The editor's text as the user left it.
    EditKind edit(const std::string& text);
    // Typing is not taken as a change until the editor next loads a signature or ends
    // block editing: while switching runs, a change waits for a pick.
    void holdTyping() { typingHeld_ = true; }
    // Sets the mark of the picked record; true when that is a change.
    bool mark(bool marked);
    // Writes a pending change into the picked record and reads it back.
    Expected<SavedEdit> savePending();
    // Throws a pending change away: the text as loaded; the mark stays as the user set it.
    void cancel();
    // Whether the picked record may be taken out: one is picked, and it is not the last.
    bool mayRemove() const;
    // Takes the picked record out of the database, after saving a pending change. The
    // table is stale afterwards: read it again, then pick the outcome's next record.
    Expected<RemovedSignature> remove();
    // Nothing is picked any more, as after the lists were read anew.
    void forget();
    // Adds an empty signature of this title after the last one, after saving a pending
    // change; its number. The table holds its title at once.
    Expected<int> create(const std::string& title);

    // Whether the header or footer may be taken into the editor: framing with it is on, and
    // it is not the block being edited already.
    bool mayEditBlock(EditedBlock block) const;
    // Shows the header or footer in place of the signature, after saving a pending change
    // and storing a block edited before.
    Expected<StoredBlocks> beginBlock(EditedBlock block);
    // Stores the block being edited: its own file first, then the other one again.
    Expected<StoredBlocks> writeBlock();
    // Stores the block and goes back to the signature; on failure the block stays.
    Expected<StoredBlocks> endBlock();
    // The user turned to another part of the window: a block changed since it was last
    // stored is stored now, and stays in the editor until the user comes back.
    Expected<StoredBlocks> leave();

private:
    void load(const formats::SigRecord& record);
    std::vector<std::string>& linesOf(EditedBlock block);
    const std::string& pathOf(EditedBlock block) const;

    const Settings& settings_;
    const ProgramFiles& files_;
    SignatureTable& table_;
    HeaderFooter& blocks_;

    int picked_ = 0;
    formats::SigRecord record_;
    std::string loaded_;
    std::string pending_;
    bool typed_ = false;
    bool remarked_ = false;
    bool typingHeld_ = false;

    EditedBlock block_ = EditedBlock::None;
    std::string blockText_;
    bool blockChanged_ = false;
};

}  // namespace qbx::signatures
