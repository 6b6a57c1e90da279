#include "formats/database_file.h"

#include <algorithm>
#include <cstring>

#include "base/file_replacement.h"
#include "base/writable_file.h"

namespace qbx::formats {

namespace {

bool fail(std::string* error, const std::string& reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

}  // namespace

int RecordCountForLength(long long length) {
    if (length <= 0) {
        return 0;
    }
    long long count = length / kRecordSize;
    const long long twiceRest = 2 * (length % kRecordSize);
    if (twiceRest > kRecordSize || (twiceRest == kRecordSize && count % 2 == 1)) {
        ++count;
    }
    return static_cast<int>(std::min<long long>(count, 1LL << 30));
}

bool CanWriteRecord(long long length, int n) {
    return n >= 1 && n <= RecordCountForLength(length) + 1;
}

std::optional<DatabaseContents> DatabaseFile::readAll(std::string* error, int limit,
                                                      RecordTexts texts) const {
    ReadOnlyFile file;
    if (!file.open(path_, error)) {
        return std::nullopt;
    }
    return ReadAllFrom(file, file.length(), error, limit, texts);
}

std::optional<DatabaseContents> ReadAllFrom(const ReadOnlyFile& file, long long length,
                                            std::string* error, int limit, RecordTexts texts) {
    DatabaseContents contents;
    contents.length = length;
    contents.recordsInFile = RecordCountForLength(contents.length);
    const int count = std::min(contents.recordsInFile, limit);
    contents.titles.reserve(static_cast<size_t>(count));
    // Read in pieces of whole records: one buffer of about a megabyte serves a file of
    // any size.
    for (int first = 1; first <= count; first += kRecordsPerPiece) {
        const int records = std::min(kRecordsPerPiece, count - first + 1);
        // Nothing past the length given: the file may hold more, which is not to be read.
        const auto size = static_cast<size_t>(
            std::min(static_cast<long long>(records) * kRecordSize, length - RecordOffset(first)));
        const std::optional<std::string> piece = file.readAt(RecordOffset(first), size, error);
        if (!piece) {
            return std::nullopt;
        }
        const std::string_view bytes(*piece);
        for (size_t at = 0;
             at < bytes.size() && contents.titles.size() < static_cast<size_t>(count);
             at += kRecordSize) {
            const std::string_view record = bytes.substr(at, kRecordSize);
            contents.titles.push_back(decodeTitle(record));
            if (texts == RecordTexts::Read) {
                contents.texts.push_back(decodeRecord(record).Text);
            }
            if (decodeMark(record) == kMarked) {
                ++contents.markedCount;
            }
        }
        // A file that shrank while being read ends the titles where it ends.
        if (bytes.size() < size) {
            break;
        }
    }
    // A last record cut short, but counted, reads as if padded with spaces.
    while (contents.titles.size() < static_cast<size_t>(count)) {
        contents.titles.emplace_back();
    }
    if (texts == RecordTexts::Read) {
        contents.texts.resize(contents.titles.size());
    }
    return contents;
}

std::optional<long long> DatabaseFile::length(std::string* error) const {
    return FileLength(path_, error);
}

ReadResult DatabaseFile::read(int n, SigRecord& record, std::string* error) const {
    // One opening gives the length and the record: a switch reads one record.
    ReadOnlyFile file;
    if (!file.open(path_, error)) {
        return ReadResult::Failed;
    }
    return ReadRecordFrom(file, n, record, error);
}

ReadResult ReadRecordFrom(const ReadOnlyFile& file, int n, SigRecord& record, std::string* error) {
    if (n < 1 || n > RecordCountForLength(file.length())) {
        return ReadResult::BeyondEnd;
    }
    const std::optional<std::string> bytes = file.readAt(RecordOffset(n), kRecordSize, error);
    if (!bytes) {
        return ReadResult::Failed;
    }
    record = decodeRecord(*bytes);
    return ReadResult::Ok;
}

bool DatabaseFile::write(int n, const SigRecord& record, std::string* error,
                         const FileCalls& calls) const {
    if (n < 1) {
        return fail(error, "There is no record number " + std::to_string(n));
    }
    // A database is never created here: a missing one may lie on a drive that is not
    // mounted, and a new file in its place would hide every signature it holds.
    ReadOnlyFile file;
    if (!file.open(path_, error)) {
        return false;
    }
    const long long length = file.length();
    const int count = RecordCountForLength(length);
    if (!CanWriteRecord(length, n)) {
        return fail(error, "The file holds only " + std::to_string(count) + " records");
    }
    // The record as it stands, to put back should the new one go in only in part.
    std::optional<std::string> old;
    if (n <= count) {
        old = file.readAt(RecordOffset(n), kRecordSize, error);
        if (!old) {
            return false;
        }
    }
    if (WriteFileAt(path_, RecordOffset(n), encodeRecord(record), false, error, calls)) {
        return true;
    }
    // A failed write leaves no piece of the new record behind: an added one is cut off
    // again, a replaced one gets its old bytes back.
    const bool putBack = old ? WriteFileAt(path_, RecordOffset(n), *old, false, nullptr, calls)
                             : TruncateFile(path_, length, nullptr, calls);
    if (!putBack && error) {
        *error += old ? ", and the record could not be put back as it was" : kPartOfARecordLeft;
    }
    return false;
}

bool DatabaseFile::remove(int n, std::string* error) const {
    const std::optional<long long> size = length(error);
    if (!size) {
        return false;
    }
    if (n < 1 || n > RecordCountForLength(*size)) {
        return fail(error, "The file has no record number " + std::to_string(n));
    }
    return copyKeeping([n](int record, std::string_view) { return record != n; }, error)
        .has_value();
}

std::optional<CopyCounts> DatabaseFile::copyKeeping(const RecordFilter& keep, std::string* error,
                                                    const FileCalls& calls) const {
    ReadOnlyFile file;
    if (!file.open(path_, error)) {
        return std::nullopt;
    }
    FileReplacement replacement(path_, calls);
    if (!replacement.open(error)) {
        return std::nullopt;
    }
    const long long length = file.length();
    const long long wholeRecords = length / kRecordSize;
    constexpr long long kPieceBytes = static_cast<long long>(kRecordsPerPiece) * kRecordSize;
    CopyCounts counts;
    int n = 1;
    for (long long at = 0; at < length; at += kPieceBytes) {
        const auto size = static_cast<size_t>(std::min(kPieceBytes, length - at));
        std::optional<std::string> piece = file.readAt(at, size, error);
        if (!piece) {
            return std::nullopt;
        }
        if (piece->size() != size) {
            fail(error, "The file shrank while it was copied");
            return std::nullopt;
        }
        // The kept records close up inside the piece, which then goes out in one write:
        // a thousand small writes of the runs between left-out records cost more.
        size_t filled = 0;
        for (size_t start = 0; start < size; start += kRecordSize, ++n) {
            const size_t bytes = std::min<size_t>(kRecordSize, size - start);
            const bool whole = n <= wholeRecords;
            if (!keep(n, std::string_view(*piece).substr(start, bytes))) {
                counts.leftOut += whole ? 1 : 0;
                continue;
            }
            counts.kept += whole ? 1 : 0;
            if (filled != start) {
                std::memmove(piece->data() + filled, piece->data() + start, bytes);
            }
            filled += bytes;
        }
        if (!replacement.write(std::string_view(*piece).substr(0, filled), error)) {
            return std::nullopt;
        }
    }
    if (!replacement.commit(error)) {
        return std::nullopt;
    }
    return counts;
}

bool DatabaseFile::append(int first, const std::vector<SigRecord>& records, int* appended,
                          std::string* error, const FileCalls& calls) const {
    *appended = 0;
    WritableFile file(calls);
    if (!file.open(path_, error)) {
        return false;
    }
    if (!CanWriteRecord(file.length(), first)) {
        return fail(error, "The file holds only " +
                               std::to_string(RecordCountForLength(file.length())) + " records");
    }
    std::string piece;
    for (size_t from = 0; from < records.size(); from += kRecordsPerPiece) {
        const size_t to = std::min(records.size(), from + kRecordsPerPiece);
        piece.clear();
        for (size_t i = from; i < to; ++i) {
            appendEncodedRecord(piece, records[i]);
        }
        const long long offset = RecordOffset(first + static_cast<int>(from));
        size_t written = 0;
        const bool ok = file.writeAt(offset, piece, error, &written);
        *appended += static_cast<int>(written / kRecordSize);
        if (!ok) {
            return false;
        }
    }
    return file.finish(error);
}

bool DatabaseFile::replaceWith(const std::vector<SigRecord>& records, std::string* error,
                               const FileCalls& calls) const {
    std::string bytes;
    for (const SigRecord& record : records) {
        appendEncodedRecord(bytes, record);
    }
    return ReplaceWholeFile(path_, bytes, error, calls);
}

MarkCounts DatabaseFile::setMarks(const std::vector<int>& numbers, std::int16_t mark,
                                  std::string* error, const FileCalls& calls) const {
    MarkCounts counts;
    WritableFile file(calls);
    if (!file.open(path_, error)) {
        return counts;
    }
    // Only a record that holds its mark's bytes is changed: nothing grows the file.
    const auto markAt = [](int n) { return RecordOffset(n) + kMarkOffset; };
    for (int n : numbers) {
        if (n < 1 || markAt(n) + kMarkWidth > file.length()) {
            counts.missing = n;
            return counts;
        }
    }
    const std::string bytes = encodeMark(mark);
    for (int n : numbers) {
        if (!file.writeAt(markAt(n), bytes, error)) {
            return counts;
        }
        ++counts.marked;
    }
    counts.ok = file.finish(error);
    return counts;
}

}  // namespace qbx::formats
