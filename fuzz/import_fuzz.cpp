// The input is the other newsreader's signature file, as the import reads it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "formats/import_file.h"
#include "formats/sig_record.h"
#include "fuzz_check.h"

namespace {

using qbx::fuzz::isWellFormedUtf8;
using qbx::fuzz::require;

// The file that holds exactly these signatures, in the layout the parser reads.
std::string rewritten(const qbx::formats::ImportFileContents& contents) {
    std::string bytes;
    for (const qbx::formats::ImportedSignature& signature : contents.signatures) {
        // The closing "." follows the text directly, so the text must be empty or end with CR LF.
        // The text "x" would give the line "x.", which does not end the entry.
        bytes += std::string(qbx::formats::kSignatureHeader) + signature.Title + "\r\n-\r\n" +
                 signature.Text + ".\r\n";
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qbx::formats;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ImportFileContents contents = ParseImportFile(bytes);
    bool clean = true;  // every signature can be written out and read back the same
    for (const ImportedSignature& signature : contents.signatures) {
        require(isWellFormedUtf8(signature.Title) && isWellFormedUtf8(signature.Text),
                "titles and texts are UTF-8 whatever the file's encoding");
        require(qbx::Utf8Length(signature.Title) <= static_cast<size_t>(kTitleWidth),
                "a title fits its field");
        require(qbx::Utf8Length(signature.Text) <= static_cast<size_t>(kTextWidth),
                "a text fits its field");
        require(signature.Title.find_first_of("\r\n") == std::string::npos,
                "a title is part of one line");
        // The size test comes first because size() - 2 would wrap around on a one-byte text.
        const bool wholeLines = signature.Text.empty() ||
                                (signature.Text.size() >= 2 &&
                                 signature.Text.compare(signature.Text.size() - 2, 2, "\r\n") == 0);
        // A line holding only "." would end the entry early when read back, whether inside the
        // text or at its very start, which the search for CR LF before it misses. The widths are
        // strict here, though the checks above allow a field that fills its width exactly.
        clean = clean && wholeLines && signature.Text.find("\r\n.\r\n") == std::string::npos &&
                signature.Text.rfind(".\r\n", 0) != 0 &&
                qbx::Utf8Length(signature.Text) < static_cast<size_t>(kTextWidth) &&
                qbx::Utf8Length(signature.Title) < static_cast<size_t>(kTitleWidth);
    }
    // This can fail only for an input without any "." that still gave signatures and did not end
    // inside an entry.
    require(contents.endsInsideEntry || bytes.empty() || contents.signatures.empty() ||
                bytes.find('.') != std::string_view::npos,
            "a finished entry needs its \".\" line");
    // One signature that is not clean skips the round trip for the whole file, as does an
    // unfinished entry, since rewriting closes each one. With no signatures the rewritten file is
    // empty and must parse to none.
    if (clean && !contents.endsInsideEntry) {
        const ImportFileContents again = ParseImportFile(rewritten(contents));
        require(again.signatures == contents.signatures && !again.endsInsideEntry,
                "signatures written in the file's layout read back the same");
    }
    return 0;
}
