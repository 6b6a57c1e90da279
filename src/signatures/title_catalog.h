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
// identity is kept_state.h's; the blocks hash is that of the header and footer as the
// settings put them around a text.

#include <string>
#include <string_view>
#include <vector>

#include "signatures/blocks.h"
#include "signatures/kept_state.h"
#include "signatures/settings.h"
#include "signatures/signature_size.h"

namespace qbx::signatures {

inline constexpr const char* CatalogFileName = "cache.dat";

struct CatalogEntry {
    std::string_view title;  // UTF-8, as the database holds it
    SignatureSize size;      // of the block a switch to it writes
};

struct Catalog {
    bool read = false;
    std::string message;  // why the database could not be read
    std::string warning;  // about what was read, as the full read says it
    FileIdentity database;
    std::vector<CatalogEntry> entries;  // entries[n - 1] is record n's
    // Where the titles lie: the cache file mapped, or the bytes built from the database.
    MappedFile mapped;
    std::string built;
};

// The catalog of the database the settings name, from the cache when it describes that
// database and these blocks, else from the database (and then kept as the cache).
Catalog LoadCatalog(const Settings& settings, const HeaderFooter& blocks,
                    const std::string& dataFolder);

}  // namespace qbx::signatures
