#include "signatures/switch.h"

#include <algorithm>

#include "base/file_replacement.h"
#include "base/text.h"
#include "formats/database_file.h"
#include "signatures/records.h"
#include "signatures/signature_size.h"

namespace qbx::signatures {

std::optional<int> OpenDatabaseToSwitch(const std::string& databasePath, ReadOnlyFile& database,
                                        std::string* message) {
    std::string error;
    if (!database.open(databasePath, &error)) {
        if (message) {
            *message = UnreadableDatabase(databasePath, error);
        }
        return std::nullopt;
    }
    return std::min(formats::RecordCountForLength(database.length()), formats::kMaxRecords);
}

namespace {

SwitchOutcome composed(const Settings& settings, const HeaderFooter& blocks, int n,
                       const Outcome& read, const formats::SigRecord& record) {
    SwitchOutcome outcome;
    outcome.record = n;
    if (!read) {
        outcome.message = read.message;
        return outcome;
    }
    outcome.read = true;
    outcome.title = record.Title;
    outcome.block = ComposeSignatureBlock(settings, blocks, record.Text);
    return outcome;
}

// The switch, with the record read by readRecord(n, record) and the target replaced
// through the folder when one is kept.
template <typename ReadRecordFn>
SwitchOutcome switchTo(const Settings& settings, const HeaderFooter& blocks, const DrawScope& scope,
                       int recordCount, int Selection, platform::RandomSource& random,
                       Target target, ReadRecordFn readRecord, KeptFolder* targetFolder) {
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
    formats::SigRecord record;
    const Outcome read = readRecord(drawn.record, record);
    SwitchOutcome outcome = composed(settings, blocks, drawn.record, read, record);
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
    if (!ReplaceWholeFile(path, TargetFileBytes(outcome.block, settings.SignatureLineEnds), &error,
                          SystemFileCalls(), FileOwner::User, targetFolder)) {
        outcome.message = "The signature file " + path + " could not be written: " + error + ".";
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

// Reads the record as the database is opened, or from the opening given.
auto readFrom(const Settings& settings, const ReadOnlyFile* database) {
    return [&settings, database](int n, formats::SigRecord& record) {
        return database ? ReadRecord(*database, settings.SigDBaseFile, n, record)
                        : ReadRecord(settings.SigDBaseFile, n, record);
    };
}

}  // namespace

SwitchOutcome ComposeRecord(const Settings& settings, const HeaderFooter& blocks, int n,
                            const ReadOnlyFile* database) {
    formats::SigRecord record;
    const Outcome read = readFrom(settings, database)(n, record);
    return composed(settings, blocks, n, read, record);
}

SwitchOutcome SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                              const DrawScope& scope, int recordCount, int Selection,
                              platform::RandomSource& random, Target target,
                              const ReadOnlyFile* database) {
    return switchTo(settings, blocks, scope, recordCount, Selection, random, target,
                    readFrom(settings, database), nullptr);
}

SwitchOutcome SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                              const DrawScope& scope, int recordCount, int Selection,
                              platform::RandomSource& random, Target target,
                              KeptSwitchFiles& kept) {
    const auto readKept = [&settings, &kept](int n, formats::SigRecord& record) {
        std::string error;
        if (!kept.database.refresh(settings.SigDBaseFile, &error)) {
            return Outcome::Failed(UnreadableDatabase(settings.SigDBaseFile, error));
        }
        return ReadRecord(kept.database, settings.SigDBaseFile, n, record);
    };
    return switchTo(settings, blocks, scope, recordCount, Selection, random, target, readKept,
                    &kept.targetFolder);
}

}  // namespace qbx::signatures
