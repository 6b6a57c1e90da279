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
    const SaveOutcome saved = savePending();
    if (!saved.ok) {
        return Outcome::Failed(saved.message);
    }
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
    record_.MarkedForDeletion = value;
    remarked_ = true;
    return true;
}

SaveOutcome SignatureEditor::savePending() {
    SaveOutcome outcome;
    if (!changed()) {
        return outcome;
    }
    outcome.record = picked_;
    // What the user sees stored is what the record holds: trailing blank lines go, even
    // when the write then fails.
    pending_ = TextForStorage(pending_);
    record_.Text = pending_;
    outcome.text = pending_;
    const Outcome saved = SaveRecord(settings_.SigDBaseFile, picked_, record_);
    if (!saved) {
        outcome.ok = false;
        outcome.message = saved.message;
        return outcome;
    }
    outcome.written = true;
    typed_ = false;
    remarked_ = false;
    formats::SigRecord stored;
    outcome.reload = ReadRecord(settings_.SigDBaseFile, picked_, stored);
    if (outcome.reload) {
        load(stored);
    }
    return outcome;
}

void SignatureEditor::cancel() {
    pending_ = loaded_;
    typed_ = false;
    remarked_ = false;
    typingHeld_ = false;
}

DeleteOutcome SignatureEditor::remove() {
    DeleteOutcome outcome;
    const SaveOutcome saved = savePending();
    if (!saved.ok) {
        outcome.message = saved.message;
        return outcome;
    }
    if (picked_ < 1) {
        return outcome;
    }
    outcome.title = table_.titleOf(picked_);
    const Outcome deleted = DeleteRecord(settings_.SigDBaseFile, picked_);
    if (!deleted) {
        outcome.message = deleted.message;
        return outcome;
    }
    outcome.ok = true;
    outcome.next = std::min(picked_, table_.count - 1);
    picked_ = 0;
    pending_.clear();
    return outcome;
}

void SignatureEditor::forget() {
    picked_ = 0;
    pending_.clear();
    typed_ = false;
    remarked_ = false;
    typingHeld_ = false;
}

std::vector<std::string>& SignatureEditor::linesOf(EditedBlock block) {
    return block == EditedBlock::Footer ? blocks_.FooterLines : blocks_.HeaderLines;
}

const std::string& SignatureEditor::pathOf(EditedBlock block) const {
    return block == EditedBlock::Footer ? files_.FooterFile : files_.HeaderFile;
}

BlockOutcome SignatureEditor::beginBlock(EditedBlock block) {
    BlockOutcome outcome;
    const SaveOutcome saved = savePending();
    if (!saved.ok) {
        outcome.ok = false;
        outcome.message = saved.message;
        return outcome;
    }
    outcome = writeBlock();
    if (!outcome.ok) {
        return outcome;
    }
    block_ = block;
    blockText_ = JoinLines(linesOf(block));
    blockChanged_ = false;
    return outcome;
}

BlockOutcome SignatureEditor::writeBlock() {
    BlockOutcome outcome;
    if (block_ == EditedBlock::None) {
        return outcome;
    }
    // The edited block goes first, so that a file that cannot be written keeps no edit
    // of the other block from being stored.
    const EditedBlock other =
        block_ == EditedBlock::Header ? EditedBlock::Footer : EditedBlock::Header;
    std::vector<std::string> lines = formats::BlockFileLines(TextForStorage(blockText_));
    const Outcome own = SaveBlock(pathOf(block_), lines);
    if (!own) {
        outcome.ok = false;
        outcome.message = own.message;
        return outcome;
    }
    linesOf(block_) = std::move(lines);
    blockChanged_ = false;
    const Outcome rest = SaveBlock(pathOf(other), linesOf(other));
    outcome.written = rest.ok;
    outcome.message = rest.message;
    return outcome;
}

BlockOutcome SignatureEditor::endBlock() {
    const BlockOutcome outcome = writeBlock();
    if (outcome.ok) {
        block_ = EditedBlock::None;
        blockText_.clear();
        blockChanged_ = false;
        typingHeld_ = false;
    }
    return outcome;
}

}  // namespace qbx::signatures
