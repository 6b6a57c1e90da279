// The input is the bytes of a signature database file, or of one record in it, decoded
// and encoded in memory.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/text.h"
#include "formats/cp1252.h"
#include "formats/database_file.h"
#include "formats/sig_record.h"
#include "fuzz_check.h"

namespace {

using qbx::fuzz::require;
using namespace qbx::formats;

constexpr size_t kRecordBytes = static_cast<size_t>(kRecordSize);

bool sameFields(const SigRecord& a, const SigRecord& b) {
    return a.MarkedForDeletion == b.MarkedForDeletion && a.Title == b.Title && a.Text == b.Text;
}

bool needsUtf8(const SigRecord& record) {
    return !holdsOnlyCp1252(record.Title) || !holdsOnlyCp1252(record.Text);
}

// The encoding mark of a record written from this one: set exactly where Windows-1252
// cannot hold the fields, and otherwise any other Reserved value kept, the mark itself
// becoming 0.
void checkMark(const SigRecord& written, const SigRecord& read) {
    require((read.Reserved == kUtf8Fields) == needsUtf8(written),
            "the UTF-8 mark is set exactly where Windows-1252 cannot hold the record");
    require(needsUtf8(written) ||
                read.Reserved == (written.Reserved == kUtf8Fields ? 0 : written.Reserved),
            "a Windows-1252 record keeps any other Reserved value");
}

bool endsWithSpace(const std::string& text) {
    return !text.empty() && text.back() == ' ';
}

// Any bytes, a short or long piece included, decode to a record that encodes losslessly.
void checkDecoded(std::string_view bytes) {
    const SigRecord decoded = decodeRecord(bytes);
    require(decodeTitle(bytes) == decoded.Title, "the quick title is the record's");
    if (decoded.Reserved == kUtf8Fields && bytes.size() > 4) {
        require(
            decoded.Title == qbx::ValidUtf8(withoutTrailingSpaces(bytes.substr(4, kTitleWidth))),
            "a marked title is read as UTF-8, each bad byte as \"?\"");
    }
    require(decodeMark(bytes) == decoded.MarkedForDeletion, "the quick mark is the record's");
    require(qbx::Utf8Length(decoded.Title) <= static_cast<size_t>(kTitleWidth) &&
                qbx::Utf8Length(decoded.Text) <= static_cast<size_t>(kTextWidth),
            "a decoded field fits its width");
    require(qbx::fuzz::isWellFormedUtf8(decoded.Title) && qbx::fuzz::isWellFormedUtf8(decoded.Text),
            "decoded fields are UTF-8");
    require(!endsWithSpace(decoded.Title) && !endsWithSpace(decoded.Text),
            "decoding drops the padding");

    const std::string encoded = encodeRecord(decoded);
    require(encoded.size() == kRecordBytes, "a record is 5104 bytes");
    const SigRecord again = decodeRecord(encoded);
    require(sameFields(again, decoded), "a decoded record encodes losslessly");
    checkMark(decoded, again);
}

// A title as the program may hold it, any text at all: what encoding cuts or replaces is
// gone after the first encoding, so a second one changes nothing. The title is cut at
// its width in bytes, on a character boundary. The title is the
// input's first line, a few hundred bytes at most: enough to pass its width. Both fields
// are encoded alike; filling the text as well would have every run read back a whole
// record of padding.
void checkEncodedTitle(std::string_view bytes) {
    constexpr size_t kLongest = 512;
    SigRecord record;
    if (bytes.size() >= 4) {
        std::memcpy(&record.MarkedForDeletion, bytes.data() + 2, sizeof record.MarkedForDeletion);
    }
    record.Title = std::string(bytes.substr(0, std::min(bytes.find('\n'), kLongest)));
    const std::string encoded = encodeRecord(record);
    require(encoded.size() == kRecordBytes, "a record is 5104 bytes");
    SigRecord decoded;
    decoded.MarkedForDeletion = decodeMark(encoded);
    decoded.Title = decodeTitle(encoded);
    decoded.Reserved = decodeRecord(encoded).Reserved;
    require(decoded.MarkedForDeletion == record.MarkedForDeletion, "the mark survives encoding");
    checkMark(record, decoded);
    require(qbx::Utf8Length(decoded.Title) <= static_cast<size_t>(kTitleWidth) &&
                qbx::fuzz::isWellFormedUtf8(decoded.Title),
            "an encoded title is cut to its width, whole characters");
    require(decoded.Reserved != kUtf8Fields ||
                qbx::StartsWith(qbx::ValidUtf8(record.Title), decoded.Title),
            "a UTF-8 title keeps every character up to its cut");
    const std::string again = encodeRecord(decoded);
    require(decodeTitle(again) == decoded.Title && decodeMark(again) == decoded.MarkedForDeletion,
            "encoding what a title decodes to changes nothing");
    require(needsUtf8(decoded) || again == encodeRecord(decodeRecord(again)),
            "a Windows-1252 record reads back to its own bytes");
}

// The count lies within half a record of the length, an exact half going to the even one.
void checkCount(long long length) {
    const int count = RecordCountForLength(length);
    if (length <= 0) {
        require(count == 0, "an empty file has no records");
        return;
    }
    const long long twiceOff = 2 * (static_cast<long long>(count) * kRecordSize - length);
    require(twiceOff >= -kRecordSize && twiceOff <= kRecordSize,
            "the count is within half a record of the length");
    const bool exactHalf = twiceOff == kRecordSize || twiceOff == -kRecordSize;
    require(!exactHalf || count % 2 == 0, "an exact half rounds to an even count");
    require(RecordCountForLength(length + 1) >= count, "a longer file never has fewer records");
}

// The records of a whole file, as reading all titles sees them; the first record is the
// input's own, whose decoding reads no further than one record.
void checkFile(std::string_view bytes) {
    checkCount(static_cast<long long>(bytes.size()));
    const auto count =
        static_cast<size_t>(RecordCountForLength(static_cast<long long>(bytes.size())));
    for (size_t n = 1; n < count; ++n) {
        const size_t offset = n * kRecordBytes;
        require(offset < bytes.size(), "every counted record has bytes in the file");
        const std::string_view record = bytes.substr(offset, kRecordBytes);
        const std::string title = decodeTitle(record);
        require(qbx::Utf8Length(title) <= static_cast<size_t>(kTitleWidth) &&
                    qbx::fuzz::isWellFormedUtf8(title) && !endsWithSpace(title),
                "a listed title is a decoded one");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkDecoded(bytes);
    checkEncodedTitle(bytes);
    checkFile(bytes);
    // Lengths far beyond any input: the first bytes read as one, kept below 2^30 records
    // (some 5 TB), where the count stops growing.
    if (size >= sizeof(long long)) {
        long long length = 0;
        std::memcpy(&length, data, sizeof length);
        checkCount(length % (static_cast<long long>(kRecordSize) << 30));
    }
    return 0;
}
