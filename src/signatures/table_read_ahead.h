#pragma once

// The full read of the database begun ahead of need, on a thread of its own, so that
// the file is read while the window is being built. What it read stands only for the
// file as it still is: the same file, of the same length and change time.

#include <future>
#include <optional>
#include <string>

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

    // What tells that a file is still the one read: a replacement has another inode, a
    // write in place another change time.
    struct FileIdentity {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long length = 0;
        long long changedSeconds = 0;
        long long changedNanoseconds = 0;

        bool operator==(const FileIdentity& other) const;
        bool operator!=(const FileIdentity& other) const { return !(*this == other); }
    };

private:
    struct Result {
        std::optional<FileIdentity> identity;  // none when the file changed during the read
        TableRead read;
    };
    std::string path_;
    std::future<Result> read_;
};

}  // namespace qbx::signatures
