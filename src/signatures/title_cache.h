#pragma once

// The title cache: the title and written size of every record, kept in a file in the data
// folder, so that a draw from a selection and the list need not read the whole database.
// It is rebuilt when the database file, the header or footer in use or their
// settings changed, and never trusted when short or damaged. Its bytes:
//
//   quillbox cache 1
//   <database path in hexadecimal> <database identity> <blocks hash> <records> <body bytes> <body
//   hash> <body>
//
// The body holds a line for each record, "<lines> <widest> <title bytes>:<title>", and a
// last line with the warning of the full read (empty when there was none). The database
// identity is base/file_identity.h's; the blocks hash is that of the header and footer as the
// settings put them around a text.

#include <string>
#include <string_view>
#include <vector>

#include "base/file_identity.h"
#include "base/mapped_file.h"
#include "signatures/blocks.h"
#include "signatures/settings.h"
#include "signatures/signature_size.h"

namespace qbx::signatures {

inline constexpr const char* TitleCacheFileName = "cache.dat";

struct CachedTitle {
    std::string_view title;  // UTF-8, as the database holds it; lives as long as the title cache
    SignatureSize size;      // of the block a switch to it writes
};

// The entries are read from the body of the title cache each time they are gone through, not
// kept apart: a draw looks at each once, and memory the process touches for the first
// time costs more than reading the lines again.
struct TitleCache {
    bool read = false;
    std::string message;  // why the database could not be read
    std::string warning;  // about what was read, as the full read says it
    FileIdentity database;
    int count = 0;  // entries, one a record
    // Where the entries lie: the file mapped, or the bytes built from the database,
    // from this offset on.
    MappedFile mapped;
    std::string built;
    size_t bodyAt = 0;
};

// The title cache of the database the settings name, from its file when that describes
// this database and these blocks, else built from the database (and then kept).
TitleCache LoadTitleCache(const Settings& settings, const HeaderFooter& blocks,
                          const std::string& dataFolder);

// The entry that starts at `at` in a title cache's body, and `at` moved past it; false for a
// line that is not one (a damaged body).
bool ReadCachedTitle(std::string_view body, size_t& at, CachedTitle& entry);

std::string_view TitleCacheBody(const TitleCache& titles);

// Calls visit(n, entry) for records 1 to count in turn.
template <typename Visit>
void ForEachCachedTitle(const TitleCache& titles, Visit visit) {
    const std::string_view body = TitleCacheBody(titles);
    size_t at = 0;
    CachedTitle entry;
    // The body was read through once when the title cache was loaded, so no line fails here.
    for (int n = 1; n <= titles.count && ReadCachedTitle(body, at, entry); ++n) {
        visit(n, entry);
    }
}

}  // namespace qbx::signatures
