/*
 * Converts signature records between memory and their fixed-size bytes. Encoding picks one
 * encoding for the whole record, lays down a block of spaces, then writes the two integers and the
 * two fields over it. Decoding looks at the stored Reserved value for each field to choose the
 * matching conversion, so title and mark can be read without decoding the text.
 */
#include "formats/sig_record.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "formats/cp1252.h"

namespace qbx::formats {

namespace {

constexpr size_t kTitleOffset = 4;
constexpr size_t kTextOffset = kTitleOffset + kTitleWidth;

// Overwrites two bytes that must already exist, low byte first: 0x3855 is stored as 0x55, 0x38.
void putInt16(std::string& bytes, size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<char>(bits & 0xFF);
    bytes[offset + 1] = static_cast<char>(bits >> 8);
}

// Input too short to hold the value gives 0, which as a mark means kept.
std::int16_t getInt16(std::string_view bytes, size_t offset) {
    if (bytes.size() < offset + 2) {
        return 0;
    }
    // Through unsigned char, since a signed char would extend its sign into the other byte; FF FF
    // gives 0xFFFF, which is -1.
    const auto low = static_cast<unsigned char>(bytes[offset]);
    const auto high = static_cast<unsigned char>(bytes[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// One Reserved value covers both fields, so a single character outside the code page in either
// switches both to UTF-8.
bool isUtf8Record(const SigRecord& record) {
    return !holdsOnlyCp1252(record.Title) || !holdsOnlyCp1252(record.Text);
}

// A field's bytes before they are cut to its width.
std::string fieldBytes(std::string_view text, bool utf8) {
    return utf8 ? ValidUtf8(text) : utf8ToCp1252(text);
}

// The longest start of the field's bytes that fits the width and ends on a character.
std::string_view cutToWidth(std::string_view bytes, size_t width, bool utf8) {
    if (bytes.size() <= width) {
        return bytes;
    }
    size_t end = width;
    // Steps back while the first byte left out continues a character: with width 100 and a
    // three-byte character at 98 to 100, end goes from 100 to 98.
    while (utf8 && end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) {
        --end;
    }
    return bytes.substr(0, end);
}

// Writes no padding: the bytes after a short field stay the spaces the caller filled in.
void putField(std::string& bytes, size_t offset, size_t width, std::string_view text, bool utf8) {
    const std::string encoded = fieldBytes(text, utf8);
    const std::string_view cut = cutToWidth(encoded, width, utf8);
    std::copy(cut.begin(), cut.end(), bytes.begin() + static_cast<long>(offset));
}

// The text without its trailing spaces. A text field is mostly padding: it is passed over
// eight bytes at a time.
std::string_view trimmed(std::string_view text) {
    // All eight bytes are equal, so the comparison holds in either byte order.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;
    size_t end = text.size();
    for (std::uint64_t word = 0; end >= 8; end -= 8) {
        std::memcpy(&word, text.data() + end - 8, 8);
        if (word != kEightSpaces) {
            break;
        }
    }
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(0, end);
}

std::string getField(std::string_view bytes, size_t offset, size_t width) {
    if (bytes.size() <= offset) {
        return {};
    }
    const std::string_view stored = trimmed(bytes.substr(offset, width));
    // Reserved is read from offset 0, so bytes must begin at the record, not at the field.
    return getInt16(bytes, 0) == kUtf8Fields ? ValidUtf8(stored) : cp1252ToUtf8(stored);
}

}  // namespace

std::string withoutTrailingSpaces(std::string_view text) {
    return std::string(trimmed(text));
}

std::string encodeRecord(const SigRecord& record) {
    std::string bytes;
    appendEncodedRecord(bytes, record);
    return bytes;
}

void appendEncodedRecord(std::string& bytes, const SigRecord& record) {
    // The string may already hold earlier records, so every offset counts from here.
    const size_t start = bytes.size();
    bytes.append(kRecordSize, ' ');
    const bool utf8 = isUtf8Record(record);
    const std::int16_t reserved =
        utf8 ? kUtf8Fields : (record.Reserved == kUtf8Fields ? std::int16_t{0} : record.Reserved);
    putInt16(bytes, start, reserved);
    putInt16(bytes, start + kMarkOffset, record.MarkedForDeletion);
    putField(bytes, start + kTitleOffset, kTitleWidth, record.Title, utf8);
    putField(bytes, start + kTextOffset, kTextWidth, record.Text, utf8);
}

std::string encodeMark(std::int16_t mark) {
    std::string bytes(kMarkWidth, '\0');
    putInt16(bytes, 0, mark);
    return bytes;
}

// Measured in encoded bytes: 3000 letters "é" fit in Windows-1252, but a title that forces UTF-8
// makes them 6000 bytes, and the text is cut.
bool textIsCut(const SigRecord& record) {
    return fieldBytes(record.Text, isUtf8Record(record)).size() > static_cast<size_t>(kTextWidth);
}

SigRecord decodeRecord(std::string_view bytes) {
    SigRecord record;
    record.Reserved = getInt16(bytes, 0);
    record.MarkedForDeletion = decodeMark(bytes);
    record.Title = decodeTitle(bytes);
    record.Text = getField(bytes, kTextOffset, kTextWidth);
    return record;
}

std::string decodeTitle(std::string_view bytes) {
    return getField(bytes, kTitleOffset, kTitleWidth);
}

std::int16_t decodeMark(std::string_view bytes) {
    return getInt16(bytes, kMarkOffset);
}

}  // namespace qbx::formats
