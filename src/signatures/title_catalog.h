#pragma once

// The title and written size of every record, kept in a cache file in the data folder,
// so that a draw from a selection and the list need not read the whole database. The
// cache is rebuilt when the database file, the header or footer in use or their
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

inline constexpr const char* CatalogFileName = "cache.dat";

struct CatalogEntry {
    std::string_view title;  // UTF-8, as the database holds it; lives as long as the catalog
    SignatureSize size;      // of the block a switch to it writes
};

// The entries are read from the body of the cache each time they are gone through, not
// kept apart: a draw looks at each once, and memory the process touches for the first
// time costs more than reading the lines again.
struct Catalog {
    bool read = false;
    std::string message;  // why the database could not be read
    std::string warning;  // about what was read, as the full read says it
    FileIdentity database;
    int count = 0;  // entries, one a record
    // Where the entries lie: the cache file mapped, or the bytes built from the database,
    // from this offset on.
    MappedFile mapped;
    std::string built;
    size_t bodyAt = 0;
};

// The catalog of the database the settings name, from the cache when it describes that
// database and these blocks, else from the database (and then kept as the cache).
Catalog LoadCatalog(const Settings& settings, const HeaderFooter& blocks,
                    const std::string& dataFolder);

// The entry that starts at `at` in a catalog's body, and `at` moved past it; false for a
// line that is not one (a damaged body).
bool ReadCatalogEntry(std::string_view body, size_t& at, CatalogEntry& entry);

std::string_view CatalogBody(const Catalog& catalog);

// Calls visit(n, entry) for records 1 to count in turn.
template <typename Visit>
void ForEachCatalogEntry(const Catalog& catalog, Visit visit) {
    const std::string_view body = CatalogBody(catalog);
    size_t at = 0;
    CatalogEntry entry;
    // The body was read through once when the catalog was loaded, so no line fails here.
    for (int n = 1; n <= catalog.count && ReadCatalogEntry(body, at, entry); ++n) {
        visit(n, entry);
    }
}

}  // namespace qbx::signatures
