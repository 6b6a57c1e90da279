#pragma once

// The full read of the database begun ahead of need, on a thread of its own, so that
// the file is read while the window is being built. What it read stands only for the
// file as it still is: the same file, of the same length and change time.

#include <future>
#include <optional>
#include <string>

#include "base/file_identity.h"
#include "signatures/signature_table.h"

namespace qbx::signatures {

class TableReadAhead {
public:
    TableReadAhead() = default;
    TableReadAhead(const TableReadAhead&) = delete;
    TableReadAhead& operator=(const TableReadAhead&) = delete;
    // Waits for a read still running.
    ~TableReadAhead();

    // Begins reading the database; a read begun before is dropped.
    void start(const std::string& databasePath);

    // The read of this database, once: when one was begun for this path, and the file is
    // still the one it read. Otherwise nothing, and the caller reads it now.
    std::optional<TableRead> take(const std::string& databasePath);

private:
    struct Result {
        // What tells that the file is still the one read: a replacement has another inode,
        // a write in place another change time. None when it changed during the read.
        std::optional<FileIdentity> identity;
        TableRead read;
    };
    std::string path_;
    std::future<Result> read_;
};

}  // namespace qbx::signatures
