#include "signatures/table_read_ahead.h"

namespace qbx::signatures {

TableReadAhead::~TableReadAhead() {
    if (read_.valid()) {
        read_.wait();
    }
}

void TableReadAhead::start(const std::string& databasePath) {
    path_ = databasePath;
    read_ = std::async(std::launch::async, [databasePath] {
        Result result;
        const std::optional<FileIdentity> before = IdentifyFile(databasePath);
        result.read = ReadSignatureTable(databasePath);
        // A read that left an import out may not stand once the import is done, which
        // leaves the database's identity as it is.
        if (before && result.read.read && !result.read.importLeftOut &&
            IdentifyFile(databasePath) == before) {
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
    if (!result.identity || IdentifyFile(databasePath) != result.identity) {
        return std::nullopt;
    }
    return std::move(result.read);
}

}  // namespace qbx::signatures
