#pragma once

// The signature database file: a plain sequence of 5104-byte records (sig_record.h),
// numbered from 1, with no header and no count. Each operation opens the file, acts and
// closes it again; none holds it open.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_calls.h"
#include "base/file_reading.h"
#include "formats/sig_record.h"

namespace qbx::formats {

// Said after a failed write whose bytes could not all be taken away again.
inline constexpr const char* kPartOfARecordLeft =
    ", and part of the new record is left at the end of the file";

// The table has slots for records 1 to 10001.
constexpr int kMaxRecords = 10001;

// The number of records in a file of this length: length / 5104 rounded to the nearest
// whole number, an exact half to the even one.
int RecordCountForLength(long long length);

// Records go to and from the disk in pieces of this many, about a megabyte.
constexpr int kRecordsPerPiece = 200;

// Whether a copy keeps record n, given its bytes.
using RecordFilter = std::function<bool(int n, std::string_view record)>;

// What a copy of the file kept and left out, whole records only.
struct CopyCounts {
    int kept = 0;
    int leftOut = 0;
};

// What setting marks came to: ok, or a number the file does not hold (then nothing was
// written), and how many marks were written before a failure.
struct MarkCounts {
    bool ok = false;
    std::optional<int> missing;
    int marked = 0;
};

// Where record n (from 1) starts in the file.
constexpr long long RecordOffset(int n) {
    return static_cast<long long>(n - 1) * kRecordSize;
}

// Whether record n may be written to a file of this length: in its place, or as the next
// after the last. Writing further out would leave a gap of records that were never written.
bool CanWriteRecord(long long length, int n);

struct DatabaseContents {
    long long length = 0;
    int recordsInFile = 0;            // the count the length gives, whatever the limit
    std::vector<std::string> titles;  // titles[n - 1] is record n's title
    int markedCount = 0;              // records whose mark is -1
    std::vector<std::string> texts;   // texts[n - 1] is record n's, when asked for
};

enum class RecordTexts { Leave, Read };

enum class ReadResult { Ok, BeyondEnd, Failed };

// What readAll reads, from a database file already open for reading, of its first length
// bytes.
std::optional<DatabaseContents> ReadAllFrom(const ReadOnlyFile& file, long long length,
                                            std::string* error, int limit = kMaxRecords,
                                            RecordTexts texts = RecordTexts::Leave);

// Record n of a database file already open for reading; BeyondEnd when it held fewer
// than n records when it was opened.
ReadResult ReadRecordFrom(const ReadOnlyFile& file, int n, SigRecord& record, std::string* error);

class DatabaseFile {
public:
    explicit DatabaseFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // The title and mark, and the text when asked for, of every record up to limit, in
    // record order.
    std::optional<DatabaseContents> readAll(std::string* error, int limit = kMaxRecords,
                                            RecordTexts texts = RecordTexts::Leave) const;

    std::optional<long long> length(std::string* error) const;

    // Record n; BeyondEnd when the file holds fewer than n records.
    ReadResult read(int n, SigRecord& record, std::string* error) const;

    // Writes record n in its place, or as the next record after the last. The file must
    // exist; it is never created here. A record added after the last that cannot be
    // written whole leaves the file as it was.
    bool write(int n, const SigRecord& record, std::string* error,
               const FileCalls& calls = SystemFileCalls()) const;

    // Takes record n out: the records after it move down by one. The file is replaced
    // whole, so a failure leaves it as it was.
    bool remove(int n, std::string* error) const;

    // Replaces the file by a copy of the records `keep` keeps, in their order; the bytes of
    // an incomplete last record are kept as they are. A failure leaves the file as it was.
    std::optional<CopyCounts> copyKeeping(const RecordFilter& keep, std::string* error,
                                          const FileCalls& calls = SystemFileCalls()) const;

    // Writes the records as records first, first + 1, ... of the existing file, with one
    // opening and one flush; first may be at most one after the last record. *appended says
    // how many went in whole. A failure stops there and leaves what went in, part of a
    // record too, for the caller to cut off: it knows what the file held before.
    bool append(int first, const std::vector<SigRecord>& records, int* appended, std::string* error,
                const FileCalls& calls = SystemFileCalls()) const;

    // Replaces (or creates) the file with just these records.
    bool replaceWith(const std::vector<SigRecord>& records, std::string* error,
                     const FileCalls& calls = SystemFileCalls()) const;

    // Sets the mark of each of these records (numbers from 1), with one opening and one
    // flush. Nothing is written when any number lies beyond the records in the file.
    MarkCounts setMarks(const std::vector<int>& numbers, std::int16_t mark, std::string* error,
                        const FileCalls& calls = SystemFileCalls()) const;

private:
    std::string path_;
};

}  // namespace qbx::formats
