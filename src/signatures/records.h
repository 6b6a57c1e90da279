#pragma once

// Reading, saving, adding and taking out single records of the database file.

#include <string>

#include "base/file_reading.h"
#include "formats/sig_record.h"
#include "signatures/outcome.h"
#include "signatures/signature_table.h"

namespace qbx::signatures {

// A text as it is stored: trailing line breaks become exactly one; a text that is just
// one line break becomes "[Empty]" and a line break; an empty text stays empty.
std::string TextForStorage(std::string text);

// The text a record gives back once saved: TextForStorage, cut to the record's width.
std::string TextAsStored(std::string text);

// What the status line adds after saving this record: that its text was cut to fit the
// record, or nothing.
std::string CutTextNote(const formats::SigRecord& record);

// The sentence for a record number the database does not hold, given as number text.
std::string NoSuchSignature(const std::string& numberText);

// The sentence for a database that could not be read, with the system's reason.
std::string UnreadableDatabase(const std::string& databasePath, const std::string& error);

// Reads record n; fails for a number beyond the end of the file.
Outcome ReadRecord(const std::string& databasePath, int n, formats::SigRecord& record);

// The same from the database already open (databasePath names it in the messages).
Outcome ReadRecord(const ReadOnlyFile& database, const std::string& databasePath, int n,
                   formats::SigRecord& record);

// Writes record n in its place.
Outcome SaveRecord(const std::string& databasePath, int n, const formats::SigRecord& record);

// Takes record n out, the later ones moving down; the file is replaced whole, so a
// failure leaves it as it was.
Outcome DeleteRecord(const std::string& databasePath, int n);

// Writes a record after the last one of the table and adds it there; fails when the
// table is full.
Outcome AppendRecord(const std::string& databasePath, SignatureTable& table,
                     const formats::SigRecord& record);

}  // namespace qbx::signatures
