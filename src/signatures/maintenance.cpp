#include "signatures/maintenance.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/text.h"
#include "formats/database_file.h"
#include "formats/import_file.h"
#include "signatures/records.h"

namespace qbx::signatures {

namespace {

using formats::kRecordSize;
using formats::kRecordsPerPiece;

// Whether anything at all (a file, a folder, a link) has this name.
bool NameTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

PurgeOutcome PurgeMarkedRecords(const std::string& databasePath, const FileCalls& calls) {
    PurgeOutcome result;
    const auto failed = [&](const std::string& error) {
        result.outcome =
            Outcome::Failed("The marked signatures could not be purged from " + databasePath +
                            ": " + error + "; the database is as it was.");
        result.removed = result.kept = 0;
        return result;
    };
    std::string error;
    ReadOnlyFile file;
    if (!file.open(databasePath, &error)) {
        return failed(error);
    }
    FileReplacement replacement(databasePath, calls);
    if (!replacement.open(&error)) {
        return failed(error);
    }
    const long long length = file.length();
    const long long wholeBytes = length - length % kRecordSize;
    const long long pieceBytes = static_cast<long long>(kRecordsPerPiece) * kRecordSize;
    for (long long at = 0; at < length; at += pieceBytes) {
        const std::optional<std::string> piece =
            file.readAt(at, static_cast<size_t>(std::min(pieceBytes, length - at)), &error);
        if (!piece) {
            return failed(error);
        }
        if (piece->size() != static_cast<size_t>(std::min(pieceBytes, length - at))) {
            return failed("the file shrank while it was read");
        }
        // The kept records go out in runs, straight from the piece read.
        const std::string_view bytes(*piece);
        size_t runStart = 0;
        for (size_t record = 0; record < bytes.size(); record += kRecordSize) {
            // An incomplete last record is not a record to judge: its bytes stay.
            const bool whole = at + static_cast<long long>(record) < wholeBytes;
            if (!whole ||
                formats::decodeMark(bytes.substr(record, kRecordSize)) != formats::kMarked) {
                result.kept += whole ? 1 : 0;
                continue;
            }
            ++result.removed;
            if (!replacement.write(bytes.substr(runStart, record - runStart), &error)) {
                return failed(error);
            }
            runStart = record + kRecordSize;
        }
        if (!replacement.write(bytes.substr(runStart), &error)) {
            return failed(error);
        }
    }
    if (!replacement.commit(&error)) {
        return failed(error);
    }
    return result;
}

Outcome MarkRecords(const std::string& databasePath, const std::vector<int>& numbers,
                    const FileCalls& calls) {
    // The marks written before a failure stay: the sentence says how many.
    const auto failed = [&](const std::string& error, int marked) {
        return Outcome::Failed("The signatures could not be marked for deletion in " +
                               databasePath + ": " + error + ";" + NumberText(marked) + " of" +
                               NumberText(static_cast<long long>(numbers.size())) +
                               " were marked before.");
    };
    std::string error;
    WritableFile file(calls);
    if (!file.open(databasePath, &error)) {
        return failed(error, 0);
    }
    std::string mark(2, '\0');
    mark[0] = mark[1] = static_cast<char>(0xFF);  // -1, little-endian
    constexpr long long kMarkOffset = 2;
    // Only a record that holds its mark's bytes is changed: nothing grows the file.
    for (int n : numbers) {
        if (n < 1 || formats::RecordOffset(n) + kMarkOffset + 2 > file.length()) {
            return Outcome::Failed(NoSuchSignature(NumberText(n)));
        }
    }
    int marked = 0;
    for (int n : numbers) {
        if (!file.writeAt(formats::RecordOffset(n) + kMarkOffset, mark, &error)) {
            return failed(error, marked);
        }
        ++marked;
    }
    if (!file.finish(&error)) {
        return failed(error, marked);
    }
    return Outcome::Done();
}

namespace {

// What the status line says of an import that appended this many signatures.
std::string importedText(int count) {
    return "There were " + NumberText(count) + " signatures imported";
}

}  // namespace

ImportOutcome ImportSignatureFile(const std::string& importPath, const std::string& databasePath,
                                  SignatureTable& table, std::int16_t reserved,
                                  const FileCalls& calls) {
    ImportOutcome result;
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(importPath, &error);
    if (!bytes) {
        result.message =
            "The file " + importPath + " could not be read: " + error + "; nothing was imported.";
        return result;
    }
    result.opened = true;
    formats::ImportFileContents contents = formats::ParseImportFile(*bytes);
    result.endedInsideEntry = contents.endsInsideEntry;
    const size_t room =
        static_cast<size_t>(std::max(0, formats::kMaxRecords - table.TotalNumberOfSigs));
    result.databaseFull = contents.signatures.size() > room;
    const size_t count = std::min(contents.signatures.size(), room);

    const auto writeFailed = [&](const std::string& reason) {
        result.writeFailed = true;
        result.message = importedText(result.imported) + " before the signature database " +
                         databasePath + " could not be written: " + reason + ".";
        return result;
    };
    if (count > 0) {
        WritableFile file(calls);
        if (!file.open(databasePath, &error)) {
            return writeFailed(error);
        }
        const int first = table.TotalNumberOfSigs + 1;
        if (!formats::CanWriteRecord(file.length(), first)) {
            return writeFailed("the file holds fewer signatures than its table");
        }
        std::string piece;
        for (size_t from = 0; from < count; from += kRecordsPerPiece) {
            const size_t to = std::min(count, from + kRecordsPerPiece);
            piece.clear();
            for (size_t i = from; i < to; ++i) {
                formats::SigRecord record;
                record.Reserved = reserved;
                record.Title = contents.signatures[i].Title;
                record.Text = std::move(contents.signatures[i].Text);
                piece += formats::encodeRecord(record);
            }
            const long long offset = formats::RecordOffset(first + static_cast<int>(from));
            size_t written = 0;
            const bool ok = file.writeAt(offset, piece, &error, &written);
            const size_t whole = written / kRecordSize;
            for (size_t i = from; i < from + whole; ++i) {
                table.append(contents.signatures[i].Title);
                ++result.imported;
            }
            if (!ok) {
                // No piece of a record that did not go in whole stays behind.
                const long long end =
                    std::max(offset + static_cast<long long>(whole) * kRecordSize, file.length());
                const bool cut = file.truncate(end, nullptr);
                // The import has failed already; closing only says more of the same.
                file.finish(nullptr);
                return writeFailed(cut ? error : error + formats::kPartOfARecordLeft);
            }
        }
        if (!file.finish(&error)) {
            return writeFailed(error);
        }
    }
    if (result.databaseFull) {
        result.message = importedText(result.imported) + "; the database is full at" +
                         NumberText(formats::kMaxRecords) + " signatures, and" +
                         NumberText(static_cast<long long>(contents.signatures.size() - count)) +
                         " more found no room.";
    } else if (result.endedInsideEntry) {
        result.message = importedText(result.imported) +
                         "; the file ended inside the last one, which was imported as far as it "
                         "went.";
    } else {
        result.message = " Complete! " + importedText(result.imported) + ".";
    }
    return result;
}

std::vector<formats::SigRecord> TestDatabaseRecords(std::int16_t reserved) {
    std::vector<formats::SigRecord> records;
    for (int i = 1; i <= 3; ++i) {
        formats::SigRecord record;
        record.Reserved = reserved;
        record.Title = "Test Sig " + NumberText(i);
        record.Text = "This is test signature number " + NumberText(i) + std::string(NewLine);
        records.push_back(std::move(record));
    }
    return records;
}

std::string FreeBackupPath(const std::string& databasePath) {
    if (!NameTaken(databasePath)) {
        return "";
    }
    std::string path = databasePath + ".bak";
    for (int n = 1; NameTaken(path); ++n) {
        path = databasePath + ".bak" + std::to_string(n);
    }
    return path;
}

Outcome WriteTestDatabase(const std::string& databasePath, const std::string& backupPath,
                          std::int16_t reserved, const FileCalls& calls) {
    std::string error;
    if (NameTaken(databasePath)) {
        if (backupPath.empty()) {
            return Outcome::Failed("The signature database " + databasePath +
                                   " appeared while the test database was prepared; it is as "
                                   "it was.");
        }
        const std::optional<std::string> old = ReadWholeFile(databasePath, &error);
        if (!old || !ReplaceWholeFile(backupPath, *old, &error, calls)) {
            return Outcome::Failed("The signature database " + databasePath +
                                   " could not be copied to " + backupPath + ": " + error +
                                   "; it is as it was.");
        }
    }
    std::string bytes;
    for (const formats::SigRecord& record : TestDatabaseRecords(reserved)) {
        bytes += formats::encodeRecord(record);
    }
    if (!ReplaceWholeFile(databasePath, bytes, &error, calls)) {
        return Outcome::Failed("The test database could not be written to " + databasePath + ": " +
                               error + "; the database is as it was.");
    }
    return Outcome::Done();
}

}  // namespace qbx::signatures
