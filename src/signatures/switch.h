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

#include "platform/services.h"
#include "signatures/blocks.h"
#include "signatures/draw.h"
#include "signatures/outcome.h"
#include "signatures/settings.h"
#include "signatures/signature_block.h"

namespace qbx::signatures {

// The number of records the database file holds, up to the table's limit.
std::optional<int> CountRecords(const std::string& databasePath, std::string* message);

enum class Target { Write, Leave };

struct SwitchOutcome {
    bool read = false;     // a record was read and composed
    bool written = false;  // and the target file replaced
    int record = 0;
    std::string title;
    std::string block;
    std::string message;  // why not, when not
    std::string warning;  // done, but the rotation could not be kept
};

// Reads record n and composes its block, writing nothing.
SwitchOutcome ComposeRecord(const Settings& settings, const HeaderFooter& blocks, int n);

// Switches to record Selection when it is greater than 0, else to one drawn from the
// database's recordCount records as the settings and the scope say (draw.h).
SwitchOutcome SwitchSignature(const Settings& settings, const HeaderFooter& blocks,
                              const DrawScope& scope, int recordCount, int Selection,
                              platform::RandomSource& random, Target target);

}  // namespace qbx::signatures
