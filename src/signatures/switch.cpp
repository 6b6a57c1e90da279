#include "signatures/switch.h"

#include <algorithm>

#include "base/files.h"
#include "base/text.h"
#include "formats/database_file.h"
#include "signatures/records.h"
#include "signatures/signature_size.h"

namespace qbx::signatures {

std::optional<int> CountRecords(const std::string& databasePath, std::string* message) {
    std::string error;
    const std::optional<long long> length = formats::DatabaseFile(databasePath).length(&error);
    if (!length) {
        if (message) {
            *message =
                "The signature database " + databasePath + " could not be read: " + error + ".";
        }
        return std::nullopt;
    }
    return std::min(formats::RecordCountForLength(*length), formats::kMaxRecords);
}

SwitchOutcome ComposeRecord(const Settings& settings, const HeaderFooter& blocks, int n) {
    SwitchOutcome outcome;
    outcome.record = n;
    formats::SigRecord record;
    const Outcome read = ReadRecord(settings.SigDBaseFile, n, record);
    if (!read) {
        outcome.message = read.message;
        return outcome;
    }
    outcome.read = true;
    outcome.title = record.Title;
    outcome.block = ComposeSignatureBlock(settings, blocks, record.Text);
    return outcome;
}

SwitchOutcome SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                              const DrawScope& scope, int recordCount, int Selection,
                              platform::RandomSource& random, Target target) {
    if (Selection <= 0 && recordCount < 1) {
        SwitchOutcome none;
        none.message = "There are no signatures in the database to switch to.";
        return none;
    }
    DrawnRecord drawn{Selection, {}, {}};
    if (Selection <= 0) {
        drawn = DrawRecord(settings, blocks, scope, recordCount, random);
        if (drawn.record == 0) {
            SwitchOutcome none;
            none.message = drawn.message;
            return none;
        }
    }
    SwitchOutcome outcome = ComposeRecord(settings, blocks, drawn.record);
    outcome.warning = drawn.warning;
    if (!outcome.read || target == Target::Leave) {
        return outcome;
    }
    const std::string path = TargetFilePath(settings);
    if (path.empty()) {
        outcome.message = "No target signature file is chosen; the signature was not written.";
        return outcome;
    }
    std::string error;
    if (!ReplaceWholeFile(path, TargetFileBytes(outcome.block, settings.SignatureLineEnds),
                          &error)) {
        outcome.message = "The signature file " + path + " could not be written: " + error + ".";
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

}  // namespace qbx::signatures
