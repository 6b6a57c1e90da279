/*
 * Reads and writes a file of fixed-size signature records, numbered from 1. Each call opens the
 * file anew by its path, so no handle or position carries over between calls. RecordCountForLength
 * turns the file's length into a record count, from which readAll, read, write and remove take
 * their bounds. A write changes one record in place, whereas a removal builds a second file and
 * swaps it in.
 */
#include "store/database_file.h"

#include <QFile>
#include <QSaveFile>

namespace qbx::store {

namespace {

QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

bool fail(std::string* error, const QString& reason) {
    if (error) {
        *error = reason.toStdString();
    }
    return false;
}

// Record 1 starts at byte 0. The cast comes first so that the product is computed in 64 bits.
qint64 offsetOf(int n) {
    return static_cast<qint64>(n - 1) * kRecordSize;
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
    return static_cast<int>(count);
}

std::optional<DatabaseContents> DatabaseFile::readAll(std::string* error) const {
    QFile file(qPath(path_));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    DatabaseContents contents;
    contents.length = file.size();
    const int count = RecordCountForLength(contents.length);
    contents.titles.reserve(static_cast<size_t>(count));
    // Read in pieces of whole records: one buffer of about a megabyte serves a file of
    // any size, on any file system.
    constexpr int kRecordsPerPiece = 200;
    QByteArray piece;
    for (int first = 1; first <= count; first += kRecordsPerPiece) {
        piece = file.read(static_cast<qint64>(kRecordsPerPiece) * kRecordSize);
        if (file.error() != QFileDevice::NoError) {
            fail(error, file.errorString());
            return std::nullopt;
        }
        const std::string_view bytes(piece.constData(), static_cast<size_t>(piece.size()));
        // The last piece may end in a fragment that the rounding left out; the test against count
        // keeps it from becoming a title. A fragment that was counted reaches the decoders shorter
        // than kRecordSize.
        for (size_t at = 0;
             at < bytes.size() && contents.titles.size() < static_cast<size_t>(count);
             at += kRecordSize) {
            const std::string_view record = bytes.substr(at, kRecordSize);
            contents.titles.push_back(decodeTitle(record));
            if (decodeMark(record) == kMarked) {
                ++contents.markedCount;
            }
        }
    }
    return contents;
}

// Opens the file instead of just asking for its size, since QFile gives size 0 for a missing file
// and that would look like an empty database.
std::optional<long long> DatabaseFile::length(std::string* error) const {
    QFile file(qPath(path_));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    return file.size();
}

ReadResult DatabaseFile::read(int n, SigRecord& record, std::string* error) const {
    QFile file(qPath(path_));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return ReadResult::Failed;
    }
    if (n < 1 || n > RecordCountForLength(file.size())) {
        return ReadResult::BeyondEnd;
    }
    if (!file.seek(offsetOf(n))) {
        fail(error, file.errorString());
        return ReadResult::Failed;
    }
    const QByteArray bytes = file.read(kRecordSize);
    if (file.error() != QFileDevice::NoError) {
        fail(error, file.errorString());
        return ReadResult::Failed;
    }
    record = decodeRecord(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return ReadResult::Ok;
}

bool DatabaseFile::write(int n, const SigRecord& record, std::string* error) const {
    if (n < 1) {
        return fail(error, QStringLiteral("There is no record number %1").arg(n));
    }
    QFile file(qPath(path_));
    // Only a first record may start a new file: any other write would be refused below
    // and leave an empty file behind.
    const QIODevice::OpenMode mode =
        n == 1 ? QIODevice::ReadWrite : QIODevice::ReadWrite | QIODevice::ExistingOnly;
    if (!file.open(mode)) {
        return fail(error, file.errorString());
    }
    // Writing further out would leave a gap of records that were never written.
    const int count = RecordCountForLength(file.size());
    if (n > count + 1) {
        return fail(error, QStringLiteral("The file holds only %1 records").arg(count));
    }
    const std::string bytes = encodeRecord(record);
    // QFile buffers what it is given, so the flush brings a full disk to light here, while the
    // failure can still be returned.
    if (!file.seek(offsetOf(n)) || file.write(bytes.data(), kRecordSize) != kRecordSize ||
        !file.flush()) {
        return fail(error, file.errorString());
    }
    return true;
}

// Records after n move down by one number. The new content goes to a temporary file that takes the
// old one's place at commit, so a failure before that leaves the database as it was.
bool DatabaseFile::remove(int n, std::string* error) const {
    QFile old(qPath(path_));
    if (!old.open(QIODevice::ReadOnly)) {
        return fail(error, old.errorString());
    }
    const qint64 size = old.size();
    if (n < 1 || n > RecordCountForLength(size)) {
        return fail(error, QStringLiteral("The file has no record number %1").arg(n));
    }
    QSaveFile replacement(qPath(path_));
    // Falling back to direct writing would overwrite the file that is still being copied from.
    replacement.setDirectWriteFallback(false);
    if (!replacement.open(QIODevice::WriteOnly)) {
        return fail(error, replacement.errorString());
    }
    // Copy in large pieces around the record that goes.
    const auto copy = [&](qint64 from, qint64 to) {
        constexpr qint64 kPiece = 1 << 20;
        if (!old.seek(from)) {
            return false;
        }
        for (qint64 at = from; at < to;) {
            const QByteArray piece = old.read(std::min(kPiece, to - at));
            // An empty read before the end counts as a failure; going on would loop forever, as
            // the position would no longer grow.
            if (piece.isEmpty() || replacement.write(piece) != piece.size()) {
                return false;
            }
            at += piece.size();
        }
        return true;
    };
    // With a short last record, say a file of 2.6 records and n = 3, offsetOf(4) lies past the
    // end; the clamp makes the second copy empty.
    if (!copy(0, offsetOf(n)) || !copy(std::min(size, offsetOf(n + 1)), size)) {
        const QString reason = replacement.error() != QFileDevice::NoError
                                   ? replacement.errorString()
                                   : old.errorString();
        replacement.cancelWriting();
        return fail(error, reason);
    }
    // Windows does not let an open file be replaced, so the reader closes before the commit.
    old.close();
    if (!replacement.commit()) {
        return fail(error, replacement.errorString());
    }
    return true;
}

}  // namespace qbx::store
