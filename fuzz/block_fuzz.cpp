// The input is a header or footer file, and a text in either encoding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"
#include "fuzz_check.h"
#include "store/cp1252.h"
#include "store/header_footer.h"
#include "store/signatures.h"

namespace {

using qbx::fuzz::require;

void checkBlockLines(std::string_view text) {
    const std::vector<std::string> lines = qbx::BlockFileLines(text);
    for (const std::string& line : lines) {
        require(line.find('\r') == std::string::npos, "a CR always ends a line");
    }
    require(qbx::BlockFileLines(qbx::JoinLines(lines)) == lines,
            "a block written out reads back the same");
}

void checkCodePage(std::string_view bytes) {
    using namespace qbx::store;
    require(utf8ToCp1252(cp1252ToUtf8(bytes)) == bytes, "every byte survives UTF-8");
    require(utf8ToCp1252(bytes).size() <= bytes.size(), "no character grows in the code page");
    const std::string decoded = decodeWindowsText(bytes);
    require(decodeWindowsText(decoded) == decoded, "decoded text is valid UTF-8");
}

void checkStoredText(std::string_view text) {
    const std::string stored = qbx::TextForStorage(std::string(text));
    const std::string_view end = qbx::NewLine;
    const auto endsWith = [](std::string_view s, std::string_view tail) {
        return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
    };
    require(stored.empty() == text.empty(), "only an empty text is stored empty");
    require(stored.empty() || endsWith(stored, end), "a stored text ends with a line break");
    require(!endsWith(stored, std::string(end) + std::string(end)),
            "a stored text ends with one line break only");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkBlockLines(bytes);
    checkCodePage(bytes);
    checkStoredText(bytes);
    return 0;
}
