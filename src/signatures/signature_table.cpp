/*
 * Loads the titles and counters of the signature database into a table and answers lookups by
 * record number. The read takes how much of the file is usable from the journal code, passes that
 * limit to the formats code, and then moves the titles in behind an empty slot. That slot lets
 * record numbers, which start at 1, serve directly as indexes, and lookups, the title list and
 * appending all depend on it.
 */
#include "signatures/signature_table.h"

#include <iterator>

#include "base/text.h"
#include "formats/database_file.h"
#include "signatures/database_journal.h"

namespace qbx::signatures {

// The bound is the number of slots, not of records: with 3 records there are 4 slots, so 3 is
// found while 0 and 4 give an empty string.
std::string SignatureTable::titleOf(int n) const {
    return n >= 1 && n < static_cast<int>(titleTexts.size()) ? titleTexts[static_cast<size_t>(n)]
                                                             : std::string();
}

SharedTexts SignatureTable::titles() const {
    return titleTexts.from(1);
}

// The counter and the titles must grow together, so that the new title's index equals the new
// count. The file size and the marked count stay as the last full read left them.
void SignatureTable::append(const std::string& title) {
    ++count;
    titleTexts.push_back(title);
}

TableRead ReadSignatureTable(const std::string& databasePath, formats::RecordTexts texts) {
    TableRead result;
    std::string error;
    ReadOnlyFile file;
    std::optional<formats::DatabaseContents> contents;
    if (file.open(databasePath, &error)) {
        // Looked at once the file is open: an import that ends in between leaves whole
        // records up to the length taken at the opening.
        const long long readable = ReadableLength(databasePath, file.length());
        result.importLeftOut = readable < file.length();
        contents = formats::ReadAllFrom(file, readable, &error, formats::kMaxRecords, texts);
    }
    if (!contents) {
        result.message =
            "The signature database " + databasePath + " could not be read: " + error + ".";
        return result;
    }
    result.read = true;
    SignatureTable& table = result.table;
    table.fileSize = contents->length;
    table.markedCount = contents->markedCount;
    table.count = static_cast<int>(contents->titles.size());
    std::vector<std::string> titles;
    titles.reserve(contents->titles.size() + 1);
    titles.emplace_back();
    titles.insert(titles.end(), std::make_move_iterator(contents->titles.begin()),
                  std::make_move_iterator(contents->titles.end()));
    table.titleTexts = std::move(titles);
    result.SigText = std::move(contents->texts);
    // There is room for one message, so a file over the record limit is reported as that even when
    // its last record is incomplete too. Both are warnings: the table is filled and the read
    // counts as done.
    if (contents->recordsInFile > formats::kMaxRecords) {
        result.message = "The signature database " + databasePath + " holds" +
                         NumberText(contents->recordsInFile) + " signatures; only the first" +
                         NumberText(formats::kMaxRecords) + " are used.";
    } else if (contents->length % formats::kRecordSize != 0) {
        result.message = "The signature database " + databasePath +
                         " is not a whole number of signatures; its last one is incomplete.";
    }
    return result;
}

}  // namespace qbx::signatures
