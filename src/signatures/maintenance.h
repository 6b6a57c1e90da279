#pragma once

// Work on the database as a whole: purging the records marked for deletion, marking
// many records at once, importing the other newsreader's signature file, and replacing
// the database with a small test database after keeping a backup of it.

#include <cstdint>
#include <string>
#include <vector>

#include "base/file_calls.h"
#include "formats/sig_record.h"
#include "signatures/outcome.h"
#include "signatures/signature_table.h"

namespace qbx::signatures {

struct PurgedRecords {
    int removed = 0;
    int kept = 0;
};

// Rewrites the database without the records marked -1, the others in their order. It
// works from the file, not the table: every record is looked at, however many there are,
// and the bytes of an incomplete last record are kept as they are. A record holding any
// other mark is kept. The file is replaced whole, so a failure leaves it as it was.
Expected<PurgedRecords> PurgeMarkedRecords(const std::string& databasePath,
                                           const FileCalls& calls = SystemFileCalls());

// Marks these records (numbers from 1) for deletion, with one opening of the file and one
// flush. Records already marked stay so.
Outcome MarkRecords(const std::string& databasePath, const std::vector<int>& numbers,
                    const FileCalls& calls = SystemFileCalls());

struct ImportedSignatures {
    int imported = 0;      // records appended
    std::string sentence;  // what the status line says of it
    // Not every signature went in whole: the database was full, or the file ended inside
    // its last signature; the sentence says which.
    bool incomplete = false;
};

// Appends every signature of the import file after the table's last record, with one
// opening of the database, and adds the titles to the table. It stops where the table is
// full. The import is all or nothing: a failed write, or a crash or a kill at any step,
// leaves the database as it was (database_journal.h).
Expected<ImportedSignatures> ImportSignatureFile(const std::string& importPath,
                                                 const std::string& databasePath,
                                                 SignatureTable& table, std::int16_t reserved,
                                                 const FileCalls& calls = SystemFileCalls());

// The three records of the test database.
std::vector<formats::SigRecord> TestDatabaseRecords(std::int16_t reserved);

// Where a backup of the database goes: its name and ".bak", or the first free ".bak1",
// ".bak2", ... so that no backup is ever overwritten. Empty when there is no database.
std::string FreeBackupPath(const std::string& databasePath);

// Copies the database to the backup (none when backupPath is empty), then replaces it
// whole with the test database. When the copy fails, the database is not touched; a
// database that has come into being without a backup path is not replaced.
Outcome WriteTestDatabase(const std::string& databasePath, const std::string& backupPath,
                          std::int16_t reserved, const FileCalls& calls = SystemFileCalls());

}  // namespace qbx::signatures
