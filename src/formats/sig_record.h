#pragma once

// One signature record of the database file: 5104 bytes, no padding between fields,
// integers little-endian.
//
//   offset  size  field
//        0     2  Reserved           16-bit signed; never read, kept as written
//        2     2  MarkedForDeletion  16-bit signed; -1 marked for the next purge, 0 kept
//        4   100  Title              Windows-1252, padded on the right with spaces
//      104  5000  Text               Windows-1252, lines joined by CR LF, space-padded
//
// In memory the title and text are UTF-8. Encoding cuts them to their field widths in
// characters (one byte each); decoding drops the padding, and with it any trailing
// spaces of the stored text.

#include <cstdint>
#include <string>
#include <string_view>

namespace qbx::formats {

constexpr int kRecordSize = 5104;
constexpr int kTitleWidth = 100;
constexpr int kTextWidth = 5000;

constexpr std::int16_t kMarked = -1;
constexpr std::int16_t kKept = 0;

struct SigRecord {
    std::int16_t Reserved = 0;
    std::int16_t MarkedForDeletion = kKept;
    std::string Title;
    std::string Text;
};

// The 5104 bytes of a record.
std::string encodeRecord(const SigRecord& record);

// A record from its bytes; fewer than 5104 bytes (the end of a file that is not a whole
// number of records) read as if the rest were spaces.
SigRecord decodeRecord(std::string_view bytes);

// Only the title and the mark, for reading a whole database quickly.
std::string decodeTitle(std::string_view bytes);
std::int16_t decodeMark(std::string_view bytes);

// The text without its trailing spaces.
std::string withoutTrailingSpaces(std::string_view text);

}  // namespace qbx::formats
