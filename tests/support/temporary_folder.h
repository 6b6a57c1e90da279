#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes; and the few file-system steps the tests take, in plain POSIX.

#include <string>
#include <vector>

#include "formats/sig_record.h"

namespace qbx::testing {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& folder() const { return path_; }
    // A file in the folder.
    std::string path(const std::string& fileName) const;

    void writeFile(const std::string& fileName, const std::string& bytes) const;
    // The file's bytes, or "<missing>".
    std::string readFile(const std::string& fileName) const;
    bool exists(const std::string& fileName) const;

private:
    std::string path_;
};

// Creates a folder and its parents; true when it is there afterwards.
bool MakeFolders(const std::string& path);

// Removes a file or a whole folder; true when nothing is left.
bool RemoveAll(const std::string& path);

bool PathExists(const std::string& path);

// The names in a folder, sorted; a temporary file left behind shows up here.
std::vector<std::string> FolderEntries(const std::string& folder);
bool IsFolder(const std::string& path);

// The bytes of a file, or "<missing>"; and writing them.
std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);

// A record with a title and a text (lines joined by CR LF, as the editor stores them).
formats::SigRecord Record(const std::string& title, const std::string& text, bool marked = false);

// The bytes of a database holding these records.
std::string DatabaseBytes(const std::vector<formats::SigRecord>& records);

}  // namespace qbx::testing
