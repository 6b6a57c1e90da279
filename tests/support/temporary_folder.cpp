/*
 * Gives each test its own folder on the real disk and the file steps to fill, inspect and remove
 * it. The constructor makes the folder and the destructor removes it, so its paths hold only while
 * the object lives. The methods put the folder in front of a file name and leave the work to the
 * free functions, which take whole paths. Those report failure by their result, while the
 * constructor and writeFile throw.
 */
#include "support/temporary_folder.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qbx::testing {

TemporaryFolder::TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillbox-test-XXXXXX";
    // mkdtemp replaces the six X's in place with a unique ending, so it needs the string's own
    // writable buffer, and name holds the real path only afterwards.
    if (!::mkdtemp(name.data())) {
        throw std::runtime_error("no temporary folder could be made");
    }
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    // A test may have taken the write permission away.
    ::chmod(path_.c_str(), 0700);
    RemoveAll(path_);
}

std::string TemporaryFolder::path(const std::string& fileName) const {
    return path_ + "/" + fileName;
}

void TemporaryFolder::writeFile(const std::string& fileName, const std::string& bytes) const {
    // A fixture that could not be written would let a test pass on the wrong files.
    if (!WriteBytes(path(fileName), bytes)) {
        throw std::runtime_error("cannot write the test file " + path(fileName));
    }
}

std::string TemporaryFolder::readFile(const std::string& fileName) const {
    return ReadBytes(path(fileName));
}

bool TemporaryFolder::exists(const std::string& fileName) const {
    return PathExists(path(fileName));
}

formats::SigRecord Record(const std::string& title, const std::string& text, bool marked) {
    formats::SigRecord record;
    record.Title = title;
    record.Text = text;
    record.MarkedForDeletion = marked ? formats::kMarked : formats::kKept;
    return record;
}

std::string DatabaseBytes(const std::vector<formats::SigRecord>& records) {
    std::string bytes;
    for (const formats::SigRecord& record : records) {
        bytes += formats::encodeRecord(record);
    }
    return bytes;
}

bool MakeFolders(const std::string& path) {
    // The search starts at 1 to pass over a leading slash: "/tmp/a/b" makes "/tmp" and "/tmp/a"
    // here, and the full path after the loop.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    }
    ::mkdir(path.c_str(), 0777);
    // The mkdir results are ignored, since a parent that already exists makes the call fail; what
    // counts is whether the folder is there at the end.
    return IsFolder(path);
}

bool RemoveAll(const std::string& path) {
    // FTW_DEPTH hands over a folder's contents before the folder, which remove can only delete
    // when empty. FTW_PHYS keeps the walk from following links out of the tree. A failed removal
    // returns non-zero and stops the walk.
    const auto remove = [](const char* name, const struct stat*, int, struct FTW*) {
        return ::remove(name);
    };
    ::nftw(path.c_str(), remove, 16, FTW_DEPTH | FTW_PHYS);
    return !PathExists(path);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, so one whose target is gone still counts as existing; IsFolder
    // uses stat and follows it.
    return ::lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Opening a folder as a stream can succeed on Linux, so it is ruled out separately. An empty
    // file gives an empty string, not "<missing>".
    if (!file || IsFolder(path)) {
        return "<missing>";
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The bytes may still sit in the stream's buffer; flushing first lets a failed write show in
    // the result.
    return static_cast<bool>(file.flush());
}

}  // namespace qbx::testing
