#pragma once

// Small rules about texts that every module shares.

#include <string>
#include <string_view>
#include <vector>

namespace qbx {

// Ends every line the program writes and joins the lines of every text it builds.
inline constexpr std::string_view NewLine = "\r\n";

// A number as the program puts it into captions, messages and files: one blank before
// zero or a positive number, "-" before a negative one.
std::string NumberText(long long number);

// The separator between a folder and a file name.
inline constexpr std::string_view PathSeparator = "/";

// A file in a folder given without its trailing separator.
std::string PathInFolder(std::string_view folder, std::string_view fileName);

// The last part of a path, after its last separator; the whole path when it has none.
std::string_view FileNameOf(std::string_view path);
// The folder a path names its file in, without the trailing separator: "." for a bare
// name, "/" for a file in the root.
std::string FolderOfPath(std::string_view path);

// The folder without the separators at its end, the root excepted.
std::string WithoutTrailingSeparators(std::string_view folder);

// The line that starts at text[start], which ends at CR LF, CR or LF or where the text
// ends; start moves on to the next line. For a caller that walks the lines of a large
// text without collecting them.
std::string_view LineAt(std::string_view text, size_t& start);

// Splits a file's text into lines that end at CR LF, CR or LF; a last line without a
// line end counts, an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines, as views into the text, for a caller done with them before the text.
std::vector<std::string_view> LineViews(std::string_view text);

// The lines, each followed by NewLine.
std::string JoinLines(const std::vector<std::string>& lines);

// The first count characters of a UTF-8 text (all of it when it is shorter).
std::string Utf8Prefix(std::string_view text, size_t count);

// The number of characters of a UTF-8 text.
size_t Utf8Length(std::string_view text);

// Decodes the UTF-8 character at text[i] into c; returns its length in bytes, or 0 when
// no valid character starts there.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& c);

// Where the run of ASCII bytes that starts at text[from] ends: the first byte from there
// on that is not ASCII, or the text's size. Most texts are mostly ASCII; the UTF-8 loops
// step over such runs at once.
size_t EndOfAscii(std::string_view text, size_t from);

// Appends the run of ASCII bytes that starts at text[from] to out; returns where it ended.
size_t AppendAscii(std::string& out, std::string_view text, size_t from);

// The text with each byte that starts no valid UTF-8 character replaced by "?".
std::string ValidUtf8(std::string_view text);

// Rewrites a UTF-8 text character by character: runs of ASCII are copied, a byte that
// begins no valid sequence becomes "?", and every other character is handed to
// `character(out, codePoint, itsBytes)`.
template <class OnCharacter>
std::string MapUtf8(std::string_view text, OnCharacter character) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = AppendAscii(out, text, 0); i < text.size(); i = AppendAscii(out, text, i)) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, i, c);
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            character(out, c, text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// Any bytes as one word of hexadecimal digits after an "x", never empty.
std::string HexWord(std::string_view bytes);

bool StartsWith(std::string_view text, std::string_view prefix);

bool EndsWith(std::string_view text, std::string_view suffix);

}  // namespace qbx
