#pragma once

// One switch: a named or randomly drawn record, framed by the header lines above and the
// footer lines below while their settings are on, replaces the target signature file.
//
// The target file holds, as UTF-8: each header line (with "Use Headers"), the record's
// text as stored, each footer line (with "Use Footers"). Its line ends are LF, which
// every Linux newsreader and mailer expects (mutt would send a CR on as a raw byte), and
// it ends with one line end after its last line that is not empty or blank, since slrn
// counts an empty last line against its 4 lines. With CR LF line ends, for a newsreader
// under a Windows compatibility layer, it keeps the bytes the Windows program wrote: every
// line of the block and one more line end. It is replaced whole, so a newsreader never
// reads half a signature, and two programs switching at once each leave a whole file.

#include <optional>
#include <string>

#include "base/file_reading.h"
#include "base/kept_folder.h"
#include "platform/services.h"
#include "signatures/blocks.h"
#include "signatures/draw.h"
#include "signatures/outcome.h"
#include "signatures/settings.h"
#include "signatures/signature_block.h"

namespace qbx::signatures {

// Opens the database file for a switch and gives the number of records it holds, up to
// the table's limit and without those of an import not yet done; the switch then reads its
// record from the same opening.
std::optional<int> OpenDatabaseToSwitch(const std::string& databasePath, ReadOnlyFile& database,
                                        std::string* message);

enum class Target { Write, Leave };

// The record a switch read and the block it composed; a switch that could not write its
// target is a failure.
struct SwitchedSignature {
    int record = 0;
    std::string title;
    std::string block;
    bool written = false;  // the target file was replaced; false when it was to be left
    std::string warning;   // done, but the rotation could not be kept
};

// What a program that switches again and again keeps open from one switch to the next,
// so that a switch neither opens the database nor the target's folder each time. Each
// read and each replacement still goes to the file its path names at that moment, as
// file_reading.h says for ReadOnlyFile::refresh and kept_folder.h for KeptFolder.
struct KeptSwitchFiles {
    ReadOnlyFile database;
    KeptFolder targetFolder;
};

// Reads record n and composes its block, writing nothing. The record comes from the
// database when it is given open, else from the file the settings name.
Expected<SwitchedSignature> ComposeRecord(const Settings& settings, const HeaderFooter& blocks,
                                          int n, const ReadOnlyFile* database = nullptr);

// Switches to record Selection when it is greater than 0 (none beyond recordCount), else
// to one drawn from the database's recordCount records as the settings and the scope say
// (draw.h). The record
// is read as ComposeRecord reads it.
Expected<SwitchedSignature> SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                                            const DrawScope& scope, int recordCount, int Selection,
                                            platform::RandomSource& random, Target target,
                                            const ReadOnlyFile* database = nullptr);

// The same switch, through the files kept: the database is looked at again before its
// record is read, and the target is replaced through its kept folder.
Expected<SwitchedSignature> SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                                            const DrawScope& scope, int recordCount, int Selection,
                                            platform::RandomSource& random, Target target,
                                            KeptSwitchFiles& kept);

}  // namespace qbx::signatures
