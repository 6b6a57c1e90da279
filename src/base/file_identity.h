#pragma once

// Which file a path leads to, as the system knows it, to tell whether what was read from
// it (a cycle, a title cache, a read ahead) still stands for it.

#include <optional>
#include <string>

namespace qbx {

// A file as the system knows it: which file, how long, when its bytes last changed
// (modified) and when anything of it last changed (changed, which a write in place moves
// on even where the modification time is set back).
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;

    // One word without blanks, to be kept in a file and compared: every field. The change
    // time is the one to rely on: a copy made in place with its size and modification
    // time kept (cp -p) leaves all else as it was, and no user can set it back.
    std::string text() const;
    // Every field the same: still the very file that was read.
    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of a file (through any symbolic link); nullopt when it cannot be read.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// Whether the file changed so recently that another change within the same tick of the
// clock that stamps files could leave its identity as it is: what describes it is then
// not kept.
bool ChangedJustNow(const FileIdentity& identity);

}  // namespace qbx
