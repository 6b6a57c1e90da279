#include "signatures/table_read_ahead.h"

#include <sys/stat.h>

namespace qbx::signatures {

namespace {

using FileIdentity = TableReadAhead::FileIdentity;

std::optional<FileIdentity> identify(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_ctim.tv_sec,
                        status.st_ctim.tv_nsec};
}

}  // namespace

bool TableReadAhead::FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && length == other.length &&
           changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

TableReadAhead::~TableReadAhead() {
    if (read_.valid()) {
        read_.wait();
    }
}

void TableReadAhead::start(const std::string& databasePath) {
    path_ = databasePath;
    read_ = std::async(std::launch::async, [databasePath] {
        Result result;
        const std::optional<FileIdentity> before = identify(databasePath);
        result.read = ReadSignatureTable(databasePath);
        if (before && result.read.read && identify(databasePath) == before) {
            result.identity = before;
        }
        return result;
    });
}

std::optional<TableRead> TableReadAhead::take(const std::string& databasePath) {
    if (!read_.valid() || databasePath != path_) {
        return std::nullopt;
    }
    Result result = read_.get();
    if (!result.identity || identify(databasePath) != result.identity) {
        return std::nullopt;
    }
    return std::move(result.read);
}

}  // namespace qbx::signatures
