/*
 * Carries out a switch: settles on a record number, reads that record, frames its text with the
 * header and footer, and replaces the target file when asked to. Both forms of the switch share
 * one template and differ in how the record is read and whether the target's folder is kept open.
 * Failures at any step end the switch early, and the target is written last, so a record that
 * cannot be drawn or read leaves it untouched.
 */
#include "signatures/switch.h"

#include <algorithm>

#include "base/file_replacement.h"
#include "base/text.h"
#include "formats/database_file.h"
#include "signatures/database_journal.h"
#include "signatures/records.h"
#include "signatures/signature_size.h"

namespace qbx::signatures {

// Gives nothing only when the file cannot be opened. A count below 1 is still a success here; the
// switch itself refuses it when it has to draw.
std::optional<int> OpenDatabaseToSwitch(const std::string& databasePath, ReadOnlyFile& database,
                                        std::string* message) {
    std::string error;
    if (!database.open(databasePath, &error)) {
        if (message) {
            *message = UnreadableDatabase(databasePath, error);
        }
        return std::nullopt;
    }
    // The count comes from the readable length, not the file's full length, and is then capped, so
    // a number drawn from it stays within what the table can hold.
    return std::min(formats::RecordCountForLength(ReadableLength(databasePath, database.length())),
                    formats::kMaxRecords);
}

namespace {

// Takes the outcome of the read along with the record, so that a failed read is passed on before
// the record's fields are looked at.
Expected<SwitchedSignature> composed(const Settings& settings, const HeaderFooter& blocks, int n,
                                     const Outcome& read, const formats::SigRecord& record) {
    if (!read) {
        return Failure{read.failure()};
    }
    SwitchedSignature switched;
    switched.record = n;
    switched.title = record.Title;
    switched.block = ComposeSignatureBlock(settings, blocks, record.Text);
    return switched;
}

// The switch, with the record read by readRecord(n, record) and the target replaced
// through the folder when one is kept.
template <typename ReadRecordFn>
Expected<SwitchedSignature> switchTo(const Settings& settings, const HeaderFooter& blocks,
                                     const DrawScope& scope, int recordCount, int Selection,
                                     platform::RandomSource& random, Target target,
                                     ReadRecordFn readRecord, KeptFolder* targetFolder) {
    // Only a draw needs a record to exist. A named record goes on to the next check, so record 2
    // of an empty database is reported as no such signature.
    if (Selection <= 0 && recordCount < 1) {
        return Failure{"There are no signatures in the database to switch to."};
    }
    // The file may hold more than was counted: the records of an import not yet done.
    if (Selection > recordCount) {
        return Failure{NoSuchSignature(NumberText(Selection))};
    }
    // A named record starts with an empty message and warning and skips the draw, so it neither
    // consults the scope nor uses the random source.
    DrawnRecord drawn{Selection, {}, {}};
    if (Selection <= 0) {
        drawn = DrawRecord(settings, blocks, scope, recordCount, random);
        // Records are numbered from 1, which leaves 0 free to say that nothing could be drawn.
        if (drawn.record == 0) {
            return Failure{drawn.message};
        }
    }
    formats::SigRecord record;
    const Outcome read = readRecord(drawn.record, record);
    Expected<SwitchedSignature> switched = composed(settings, blocks, drawn.record, read, record);
    if (!switched) {
        return switched;
    }
    switched->warning = drawn.warning;
    // Returns before the target path is looked up, so a block can be composed with no target file
    // chosen. The draw's warning is already set by then.
    if (target == Target::Leave) {
        return switched;
    }
    const std::string path = TargetFilePath(settings);
    if (path.empty()) {
        return Failure{"No target signature file is chosen; the signature was not written."};
    }
    std::string error;
    // A failed write gives up the composed block as well: the caller gets only the failure.
    // Without a kept folder the pointer passed here is null.
    if (!ReplaceWholeFile(path, TargetFileBytes(switched->block, settings.SignatureLineEnds),
                          &error, SystemFileCalls(), FileOwner::User, targetFolder)) {
        return Failure{"The signature file " + path + " could not be written: " + error + "."};
    }
    switched->written = true;
    return switched;
}

// Reads the record as the database is opened, or from the opening given.
auto readFrom(const Settings& settings, const ReadOnlyFile* database) {
    // The settings are held by reference and the database by pointer, so the returned reader must
    // not outlive either; the callers here use it up within their own call.
    return [&settings, database](int n, formats::SigRecord& record) {
        return database ? ReadRecord(*database, settings.SigDBaseFile, n, record)
                        : ReadRecord(settings.SigDBaseFile, n, record);
    };
}

}  // namespace

// No record count is at hand to check the number against, unlike in a switch.
Expected<SwitchedSignature> ComposeRecord(const Settings& settings, const HeaderFooter& blocks,
                                          int n, const ReadOnlyFile* database) {
    formats::SigRecord record;
    const Outcome read = readFrom(settings, database)(n, record);
    return composed(settings, blocks, n, read, record);
}

Expected<SwitchedSignature> SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                                            const DrawScope& scope, int recordCount, int Selection,
                                            platform::RandomSource& random, Target target,
                                            const ReadOnlyFile* database) {
    return switchTo(settings, blocks, scope, recordCount, Selection, random, target,
                    readFrom(settings, database), nullptr);
}

Expected<SwitchedSignature> SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                                            const DrawScope& scope, int recordCount, int Selection,
                                            platform::RandomSource& random, Target target,
                                            KeptSwitchFiles& kept) {
    // The return type is spelled out because the two returns have different types, from which none
    // could be deduced.
    const auto readKept = [&settings, &kept](int n, formats::SigRecord& record) -> Outcome {
        std::string error;
        // Runs only after the number was checked or drawn against the caller's count, which is not
        // taken again after the refresh.
        if (!kept.database.refresh(settings.SigDBaseFile, &error)) {
            return Failure{UnreadableDatabase(settings.SigDBaseFile, error)};
        }
        return ReadRecord(kept.database, settings.SigDBaseFile, n, record);
    };
    return switchTo(settings, blocks, scope, recordCount, Selection, random, target, readKept,
                    &kept.targetFolder);
}

}  // namespace qbx::signatures
