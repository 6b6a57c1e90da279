// The input is a header or footer file, and a text in either encoding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "formats/block_file.h"
#include "formats/cp1252.h"
#include "fuzz_check.h"
#include "signatures/records.h"

namespace {

using qbx::fuzz::isWellFormedUtf8;
using qbx::fuzz::require;

// Takes any bytes to lines, to a file and back to lines. The written file is compared only with a
// rewrite of itself, not with the input, whose encoding may differ.
void checkBlockFile(std::string_view bytes) {
    using namespace qbx::formats;
    const std::vector<std::string> lines = BlockFileLines(bytes);
    for (const std::string& line : lines) {
        require(line.find('\r') == std::string::npos, "a CR always ends a line");
        require(isWellFormedUtf8(line), "a line is UTF-8 whatever the file's encoding");
    }
    const std::string written = BlockFileBytes(lines);
    require(isWellFormedUtf8(written), "a block is written as UTF-8");
    // A block holding one blank line must still write some bytes; as an empty file it could not be
    // told from a block of no lines.
    require(written.empty() == lines.empty(), "only a block of no lines is an empty file");

    const std::vector<std::string> reread = BlockFileLines(written);
    require(reread == lines, "a block written out reads back the same");
    require(BlockFileBytes(reread) == written, "writing a block read back gives the same file");
}

void checkCodePage(std::string_view bytes) {
    using namespace qbx::formats;
    const std::string utf8 = cp1252ToUtf8(bytes);
    require(isWellFormedUtf8(utf8), "the code page decodes to UTF-8");
    // This covers bytes Windows-1252 leaves undefined, such as 0x81: each needs a character that
    // maps back to it.
    require(utf8ToCp1252(utf8) == bytes, "every byte survives UTF-8");
    // The raw input goes in here, so malformed UTF-8 is converted too. The two bytes C3 A9, for
    // instance, may become the single byte E9 but not three bytes.
    require(utf8ToCp1252(bytes).size() <= bytes.size(), "no character grows in the code page");

    const std::string decoded = decodeWindowsText(bytes);
    require(isWellFormedUtf8(decoded), "decoded text is UTF-8");
    require(decodeWindowsText(decoded) == decoded, "decoded text decodes as itself");
    // A lone E9 is not well-formed UTF-8, so it must come out as C3 A9, while an input of C3 A9
    // must stay those two bytes.
    require(decoded == (isWellFormedUtf8(bytes) ? std::string(bytes) : utf8),
            "UTF-8 stays as it is, anything else reads as the code page");
}

void checkStoredText(std::string_view text) {
    const std::string stored = qbx::signatures::TextForStorage(std::string(text));
    const std::string_view end = qbx::NewLine;
    require(stored.empty() == text.empty(), "only an empty text is stored empty");
    require(stored.empty() || qbx::EndsWith(stored, end), "a stored text ends with a line break");
    // The pair is looked for only at the end, so blank lines inside a text are allowed.
    require(!qbx::EndsWith(stored, std::string(end) + std::string(end)),
            "a stored text ends with one line break only");
    // A bare line break is the one stored text that storing again changes: into "[Empty]".
    require(stored == end || qbx::signatures::TextForStorage(stored) == stored,
            "storing a stored text again changes nothing");
}

}  // namespace

// Each check gets the same raw bytes, so the stored text is also tried with malformed UTF-8. A
// broken property aborts inside require, which leaves 0 as the only result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkBlockFile(bytes);
    checkCodePage(bytes);
    checkStoredText(bytes);
    return 0;
}
