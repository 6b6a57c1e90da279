#pragma once

// The signature table: the titles and counters of the database file, as the full read
// finds them. It holds at most formats::kMaxRecords records; a file with more is read
// only as far as that.

#include <string>
#include <vector>

#include "base/shared_texts.h"
#include "formats/database_file.h"
#include "signatures/outcome.h"

namespace qbx::signatures {

struct SignatureTable {
    SharedTexts titleTexts{std::string()};  // titleTexts[n] is record n's; slot 0 unused
    int count = 0;
    int markedCount = 0;     // records marked for deletion
    long long fileSize = 0;  // bytes, at the last full read

    // Record n's title; empty for a number outside the table.
    std::string titleOf(int n) const;
    // The titles of records 1 to count, in order, sharing the table's storage.
    SharedTexts titles() const;
    // A record added after the last one.
    void append(const std::string& title);
};

struct TableRead {
    SignatureTable table;  // empty when the file could not be read
    bool read = false;     // the file could be read
    // SigText[n - 1] is record n's text as stored, when the read was asked for the texts.
    std::vector<std::string> SigText;
    // A failure, or a warning about what was read (an incomplete last record, more
    // records than the table holds); empty when there is nothing to say.
    std::string message;
    // An import was being written, or was left unfinished: the read stopped where the
    // database ended before it (database_journal.h), so it stands only until the import
    // ends or is undone.
    bool importLeftOut = false;
};

// The full read of the database file.
TableRead ReadSignatureTable(const std::string& databasePath,
                             formats::RecordTexts texts = formats::RecordTexts::Leave);

}  // namespace qbx::signatures
