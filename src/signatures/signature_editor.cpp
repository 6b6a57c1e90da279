/*
 * Keeps a working copy of one database record beside its text as loaded and as typed, and writes
 * it back only when a flag says that the text or the mark changed. Picking, removing, creating and
 * starting a block edit all run savePending() first and stop at its failure. While a header or
 * footer is edited, a second buffer takes the typing and the signature's own buffer waits. Record
 * numbers start at 1, and 0 means none is picked.
 */
#include "signatures/signature_editor.h"

#include <algorithm>

#include "base/text.h"
#include "formats/block_file.h"
#include "signatures/records.h"

namespace qbx::signatures {

std::string BlockName(EditedBlock block) {
    switch (block) {
        case EditedBlock::Header:
            return "Header";
        case EditedBlock::Footer:
            return "Footer";
        case EditedBlock::None:
            break;
    }
    return {};
}

SignatureEditor::SignatureEditor(const Settings& settings, const ProgramFiles& files,
                                 SignatureTable& table, HeaderFooter& blocks)
    : settings_(settings), files_(files), table_(table), blocks_(blocks) {}

const std::string& SignatureEditor::text() const {
    return block_ == EditedBlock::None ? pending_ : blockText_;
}

void SignatureEditor::load(const formats::SigRecord& record) {
    record_ = record;
    loaded_ = record.Text;
    pending_ = record.Text;
    typed_ = false;
    remarked_ = false;
    typingHeld_ = false;
}

Outcome SignatureEditor::pick(int n) {
    const Expected<SavedEdit> saved = savePending();
    if (!saved) {
        return Failure{saved.failure()};
    }
    // The read goes into a local record, so that a failed one leaves the present pick and its text
    // in the editor.
    formats::SigRecord record;
    const Outcome read = ReadRecord(settings_.SigDBaseFile, n, record);
    if (read) {
        picked_ = n;
        load(record);
    }
    return read;
}

EditKind SignatureEditor::edit(const std::string& text) {
    if (block_ != EditedBlock::None) {
        if (text == blockText_) {
            return EditKind::Same;
        }
        blockText_ = text;
        blockChanged_ = true;
        return EditKind::Block;
    }
    if (text == pending_) {
        return EditKind::Same;
    }
    // The buffer follows the typing even when it does not count as a change. typed_ then stays as
    // it was, so such typing does not by itself cause a save.
    pending_ = text;
    if (typingHeld_ || picked_ < 1) {
        return EditKind::Ignored;
    }
    typed_ = true;
    return EditKind::Signature;
}

bool SignatureEditor::mark(bool marked) {
    const std::int16_t value = marked ? formats::kMarked : formats::kKept;
    if (picked_ < 1 || record_.MarkedForDeletion == value) {
        return false;
    }
    // Only the working record changes here; the file follows with the next savePending(). Setting
    // a mark and taking it back still leaves remarked_ true, so the record is written.
    record_.MarkedForDeletion = value;
    remarked_ = true;
    return true;
}

Expected<SavedEdit> SignatureEditor::savePending() {
    SavedEdit saved;
    if (!changed()) {
        return saved;
    }
    saved.record = picked_;
    // What the user sees stored is what the record holds: trailing blank lines go, even
    // when the write then fails.
    pending_ = TextForStorage(pending_);
    record_.Text = pending_;
    saved.text = pending_;
    const Outcome written = SaveRecord(settings_.SigDBaseFile, picked_, record_);
    if (!written) {
        return Failure{written.failure()};
    }
    saved.written = true;
    // The flags fall only after the write succeeded, so after a failed one the change still waits
    // and the next verb tries again. A failed reread is reported in the result, not as a Failure,
    // because the change is already stored.
    typed_ = false;
    remarked_ = false;
    formats::SigRecord stored;
    saved.reread = ReadRecord(settings_.SigDBaseFile, picked_, stored);
    if (saved.reread) {
        load(stored);
    }
    return saved;
}

void SignatureEditor::cancel() {
    // record_ is not restored, so a mark set before goes to the file with the next saved change of
    // this record.
    pending_ = loaded_;
    typed_ = false;
    remarked_ = false;
    typingHeld_ = false;
}

bool SignatureEditor::mayRemove() const {
    return picked_ >= 1 && table_.count > 1;
}

Expected<RemovedSignature> SignatureEditor::remove() {
    const Expected<SavedEdit> saved = savePending();
    if (!saved) {
        return Failure{saved.failure()};
    }
    if (picked_ < 1) {
        return Failure{"No signature is picked to delete."};
    }
    if (!mayRemove()) {
        return Failure{kLastSignatureKept};
    }
    RemovedSignature removed;
    removed.title = table_.titleOf(picked_);
    const Outcome deleted = DeleteRecord(settings_.SigDBaseFile, picked_);
    if (!deleted) {
        return Failure{deleted.failure()};
    }
    // The table still counts the deleted record. Of 5 records, removing number 2 gives 2, the
    // former third; removing number 5 gives 4, the new last one.
    removed.next = std::min(picked_, table_.count - 1);
    // The old number now belongs to another record or to none. savePending() left both flags
    // clear, so the next pick() writes nothing under it.
    picked_ = 0;
    pending_.clear();
    return removed;
}

Expected<int> SignatureEditor::create(const std::string& title) {
    const Expected<SavedEdit> saved = savePending();
    if (!saved) {
        return Failure{saved.failure()};
    }
    formats::SigRecord record;
    // A new record carries the working record's Reserved field on, as every record added
    // by the program does.
    record.Reserved = record_.Reserved;
    record.MarkedForDeletion = formats::kKept;
    record.Title = title;
    const Outcome added = AppendRecord(settings_.SigDBaseFile, table_, record);
    if (!added) {
        return Failure{added.failure()};
    }
    // The new record is last, so the count is its number. It is not picked: the editor stays on
    // its present record until pick() is called.
    return table_.count;
}

void SignatureEditor::forget() {
    picked_ = 0;
    pending_.clear();
    typed_ = false;
    remarked_ = false;
    typingHeld_ = false;
}

std::vector<std::string>& SignatureEditor::linesOf(EditedBlock block) {
    // None would give the header's lines, which is why writeBlock() returns early when no block is
    // edited.
    return block == EditedBlock::Footer ? blocks_.FooterLines : blocks_.HeaderLines;
}

const std::string& SignatureEditor::pathOf(EditedBlock block) const {
    return block == EditedBlock::Footer ? files_.FooterFile : files_.HeaderFile;
}

bool SignatureEditor::mayEditBlock(EditedBlock block) const {
    const bool used = block == EditedBlock::Header   ? settings_.UseHeaders
                      : block == EditedBlock::Footer ? settings_.UseFooters
                                                     : false;
    return used && block_ != block;
}

Expected<StoredBlocks> SignatureEditor::beginBlock(EditedBlock block) {
    const Expected<SavedEdit> saved = savePending();
    if (!saved) {
        return Failure{saved.failure()};
    }
    // This must come before block_ changes, because writeBlock() takes the file and the lines to
    // store from block_. With no block edited it does nothing.
    Expected<StoredBlocks> stored = writeBlock();
    if (!stored) {
        return stored;
    }
    block_ = block;
    blockText_ = JoinLines(linesOf(block));
    blockChanged_ = false;
    return stored;
}

Expected<StoredBlocks> SignatureEditor::writeBlock() {
    StoredBlocks stored;
    if (block_ == EditedBlock::None) {
        return stored;
    }
    // The edited block goes first, so that a file that cannot be written keeps no edit
    // of the other block from being stored.
    const EditedBlock other =
        block_ == EditedBlock::Header ? EditedBlock::Footer : EditedBlock::Header;
    std::vector<std::string> lines = formats::BlockFileLines(TextForStorage(blockText_));
    const Outcome own = SaveBlock(pathOf(block_), lines);
    if (!own) {
        return Failure{own.failure()};
    }
    // The shared lines change only once their file is written, so after a failure they still hold
    // the earlier block while blockText_ keeps the user's edit.
    linesOf(block_) = std::move(lines);
    blockChanged_ = false;
    const Outcome rest = SaveBlock(pathOf(other), linesOf(other));
    stored.bothWritten = rest.ok();
    // A failure here is only a warning, so endBlock() still closes the editor and beginBlock()
    // still moves on.
    stored.warning = rest.failure();
    return stored;
}

Expected<StoredBlocks> SignatureEditor::endBlock() {
    Expected<StoredBlocks> stored = writeBlock();
    if (stored) {
        block_ = EditedBlock::None;
        blockText_.clear();
        blockChanged_ = false;
        typingHeld_ = false;
    }
    return stored;
}

Expected<StoredBlocks> SignatureEditor::leave() {
    if (!blockChanged_) {
        return StoredBlocks{};
    }
    return writeBlock();
}

}  // namespace qbx::signatures
