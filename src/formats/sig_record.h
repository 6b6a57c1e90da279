#pragma once

// One signature record of the database file: 5104 bytes, no padding between fields,
// integers little-endian.
//
//   offset  size  field
//        0     2  Reserved           16-bit signed; 0x3855 (the bytes "U8") marks a record
//                                    whose title and text are UTF-8, any other value is
//                                    kept as written
//        2     2  MarkedForDeletion  16-bit signed; -1 marked for the next purge, 0 kept
//        4   100  Title              Windows-1252 or UTF-8, padded on the right with spaces
//      104  5000  Text               the same encoding, lines joined by CR LF, space-padded
//
// A record whose title and text Windows-1252 can hold is written in Windows-1252, one
// byte a character, exactly as older writers wrote it; such a record never carries the
// UTF-8 mark (where the record in memory holds it, 0 is written instead). Any other
// record is written as UTF-8 with the mark. Older writers put -1 or the value of the
// record they edited (0 or -1) into Reserved, never 0x3855, so their files read as
// Windows-1252. Readers decode by the mark alone.
//
// In memory the title and text are UTF-8. Encoding cuts each field to its width in bytes
// on a character boundary; decoding drops the padding, and with it any trailing spaces
// of the stored text.

#include <cstdint>
#include <string>
#include <string_view>

namespace qbx::formats {

constexpr int kRecordSize = 5104;
constexpr int kTitleWidth = 100;
constexpr int kTextWidth = 5000;

constexpr std::int16_t kMarked = -1;
constexpr std::int16_t kKept = 0;

// The Reserved value of a record whose fields are UTF-8.
constexpr std::int16_t kUtf8Fields = 0x3855;

// Where the mark lies in a record, and its width.
constexpr int kMarkOffset = 2;
constexpr int kMarkWidth = 2;

struct SigRecord {
    std::int16_t Reserved = 0;
    std::int16_t MarkedForDeletion = kKept;
    std::string Title;
    std::string Text;
};

// The 5104 bytes of a record.
std::string encodeRecord(const SigRecord& record);

// Appends the 5104 bytes of a record to bytes.
void appendEncodedRecord(std::string& bytes, const SigRecord& record);

// The two bytes of a mark, as they stand at kMarkOffset.
std::string encodeMark(std::int16_t mark);

// Whether encoding cuts the record's text at its field's width.
bool textIsCut(const SigRecord& record);

// A record from its bytes; fewer than 5104 bytes (the end of a file that is not a whole
// number of records) read as if the rest were spaces.
SigRecord decodeRecord(std::string_view bytes);

// Only the title and the mark, for reading a whole database quickly.
std::string decodeTitle(std::string_view bytes);
std::int16_t decodeMark(std::string_view bytes);

// The text without its trailing spaces.
std::string withoutTrailingSpaces(std::string_view text);

}  // namespace qbx::formats
