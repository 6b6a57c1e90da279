/*
 * Moves single records between the database file and memory, and turns each failure into a full
 * sentence for the user. Changes go through a DatabaseWriting that must have begun before the file
 * is touched. The text helpers bring a text to its stored form and find what the record's width
 * leaves of it by encoding and decoding a record, so they agree with what a save really keeps.
 */
#include "signatures/records.h"

#include <utility>

#include "base/text.h"
#include "formats/database_file.h"
#include "formats/sig_record.h"
#include "signatures/database_journal.h"

namespace qbx::signatures {

using formats::DatabaseFile;

std::string TextForStorage(std::string text) {
    // Tested before the stripping below, which would reduce a lone line break to nothing and then
    // put it back as a plain line break.
    if (text == NewLine) {
        return "[Empty]" + std::string(NewLine);
    }
    if (text.empty()) {
        return text;
    }
    // "Hi", "Hi" with one line break and "Hi" with three all end as "Hi" and one line break.
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, NewLine) == 0) {
        text.resize(text.size() - 2);
    }
    return text + std::string(NewLine);
}

std::string TextAsStored(std::string text) {
    formats::SigRecord record;
    record.Text = TextForStorage(std::move(text));
    return formats::decodeRecord(formats::encodeRecord(record)).Text;
}

std::string CutTextNote(const formats::SigRecord& record) {
    if (!formats::textIsCut(record)) {
        return "";
    }
    const std::string kept = formats::decodeRecord(formats::encodeRecord(record)).Text;
    // No blank after "first": the number text brings its own leading one.
    return " The text was too long for the database and was cut to its first" +
           NumberText(static_cast<long long>(Utf8Length(kept))) + " characters.";
}

std::string NoSuchSignature(const std::string& numberText) {
    return "There is no signature #" + numberText + " in the database.";
}

std::string UnreadableDatabase(const std::string& databasePath, const std::string& error) {
    return "The signature database " + databasePath + " could not be read: " + error + ".";
}

Outcome ReadRecord(const std::string& databasePath, int n, formats::SigRecord& record) {
    ReadOnlyFile database;
    std::string error;
    if (!database.open(databasePath, &error)) {
        return Failure{UnreadableDatabase(databasePath, error)};
    }
    return ReadRecord(database, databasePath, n, record);
}

Outcome ReadRecord(const ReadOnlyFile& database, const std::string& databasePath, int n,
                   formats::SigRecord& record) {
    std::string error;
    // BeyondEnd gets its own sentence because the file itself was readable; only a real failure
    // carries the system's reason.
    switch (formats::ReadRecordFrom(database, n, record, &error)) {
        case formats::ReadResult::Ok:
            return Done{};
        case formats::ReadResult::BeyondEnd:
            return Failure{NoSuchSignature(NumberText(n))};
        case formats::ReadResult::Failed:
            break;
    }
    return Failure{UnreadableDatabase(databasePath, error)};
}

Outcome SaveRecord(const std::string& databasePath, int n, const formats::SigRecord& record) {
    std::string error;
    DatabaseWriting writing;
    // The write is not tried when begin fails, and error then holds the reason of whichever step
    // failed.
    if (!writing.begin(databasePath, Creation::MustExist, &error) ||
        !DatabaseFile(databasePath).write(n, record, &error)) {
        return Failure{"The signature could not be saved to " + databasePath + ": " + error + "."};
    }
    return Done{};
}

Outcome DeleteRecord(const std::string& databasePath, int n) {
    std::string error;
    DatabaseWriting writing;
    if (!writing.begin(databasePath, Creation::MustExist, &error) ||
        !DatabaseFile(databasePath).remove(n, &error)) {
        return Failure{"The signature could not be deleted from " + databasePath + ": " + error +
                       "."};
    }
    return Done{};
}

Outcome AppendRecord(const std::string& databasePath, SignatureTable& table,
                     const formats::SigRecord& record) {
    // The limit is checked against the table's count, before any writing begins, so a full
    // database is left untouched.
    if (table.count >= formats::kMaxRecords) {
        return Failure{"The database is full: it holds" + NumberText(formats::kMaxRecords) +
                       " signatures, the most it can."};
    }
    std::string error;
    DatabaseWriting writing;
    // The new record's number comes from the table, so the table must match the file when this is
    // called.
    if (!writing.begin(databasePath, Creation::MustExist, &error) ||
        !AppendRecordsWhole(databasePath, table.count + 1, {record}, &error)) {
        return Failure{"The signature could not be added to " + databasePath + ": " + error + "."};
    }
    // The table grows only after the file has taken the record; a failed write leaves both counts
    // in step.
    table.append(record.Title);
    return Done{};
}

}  // namespace qbx::signatures
