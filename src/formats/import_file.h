#pragma once

// The other newsreader's signature file, as the import reads it. A text file of lines;
// CR LF, CR or LF ends a line. It is UTF-8 when the whole file is valid UTF-8, else
// Windows-1252. The file is a sequence of entries:
//
//   X-Signature: <title>     the header line: exactly these 13 characters, then the title
//   <any line>               skipped, unless it is "." (the entry then has no text)
//   <text lines>             the signature, none of them "." alone; empty lines kept
//   .                        ends the entry
//
// Lines outside entries are skipped. Both comparisons are exact and case-sensitive.
// Titles are cut to 100 characters and texts (each line followed by CR LF) to 5000, the
// widths of a record's fields.

#include <string>
#include <string_view>
#include <vector>

namespace qbx::formats {

inline constexpr std::string_view kSignatureHeader = "X-Signature: ";
inline constexpr std::string_view kEntryEnd = ".";

struct ImportedSignature {
    std::string Title;  // UTF-8
    std::string Text;   // UTF-8, lines joined by CR LF, "" for none

    bool operator==(const ImportedSignature& other) const {
        return Title == other.Title && Text == other.Text;
    }
};

struct ImportFileContents {
    std::vector<ImportedSignature> signatures;
    // The file ended after a header line and before its "." line; the last signature
    // holds the text read so far.
    bool endsInsideEntry = false;
};

ImportFileContents ParseImportFile(std::string_view bytes);

}  // namespace qbx::formats
