/*
 * Loads and saves a header or footer block as a list of lines, leaving the byte layout to the
 * formats code and reporting failures as sentences that name the file.
 */
#include "signatures/blocks.h"

#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/text.h"
#include "formats/block_file.h"

namespace qbx::signatures {

Outcome LoadBlock(const std::string& path, MissingBlock missing, std::vector<std::string>& lines) {
    // Emptied first, so that each failure return below leaves the caller no lines from an earlier
    // load.
    lines.clear();
    std::string error;
    // Only where nothing is may a block be made: a folder or a pipe there fails below.
    if (NothingAt(path)) {
        const std::vector<std::string> fresh = {std::string()};
        // ReadOnly short-circuits past the write, so both modes end with the same single empty
        // line.
        if (missing == MissingBlock::Create &&
            !ReplaceWholeFile(path, formats::BlockFileBytes(fresh), &error)) {
            return Failure{"The block file " + path + " could not be created: " + error + "."};
        }
        lines = fresh;
        return Done{};
    }
    const std::optional<std::string> bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        return Failure{"The block file " + path + " could not be read: " + error + "."};
    }
    lines = formats::BlockFileLines(*bytes);
    return Done{};
}

Outcome SaveBlock(const std::string& path, const std::vector<std::string>& lines) {
    std::string error;
    if (!ReplaceWholeFile(path, formats::BlockFileBytes(lines), &error)) {
        return Failure{"The block file " + path + " could not be written: " + error + "."};
    }
    return Done{};
}

}  // namespace qbx::signatures
