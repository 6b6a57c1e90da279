#include "formats/database_file.h"

#include <algorithm>

#include "base/files.h"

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
    DatabaseContents contents;
    contents.length = file.length();
    contents.recordsInFile = RecordCountForLength(contents.length);
    const int count = std::min(contents.recordsInFile, limit);
    contents.titles.reserve(static_cast<size_t>(count));
    // Read in pieces of whole records: one buffer of about a megabyte serves a file of
    // any size.
    for (int first = 1; first <= count; first += kRecordsPerPiece) {
        const int records = std::min(kRecordsPerPiece, count - first + 1);
        const std::optional<std::string> piece =
            file.readAt(RecordOffset(first), static_cast<size_t>(records) * kRecordSize, error);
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
        if (bytes.size() < static_cast<size_t>(records) * kRecordSize) {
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

bool DatabaseFile::write(int n, const SigRecord& record, std::string* error) const {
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
    if (WriteFileAt(path_, RecordOffset(n), encodeRecord(record), false, error)) {
        return true;
    }
    // A failed write leaves no piece of the new record behind: an added one is cut off
    // again, a replaced one gets its old bytes back.
    const bool putBack = old ? WriteFileAt(path_, RecordOffset(n), *old, false, nullptr)
                             : TruncateFile(path_, length, nullptr);
    if (!putBack && error) {
        *error += old ? ", and the record could not be put back as it was" : kPartOfARecordLeft;
    }
    return false;
}

bool DatabaseFile::remove(int n, std::string* error) const {
    ReadOnlyFile file;
    if (!file.open(path_, error)) {
        return false;
    }
    const long long size = file.length();
    if (n < 1 || n > RecordCountForLength(size)) {
        return fail(error, "The file has no record number " + std::to_string(n));
    }
    FileReplacement replacement(path_);
    if (!replacement.open(error)) {
        return false;
    }
    // Copy in large pieces around the record that goes.
    const auto copy = [&](long long from, long long to) {
        constexpr long long kPiece = 1 << 20;
        for (long long at = from; at < to;) {
            const std::optional<std::string> piece =
                file.readAt(at, static_cast<size_t>(std::min(kPiece, to - at)), error);
            if (!piece || piece->empty()) {
                return piece ? fail(error, "The file shrank while it was copied") : false;
            }
            if (!replacement.write(*piece, error)) {
                return false;
            }
            at += static_cast<long long>(piece->size());
        }
        return true;
    };
    return copy(0, std::min(size, RecordOffset(n))) &&
           copy(std::min(size, RecordOffset(n + 1)), size) && replacement.commit(error);
}

}  // namespace qbx::formats
