#include "formats/sig_record.h"

#include <algorithm>

#include "formats/cp1252.h"

namespace qbx::formats {

namespace {

constexpr size_t kTitleOffset = 4;
constexpr size_t kTextOffset = kTitleOffset + kTitleWidth;

void putInt16(std::string& bytes, size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<char>(bits & 0xFF);
    bytes[offset + 1] = static_cast<char>(bits >> 8);
}

std::int16_t getInt16(std::string_view bytes, size_t offset) {
    if (bytes.size() < offset + 2) {
        return 0;
    }
    const auto low = static_cast<unsigned char>(bytes[offset]);
    const auto high = static_cast<unsigned char>(bytes[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void putField(std::string& bytes, size_t offset, size_t width, std::string_view text) {
    const std::string encoded = utf8ToCp1252(text);
    std::copy_n(encoded.begin(), std::min(width, encoded.size()), bytes.begin() + offset);
}

std::string getField(std::string_view bytes, size_t offset, size_t width) {
    if (bytes.size() <= offset) {
        return {};
    }
    return cp1252ToUtf8(withoutTrailingSpaces(bytes.substr(offset, width)));
}

}  // namespace

std::string withoutTrailingSpaces(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

std::string encodeRecord(const SigRecord& record) {
    std::string bytes(kRecordSize, ' ');
    putInt16(bytes, 0, record.Reserved);
    putInt16(bytes, 2, record.MarkedForDeletion);
    putField(bytes, kTitleOffset, kTitleWidth, record.Title);
    putField(bytes, kTextOffset, kTextWidth, record.Text);
    return bytes;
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
    return getInt16(bytes, 2);
}

}  // namespace qbx::formats
