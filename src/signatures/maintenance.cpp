/*
 * Purges, marks, imports into and replaces a signature database on disk. Each operation that
 * changes the database first begins a DatabaseWriting, which lives until the function returns, and
 * goes on only if that succeeded; whichever step fails leaves its reason in one error string,
 * which ends up in the Failure's sentence. ImportSignatureFile also changes the caller's table,
 * but only after the file. FreeBackupPath supplies the path that WriteTestDatabase copies the old
 * database to before replacing it.
 */
#include "signatures/maintenance.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/text.h"
#include "formats/database_file.h"
#include "formats/import_file.h"
#include "signatures/database_journal.h"
#include "signatures/records.h"

namespace qbx::signatures {

namespace {

using formats::kRecordSize;

// Whether anything at all (a file, a folder, a link) has this name.
bool NameTaken(const std::string& path) {
    // lstat does not follow links, so a link that points nowhere still counts as a taken name.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

Expected<PurgedRecords> PurgeMarkedRecords(const std::string& databasePath,
                                           const FileCalls& calls) {
    std::string error;
    DatabaseWriting writing;
    std::optional<formats::CopyCounts> counts;
    // A failed begin and a failed copy both leave counts empty, so the one check below covers
    // them.
    if (writing.begin(databasePath, Creation::MustExist, &error, calls)) {
        // An incomplete last record is not a record to judge: its bytes stay.
        counts = formats::DatabaseFile(databasePath)
                     .copyKeeping(
                         [](int, std::string_view record) {
                             // The size is tested first, so decodeMark is given whole records
                             // only.
                             return record.size() < static_cast<size_t>(kRecordSize) ||
                                    formats::decodeMark(record) != formats::kMarked;
                         },
                         &error, calls);
    }
    if (!counts) {
        return Failure{"The marked signatures could not be purged from " + databasePath + ": " +
                       error + "; the database is as it was."};
    }
    return PurgedRecords{counts->leftOut, counts->kept};
}

Outcome MarkRecords(const std::string& databasePath, const std::vector<int>& numbers,
                    const FileCalls& calls) {
    std::string error;
    DatabaseWriting writing;
    formats::MarkCounts counts;
    if (writing.begin(databasePath, Creation::MustExist, &error, calls)) {
        counts =
            formats::DatabaseFile(databasePath).setMarks(numbers, formats::kMarked, &error, calls);
    }
    // A number the database lacks is looked at before the general failure, because it has a
    // sentence of its own that names the number.
    if (counts.missing) {
        return Failure{NoSuchSignature(NumberText(*counts.missing))};
    }
    if (!counts.ok) {
        // The marks written before a failure stay: the sentence says how many.
        return Failure{"The signatures could not be marked for deletion in " + databasePath + ": " +
                       error + ";" + NumberText(counts.marked) + " of" +
                       NumberText(static_cast<long long>(numbers.size())) + " were marked before."};
    }
    return Done{};
}

namespace {

// What the status line says of an import that appended this many signatures.
std::string importedText(int count) {
    return "There were " + NumberText(count) + " signatures imported";
}

}  // namespace

Expected<ImportedSignatures> ImportSignatureFile(const std::string& importPath,
                                                 const std::string& databasePath,
                                                 SignatureTable& table, std::int16_t reserved,
                                                 const FileCalls& calls) {
    ImportedSignatures result;
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(importPath, &error);
    if (!bytes) {
        return Failure{"The file " + importPath + " could not be read: " + error +
                       "; nothing was imported."};
    }
    formats::ImportFileContents contents = formats::ParseImportFile(*bytes);
    // A table already past the limit would give a negative difference, which as a size_t would be
    // huge; max turns it into no room. With room for 3 and 5 signatures in the file, databaseFull
    // is true, count is 3 and the sentence reports 2 left out.
    const size_t room = static_cast<size_t>(std::max(0, formats::kMaxRecords - table.count));
    const bool databaseFull = contents.signatures.size() > room;
    const size_t count = std::min(contents.signatures.size(), room);
    // With nothing to append, the database is not opened and the result is a success with 0
    // imported.
    if (count > 0) {
        std::vector<formats::SigRecord> records(count);
        for (size_t i = 0; i < count; ++i) {
            records[i].Reserved = reserved;
            records[i].Title = contents.signatures[i].Title;
            // The texts are moved out of contents; after this loop only the number of its
            // signatures is used.
            records[i].Text = std::move(contents.signatures[i].Text);
        }
        DatabaseWriting writing;
        // The first new record is numbered from the table, so the table must agree with the file
        // about how many records there are.
        if (!writing.begin(databasePath, Creation::MustExist, &error, calls) ||
            !AppendRecordsWhole(databasePath, table.count + 1, records, &error, calls)) {
            return Failure{"No signatures were imported into the signature database " +
                           databasePath + ": " + error + "."};
        }
        // The titles join the table only once the records are written, so a failed import leaves
        // table and database in step.
        for (const formats::SigRecord& record : records) {
            table.append(record.Title);
        }
        result.imported = static_cast<int>(count);
    }
    result.incomplete = databaseFull || contents.endsInsideEntry;
    // A full database comes first even when the file also ended inside an entry: that entry is the
    // last one, so it is among those that found no room.
    if (databaseFull) {
        result.sentence = importedText(result.imported) + "; the database is full at" +
                          NumberText(formats::kMaxRecords) + " signatures, and" +
                          NumberText(static_cast<long long>(contents.signatures.size() - count)) +
                          " more found no room.";
    } else if (contents.endsInsideEntry) {
        result.sentence = importedText(result.imported) +
                          "; the file ended inside the last one, which was imported as far as it "
                          "went.";
    } else {
        // A file without signatures also ends here, as complete with 0 imported, unless it ended
        // inside an entry.
        result.sentence = " Complete! " + importedText(result.imported) + ".";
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
    // The plain ".bak" is tried first, then the numbers from 1: with ".bak" and ".bak1" taken, n
    // reaches 2 and ".bak2" is returned.
    for (int n = 1; NameTaken(path); ++n) {
        path = databasePath + ".bak" + std::to_string(n);
    }
    return path;
}

Outcome WriteTestDatabase(const std::string& databasePath, const std::string& backupPath,
                          std::int16_t reserved, const FileCalls& calls) {
    std::string error;
    DatabaseWriting writing;
    if (!writing.begin(databasePath, Creation::MayCreate, &error, calls)) {
        return Failure{"The test database could not be written to " + databasePath + ": " + error +
                       "; the database is as it was."};
    }
    if (NameTaken(databasePath)) {
        // An empty path is what FreeBackupPath gives when there is no database, so one found here
        // has come since and has no backup to go to.
        if (backupPath.empty()) {
            return Failure{"The signature database " + databasePath +
                           " appeared while the test database was prepared; it is as "
                           "it was."};
        }
        // The old bytes are read whole and written to the backup before the database is replaced;
        // if either step fails, the function returns with the database untouched.
        const std::optional<std::string> old = ReadWholeFile(databasePath, &error);
        if (!old || !ReplaceWholeFile(backupPath, *old, &error, calls)) {
            return Failure{"The signature database " + databasePath + " could not be copied to " +
                           backupPath + ": " + error + "; it is as it was."};
        }
    }
    // Reached only when the backup is written or no database had the name.
    if (!formats::DatabaseFile(databasePath)
             .replaceWith(TestDatabaseRecords(reserved), &error, calls)) {
        return Failure{"The test database could not be written to " + databasePath + ": " + error +
                       "; the database is as it was."};
    }
    return Done{};
}

}  // namespace qbx::signatures
