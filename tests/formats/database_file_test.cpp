/*
 * Checks how signature records turn into bytes of a fixed size and back, and how a file of such
 * records is read and changed. The record tests work on bytes in memory and touch no file. The
 * file tests share a fixture: a test puts known bytes into a temporary folder, calls the database
 * on them and, for a change, compares the whole file with the bytes it expects, so that damage to
 * a neighbouring record shows too. Record numbers start at 1, and one past the last is the only
 * place for a new record. Refused and failed changes must leave the file as it was.
 */
#include "formats/database_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace qbx::formats {
namespace {

using testing::DatabaseBytes;
using testing::Record;

// Counts pieces, not bytes: a two-byte character repeated 100 times gives 200 bytes. Zero times
// gives an empty text.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// A database file of a temporary folder.
class DatabaseFileTest : public ::testing::Test {
protected:
    // The second and the fourth are marked for deletion, so tests can tell a mark that moved with
    // its record from one that stayed in its place.
    std::vector<SigRecord> fourRecords() const {
        return {Record("One", "first\r\n"), Record("Two", "second\r\n", true),
                Record("Three", "third\r\n"), Record("Four", "fourth\r\n", true)};
    }
    // The raw file, read without DatabaseFile, so that a fault in its reading cannot hide one in
    // its writing.
    std::string bytes() const { return files.readFile("qbx.dat"); }

    // Must stand before the database, whose path comes from it: members are built in the order of
    // their declaration. The folder starts without a qbx.dat; each test writes the one it needs.
    testing::TemporaryFolder files;
    DatabaseFile database{files.path("qbx.dat")};
    std::string error;
};

// A record is 5104 bytes, so 2552 is exactly half of one. Halves go to the even neighbour: 12760
// bytes are 2.5 records and count as 2, while 17864 are 3.5 and count as 4. One byte more or less
// than a half decides it the usual way, as 7655 and 12761 show. A negative length counts as no
// records.
TEST(RecordCountForLength, RoundsToTheNearestRecordAndAnExactHalfToEven) {
    const struct {
        long long length;
        int count;
    } cases[] = {
        {-5104, 0},
        {0, 0},
        {2551, 0},
        {2552, 0},  // half of one: to 0
        {2553, 1},
        {5104, 1},
        {7655, 1},
        {7656, 2},  // 1.5: to 2
        {10208, 2},
        {12760, 2},
        {12761, 3},
        {17864, 4},  // 3.5: to 4
        {10001LL * kRecordSize, 10001},
        {10001LL * kRecordSize + 2552, 10002},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordCountForLength(c.length), c.count) << c.length << " bytes";
    }
}

// The layout is Reserved in bytes 0 and 1, the deletion mark in 2 and 3, the title from 4 and the
// text from 104 to the end. Both numbers are 16 bits wide with the low byte first.
TEST(SigRecord, LaysOutTheFieldsAtTheirOffsetsPaddedWithSpaces) {
    SigRecord record;
    record.Reserved = -1;
    record.MarkedForDeletion = kMarked;
    record.Title = "T\xE2\x82\xAC";  // the euro sign is byte 0x80
    record.Text = "line\r\n";
    const std::string bytes = encodeRecord(record);

    // Starting from a record full of spaces makes the comparison cover the padding of both fields
    // as well as their contents.
    std::string expected(kRecordSize, ' ');
    expected.replace(0, 4, "\xFF\xFF\xFF\xFF");
    expected.replace(4, 2, "T\x80");
    expected.replace(104, 6, "line\r\n");
    EXPECT_EQ(bytes, expected);

    record.Reserved = 0x1234;
    record.MarkedForDeletion = kKept;
    // The length 4 is given because the expected bytes hold zeros, at which a plain literal would
    // end.
    EXPECT_EQ(encodeRecord(record).substr(0, 4), std::string("\x34\x12\x00\x00", 4));
    EXPECT_EQ(decodeRecord(encodeRecord(record)).Reserved, 0x1234);
}

// The title holds 100 characters and the text 5000. A hundred accented letters are 200 bytes in
// UTF-8 but 100 in the record, so they must come back whole. Of 4999 letters followed by "bc",
// only the "b" still fits.
TEST(SigRecord, CutsTitleAndTextToTheirWidthInCharactersNotBytes) {
    const std::string e = "\xC3\xA9";  // two bytes in UTF-8, one in the record
    const struct {
        std::string title;
        std::string text;
        std::string keptTitle;
        std::string keptText;
    } cases[] = {
        {repeated(e, 100), "x", repeated(e, 100), "x"},
        {repeated("a", 100) + "b", "x", repeated("a", 100), "x"},
        {"t", repeated(e, 5000), "t", repeated(e, 5000)},
        {"t", repeated("a", 4999) + "bc", "t", repeated("a", 4999) + "b"},
    };
    for (const auto& c : cases) {
        const SigRecord decoded = decodeRecord(encodeRecord(Record(c.title, c.text)));
        EXPECT_EQ(decoded.Title, c.keptTitle);
        EXPECT_EQ(decoded.Text, c.keptText);
    }
}

// A record Windows-1252 cannot hold keeps every character as UTF-8, marked in Reserved;
// one it can hold is written as older writers wrote it. A field is cut at its width in
// bytes, never inside a character.
TEST(SigRecord, WritesUtf8WithItsMarkOnlyWhereWindows1252CannotHoldTheRecord) {
    const std::string euro = "\xE2\x82\xAC";
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string ya = "\xD1\x8F";  // Cyrillic, two bytes
    // The rows at the edge of a field count UTF-8 bytes. 4998 letters and a 4-byte emoji make
    // 5002, and since a cut at 5000 would split the emoji, it goes entirely and 4998 bytes stay.
    // In the title, 99 letters and a 2-byte character make 101, so the character goes; with 98
    // letters they make exactly 100 and it stays.
    const struct {
        const char* name;
        std::string title;
        std::string text;
        bool utf8;               // the fields are UTF-8, Reserved the mark
        std::string titleBytes;  // the title field without its padding
        std::string textBytes;   // the text field without its padding
        std::string keptTitle;   // what reading gives back
        std::string keptText;
    } cases[] = {
        {"ASCII", "Plain", "text\r\n", false, "Plain", "text\r\n", "Plain", "text\r\n"},
        {"Latin accents", "Caf\xC3\xA9", "na\xC3\xAFve\r\n", false, "Caf\xE9", "na\xEFve\r\n",
         "Caf\xC3\xA9", "na\xC3\xAFve\r\n"},
        {"euro", "T", euro + " 5\r\n", false, "T", "\x80 5\r\n", "T", euro + " 5\r\n"},
        {"Cyrillic text", "T", "\xD0\x9F\xD1\x80\xD0\xB8\r\n", true, "T",
         "\xD0\x9F\xD1\x80\xD0\xB8\r\n", "T", "\xD0\x9F\xD1\x80\xD0\xB8\r\n"},
        {"CJK title, Latin text", "\xE6\xBC\xA2", "caf\xC3\xA9\r\n", true, "\xE6\xBC\xA2",
         "caf\xC3\xA9\r\n", "\xE6\xBC\xA2", "caf\xC3\xA9\r\n"},
        {"emoji", "T", emoji + "\r\n", true, "T", emoji + "\r\n", "T", emoji + "\r\n"},
        {"combining marks", "T", "e\xCC\x81\xCC\xA3\r\n", true, "T", "e\xCC\x81\xCC\xA3\r\n", "T",
         "e\xCC\x81\xCC\xA3\r\n"},
        {"5000 bytes end inside a 4-byte character", "T", repeated("a", 4998) + emoji, true, "T",
         repeated("a", 4998), "T", repeated("a", 4998)},
        {"100 bytes of title end inside a 2-byte character", repeated("a", 99) + ya, "t", true,
         repeated("a", 99), "t", repeated("a", 99), "t"},
        {"a 2-byte character fills the title to 100 bytes", repeated("a", 98) + ya, "t", true,
         repeated("a", 98) + ya, "t", repeated("a", 98) + ya, "t"},
    };
    for (const auto& c : cases) {
        SigRecord record = Record(c.title, c.text);
        // A value other than zero shows both outcomes: a Windows-1252 record must write it
        // unchanged as two 0xFF bytes, a UTF-8 record must replace it with the mark.
        record.Reserved = -1;
        const std::string bytes = encodeRecord(record);
        ASSERT_EQ(bytes.size(), static_cast<size_t>(kRecordSize)) << c.name;
        EXPECT_EQ(bytes.substr(0, 2), c.utf8 ? std::string("U8") : std::string("\xFF\xFF"))
            << c.name;
        // Looks at the stored bytes themselves. A round trip alone would also pass if writer and
        // reader shared the same wrong encoding.
        EXPECT_EQ(withoutTrailingSpaces(bytes.substr(4, kTitleWidth)), c.titleBytes) << c.name;
        EXPECT_EQ(withoutTrailingSpaces(bytes.substr(104)), c.textBytes) << c.name;
        const SigRecord decoded = decodeRecord(bytes);
        EXPECT_EQ(decoded.Title, c.keptTitle) << c.name;
        // The title can be decoded without the rest of the record, and both ways have to follow
        // the mark alike.
        EXPECT_EQ(decodeTitle(bytes), c.keptTitle) << c.name;
        EXPECT_EQ(decoded.Text, c.keptText) << c.name;
        // Only the text counts here: the row whose title loses its last character keeps its whole
        // text and must not be reported as cut.
        EXPECT_EQ(textIsCut(record), c.keptText.size() < c.text.size()) << c.name;
    }
}

// Reserved keeps its value through a write with one exception: the UTF-8 mark follows what the
// text needs now, not what the record held before. A mark left on a Windows-1252 record would make
// readers take its single byte 0xE9 for UTF-8.
TEST(SigRecord, AWindows1252RecordNeverCarriesTheUtf8Mark) {
    const struct {
        std::int16_t held;  // Reserved of the record in memory
        std::string text;
        std::int16_t written;  // Reserved in the file
    } cases[] = {
        {0, "caf\xC3\xA9", 0},
        {-1, "caf\xC3\xA9", -1},
        {kUtf8Fields, "caf\xC3\xA9", 0},  // edited back into what Windows-1252 holds
        {0, "\xE6\xBC\xA2", kUtf8Fields},
        {-1, "\xE6\xBC\xA2", kUtf8Fields},
        {kUtf8Fields, "\xE6\xBC\xA2", kUtf8Fields},
    };
    for (const auto& c : cases) {
        SigRecord record = Record("T", c.text);
        record.Reserved = c.held;
        EXPECT_EQ(decodeRecord(encodeRecord(record)).Reserved, c.written) << c.held << c.text;
    }
}

// The bytes C3 A9 are one accented letter in UTF-8 but two characters in Windows-1252, which
// become four bytes when converted to UTF-8. A reader that guessed from the bytes would give the
// same answer in both halves of this test.
TEST(SigRecord, ReadersDecodeByTheMarkAlone) {
    // The same field bytes, valid UTF-8 either way: only Reserved says which they are.
    std::string bytes(kRecordSize, ' ');
    // Zeros in both numbers: no UTF-8 mark, and a record that is kept. The field bytes stay the
    // same when the mark goes in further down.
    bytes.replace(0, 4, std::string(4, '\0'));
    bytes.replace(4, 2, "\xC3\xA9");
    bytes.replace(104, 4, "\xC3\xA9\r\n");
    EXPECT_EQ(decodeRecord(bytes).Title, "\xC3\x83\xC2\xA9");
    EXPECT_EQ(decodeRecord(bytes).Text, "\xC3\x83\xC2\xA9\r\n");
    bytes.replace(0, 2, "U8");
    EXPECT_EQ(decodeRecord(bytes).Title, "\xC3\xA9");
    EXPECT_EQ(decodeTitle(bytes), "\xC3\xA9");
    EXPECT_EQ(decodeRecord(bytes).Text, "\xC3\xA9\r\n");
    // A marked field that is not valid UTF-8 reads with "?" for each bad byte.
    bytes.replace(4, 2, "\xC3(");
    // C3 announces a second byte, but "(" cannot be one. Only the C3 is bad, so the bracket must
    // survive as a character of its own.
    EXPECT_EQ(decodeTitle(bytes), "?(");
}

// Padding and typed spaces at the end of a field look the same in the file, so both are lost.
// Spaces before a line end stay, because the line end is the last byte that is not a space.
// Leading spaces and tabs stay too.
TEST(SigRecord, DecodingDropsOnlyTrailingSpaces) {
    const SigRecord decoded =
        decodeRecord(encodeRecord(Record("  Title with spaces   ", " a \tb  \r\n  \r\n   ")));
    EXPECT_EQ(decoded.Title, "  Title with spaces");
    EXPECT_EQ(decoded.Text, " a \tb  \r\n  \r\n");
    // A field of nothing but spaces cannot be told from an empty one.
    EXPECT_EQ(decodeRecord(encodeRecord(Record("   ", "   "))).Title, "");
}

TEST(SigRecord, WithoutTrailingSpacesStopsAtTheLastOtherByteWhereverItLies) {
    // The lengths lie on and around multiples of eight, where a search that takes several bytes at
    // a time would go wrong first.
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 5000u}) {
        for (size_t spaces : {0u, 1u, 7u, 8u, 9u, 24u}) {
            // Single spaces inside the kept part must not be taken for the end. A length of 7
            // gives "x x x y", and only the spaces added after the "y" may go.
            const std::string kept = repeated("x ", static_cast<int>(length / 2)) + "y";
            EXPECT_EQ(withoutTrailingSpaces(kept + std::string(spaces, ' ')), kept)
                << length << " " << spaces;
        }
        // With no other byte to stop at, the search has to end at the start of the text.
        EXPECT_EQ(withoutTrailingSpaces(std::string(length, ' ')), "") << length;
    }
}

// A file can end in the middle of a record. Each length cuts another field: 3 bytes hold only half
// of the deletion mark, which then reads as kept; 7 bytes leave three letters of the title; 108
// bytes leave four of the text, without its line end. Half a record, 2552 bytes, still holds all
// of this short one.
TEST(SigRecord, AShortRecordReadsAsIfPaddedWithSpaces) {
    const std::string full = encodeRecord(Record("Short", "text\r\n", true));
    const struct {
        size_t length;
        std::int16_t mark;
        const char* title;
        const char* text;
    } cases[] = {
        {0, kKept, "", ""},
        {3, kKept, "", ""},  // the mark is cut in half
        {4, kMarked, "", ""},
        {7, kMarked, "Sho", ""},
        {108, kMarked, "Short", "text"},
        {2552, kMarked, "Short", "text\r\n"},
    };
    for (const auto& c : cases) {
        const SigRecord decoded = decodeRecord(std::string_view(full).substr(0, c.length));
        EXPECT_EQ(decoded.MarkedForDeletion, c.mark) << c.length;
        EXPECT_EQ(decoded.Title, c.title) << c.length;
        EXPECT_EQ(decoded.Text, c.text) << c.length;
    }
}

TEST_F(DatabaseFileTest, ReadAllGivesEveryTitleAndCountsTheMarkedRecords) {
    files.writeFile("qbx.dat", DatabaseBytes(fourRecords()));
    const std::optional<DatabaseContents> contents = database.readAll(&error);
    ASSERT_TRUE(contents) << error;
    // The length is in bytes: four records are 20416.
    EXPECT_EQ(contents->length, 4 * kRecordSize);
    EXPECT_EQ(contents->titles, (std::vector<std::string>{"One", "Two", "Three", "Four"}));
    EXPECT_EQ(contents->markedCount, 2);
}

// The full read goes in pieces of many records: every title and mark must come out in
// order across the seams, and a file longer than the table is read only as far as it.
TEST_F(DatabaseFileTest, ReadAllIsRightAcrossItsPiecesAndStopsAtTheLimit) {
    std::vector<SigRecord> records;
    std::vector<std::string> titles;
    int marked = 0;
    for (int n = 1; n <= 651; ++n) {
        // Every seventh record is marked, and also 200 and 201, neither a multiple of seven, so
        // the marks are not quite regular. That makes 93 and 2, so 95 in all.
        const bool mark = n % 7 == 0 || n == 200 || n == 201;
        records.push_back(Record("Title " + std::to_string(n), "text\r\n", mark));
        titles.push_back(records.back().Title);
        marked += mark ? 1 : 0;
    }
    files.writeFile("qbx.dat", DatabaseBytes(records));
    const std::optional<DatabaseContents> contents = database.readAll(&error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(contents->titles, titles);
    EXPECT_EQ(contents->markedCount, marked);
    EXPECT_EQ(contents->recordsInFile, 651);

    // The limit cuts the titles to the first 450, while recordsInFile still tells how many records
    // the file has.
    const std::optional<DatabaseContents> limited = database.readAll(&error, 450);
    ASSERT_TRUE(limited) << error;
    EXPECT_EQ(limited->titles, std::vector<std::string>(titles.begin(), titles.begin() + 450));
    EXPECT_EQ(limited->recordsInFile, 651);
}

TEST_F(DatabaseFileTest, ReadAllCountsAHalfRecordAtTheEndAndReadsWhatThereIsOfIt) {
    const std::string whole = DatabaseBytes({Record("One", "a\r\n"), Record("Two", "b\r\n")});
    // One record and a half is 7656 bytes, which rounds to the even number 2, so the second record
    // counts although half of it is gone.
    files.writeFile("qbx.dat", whole.substr(0, kRecordSize + kRecordSize / 2));
    const std::optional<DatabaseContents> contents = database.readAll(&error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(contents->titles, (std::vector<std::string>{"One", "Two"}));

    SigRecord second;
    // Reading a single record has to agree with the full read about the half one. Its title and
    // short text lie within the bytes that are there.
    ASSERT_EQ(database.read(2, second, &error), ReadResult::Ok) << error;
    EXPECT_EQ(second.Title, "Two");
    EXPECT_EQ(second.Text, "b\r\n");
}

// An empty file is a valid database without records, not a failure: the result is present, with
// length 0.
TEST_F(DatabaseFileTest, ReadAllOfAnEmptyFileHasNoRecords) {
    files.writeFile("qbx.dat", "");
    const std::optional<DatabaseContents> contents = database.readAll(&error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(contents->length, 0);
    EXPECT_TRUE(contents->titles.empty());
}

TEST_F(DatabaseFileTest, ReadGivesTheRecordOrSaysItLiesBeyondTheEnd) {
    files.writeFile("qbx.dat", DatabaseBytes(fourRecords()));
    SigRecord record;
    ASSERT_EQ(database.read(4, record, &error), ReadResult::Ok) << error;
    EXPECT_EQ(record.Title, "Four");
    EXPECT_EQ(record.Text, "fourth\r\n");
    EXPECT_EQ(record.MarkedForDeletion, kMarked);

    // Zero and negative numbers get the same answer as numbers past the last record. That answer
    // differs from Failed, which stands for a file that cannot be read.
    for (int n : {0, -1, 5, kMaxRecords}) {
        // The caller's record must keep its contents when there is nothing to read.
        SigRecord untouched = Record("Before", "kept");
        EXPECT_EQ(database.read(n, untouched, &error), ReadResult::BeyondEnd) << n;
        EXPECT_EQ(untouched.Title, "Before");
    }
}

TEST_F(DatabaseFileTest, EveryOperationFailsCleanlyOnAFileThatCannotBeOpened) {
    // A regular file where a folder should be: no process, root included, gets past it.
    files.writeFile("plain", "not a folder");
    const DatabaseFile unreachable(files.path("plain") + "/qbx.dat");
    SigRecord record;
    // Takes whether the operation succeeded and wants a failure with a reason. It clears the
    // reason afterwards, so that the text of one operation cannot pass for that of the next.
    const auto failsWithReason = [this](bool ok) {
        const bool failedWithReason = !ok && !error.empty();
        error.clear();
        return failedWithReason;
    };
    EXPECT_TRUE(failsWithReason(unreachable.readAll(&error).has_value()));
    EXPECT_TRUE(failsWithReason(unreachable.length(&error).has_value()));
    // A read has three results, so success here means anything but Failed. BeyondEnd would be
    // wrong, since nothing is known about the length of this file.
    EXPECT_TRUE(failsWithReason(unreachable.read(1, record, &error) != ReadResult::Failed));
    EXPECT_TRUE(failsWithReason(unreachable.write(1, record, &error)));
    EXPECT_TRUE(failsWithReason(unreachable.remove(1, &error)));
    EXPECT_EQ(files.readFile("plain"), "not a folder");
}

TEST_F(DatabaseFileTest, WriteReplacesOneRecordInPlaceAndLeavesTheOthersByteForByte) {
    std::vector<SigRecord> records = fourRecords();
    files.writeFile("qbx.dat", DatabaseBytes(records));
    // Title, text and mark all differ from the old record, and the new title is shorter, so bytes
    // of the old one left behind would show.
    records[2] = Record("Drei", "dritte\r\n", true);
    ASSERT_TRUE(database.write(3, records[2], &error)) << error;
    EXPECT_EQ(bytes(), DatabaseBytes(records));
}

TEST_F(DatabaseFileTest, WriteAddsOnlyTheNextRecordAfterTheLast) {
    std::vector<SigRecord> records = fourRecords();
    files.writeFile("qbx.dat", DatabaseBytes(records));
    const SigRecord added = Record("Five", "fifth\r\n");
    // With four records the next is 5. Writing 6 would leave a gap of one record between the old
    // end and the new one.
    EXPECT_FALSE(database.write(6, added, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(database.write(0, added, &error));
    EXPECT_EQ(bytes(), DatabaseBytes(records));

    ASSERT_TRUE(database.write(5, added, &error)) << error;
    records.push_back(added);
    EXPECT_EQ(bytes(), DatabaseBytes(records));
}

// A missing database may lie on a drive that is not mounted: no write creates one.
TEST_F(DatabaseFileTest, WriteNeverCreatesAMissingFile) {
    // Number 1 would be the first record of a new file and 2 would lie past it; both must fail for
    // the same reason, the missing file.
    for (int n : {1, 2}) {
        EXPECT_FALSE(database.write(n, Record("First", "text\r\n"), &error));
        EXPECT_EQ(error, "No such file or directory");
        EXPECT_FALSE(files.exists("qbx.dat"));
    }
    // An empty file that exists is different: its next record is number 1, so the same write now
    // succeeds.
    files.writeFile("qbx.dat", "");
    const SigRecord first = Record("First", "text\r\n");
    ASSERT_TRUE(database.write(1, first, &error)) << error;
    EXPECT_EQ(bytes(), DatabaseBytes({first}));
}

// Under a file-size limit the write itself fails: a writer that only filled a buffer
// would report success and leave part of a record behind.
TEST_F(DatabaseFileTest, ARecordThatDoesNotFitFailsAndLeavesNoPieceOfItself) {
    const std::vector<SigRecord> two = {Record("One", "1\r\n"), Record("Two", "2\r\n")};
    files.writeFile("qbx.dat", DatabaseBytes(two));
    // The limit is 13208 bytes and the file already has 10208, so 3000 of the 5104 bytes of a
    // third record fit before the system refuses more. Setting it in a child process keeps it away
    // from the other tests, and the outcome brings the child's result back here.
    const testing::ChildOutcome outcome =
        testing::RunInChild([] { return testing::LimitFileSizes(2 * kRecordSize + 3000); },
                            [&] {
                                std::string reason;
                                EXPECT_FALSE(database.write(3, Record("Three", "3\r\n"), &reason));
                                EXPECT_EQ(reason, "File too large");
                            });
    EXPECT_EQ(outcome, testing::ChildOutcome::Passed);
    EXPECT_EQ(bytes(), DatabaseBytes(two));
}

// A replaced record whose new bytes go in only in part gets its old bytes back; a record
// added after the last is cut off again.
TEST_F(DatabaseFileTest, AWriteThatStopsHalfWayLeavesTheFileAsItWas) {
    // The first write puts in half its bytes and fails; every later one works.
    static bool failed;
    // Starts from the real calls and replaces only the one that writes, so opening, reading and
    // shortening the file work as usual. The flag is static because the function below captures
    // nothing.
    FileCalls halfOnce = SystemFileCalls();
    halfOnce.writeAt = [](int fd, const void* bytes, size_t size, off_t offset) -> ssize_t {
        // Once the failure has happened, writes go through. Putting the old bytes back needs one
        // that works.
        if (failed) {
            return ::pwrite(fd, bytes, size, offset);
        }
        failed = true;
        if (::pwrite(fd, bytes, size / 2, offset) < 0) {
            return -1;
        }
        // Set after the partial write, just before returning, since this is the error the caller
        // has to report.
        errno = ENOSPC;
        return -1;
    };
    const std::string before = DatabaseBytes(fourRecords());
    // With four records in the file, 2 replaces one and 5 adds one, which takes two different ways
    // of undoing: writing old bytes back and shortening the file.
    for (const int n : {2, 5}) {
        SCOPED_TRACE(n == 2 ? "a record replaced" : "a record added");
        files.writeFile("qbx.dat", before);
        // The flag outlives each pass, so without this the second case would meet no failure.
        failed = false;
        EXPECT_FALSE(database.write(n, Record("New", "new text\r\n"), &error, halfOnce));
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(bytes(), before);
    }
}

// Covers each position: removing 1 moves three records, removing 4 moves none and only shortens
// the file. Marks have to travel with their records.
TEST_F(DatabaseFileTest, RemoveMovesTheLaterRecordsDownByOne) {
    const std::vector<SigRecord> all = fourRecords();
    for (int n = 1; n <= 4; ++n) {
        files.writeFile("qbx.dat", DatabaseBytes(all));
        ASSERT_TRUE(database.remove(n, &error)) << n << ": " << error;
        std::vector<SigRecord> expected = all;
        // Record numbers start at 1, positions in the vector at 0.
        expected.erase(expected.begin() + (n - 1));
        EXPECT_EQ(bytes(), DatabaseBytes(expected)) << "removing " << n;
    }
}

TEST_F(DatabaseFileTest, RemovingTheOnlyRecordLeavesAnEmptyFile) {
    files.writeFile("qbx.dat", DatabaseBytes({Record("Only", "text\r\n")}));
    ASSERT_TRUE(database.remove(1, &error)) << error;
    EXPECT_EQ(bytes(), "");
}

TEST_F(DatabaseFileTest, RemoveRefusesARecordThatIsNotThere) {
    files.writeFile("qbx.dat", DatabaseBytes(fourRecords()));
    for (int n : {0, 5}) {
        EXPECT_FALSE(database.remove(n, &error)) << n;
        EXPECT_EQ(bytes(), DatabaseBytes(fourRecords()));
    }
}

TEST_F(DatabaseFileTest, ACopyKeepsWhatItsFilterKeepsAcrossItsPiecesAndAHalfRecordAsItIs) {
    // More records than one piece holds, and half a record at the end.
    std::vector<SigRecord> all;
    // Two full pieces and seven records more, so the copy crosses the seam between pieces twice
    // and ends with a piece that is not full.
    for (int n = 1; n <= kRecordsPerPiece * 2 + 7; ++n) {
        all.push_back(Record("R" + std::to_string(n), "text " + std::to_string(n) + "\r\n"));
    }
    const std::string tail = encodeRecord(Record("Half", "cut")).substr(0, 3000);
    files.writeFile("qbx.dat", DatabaseBytes(all) + tail);
    // The filter gets the number of a record, from 1, and its bytes. It keeps anything shorter
    // than a whole record whatever its number, so the piece at the end is not lost to the rule of
    // three.
    const auto keep = [](int n, std::string_view record) {
        return record.size() < static_cast<size_t>(kRecordSize) || n % 3 != 0;
    };
    const std::optional<CopyCounts> counts = database.copyKeeping(keep, &error);
    ASSERT_TRUE(counts) << error;
    std::vector<SigRecord> kept;
    for (size_t i = 0; i < all.size(); ++i) {
        if ((i + 1) % 3 != 0) {
            kept.push_back(all[i]);
        }
    }
    // Both counts cover whole records only; the 3000 bytes at the end are in the file but in
    // neither number.
    EXPECT_EQ(counts->kept, static_cast<int>(kept.size()));
    EXPECT_EQ(counts->leftOut, static_cast<int>(all.size() - kept.size()));
    // Every third record is gone, those after it have moved up, and the incomplete one follows the
    // last kept record with its bytes unchanged.
    EXPECT_EQ(bytes(), DatabaseBytes(kept) + tail);
}

TEST_F(DatabaseFileTest, AppendWritesTheRecordsAfterTheLastAcrossPieces) {
    files.writeFile("qbx.dat", DatabaseBytes(fourRecords()));
    std::vector<SigRecord> more;
    for (int n = 1; n <= kRecordsPerPiece + 3; ++n) {
        // The Cyrillic letter does not fit Windows-1252, so the added records are written as UTF-8
        // behind four that are not. Three more than one piece holds forces a second piece.
        more.push_back(Record("New " + std::to_string(n), "\xD0\x96 " + std::to_string(n)));
    }
    int appended = 0;
    ASSERT_TRUE(database.append(5, more, &appended, &error)) << error;
    EXPECT_EQ(appended, static_cast<int>(more.size()));
    std::vector<SigRecord> all = fourRecords();
    all.insert(all.end(), more.begin(), more.end());
    EXPECT_EQ(bytes(), DatabaseBytes(all));
    // Never past the next record after the last: that would leave a gap.
    EXPECT_FALSE(database.append(static_cast<int>(all.size()) + 2, more, &appended, &error));
    // The count from the successful call before must not remain: a refused append reports that
    // nothing went in.
    EXPECT_EQ(appended, 0);
    EXPECT_EQ(bytes(), DatabaseBytes(all));
}

TEST_F(DatabaseFileTest, SetMarksChangesOnlyTheMarksAndNothingWhenANumberIsNotThere) {
    std::vector<SigRecord> all = fourRecords();
    all[0].Text = "\xE6\xBC\xA2\r\n";  // a UTF-8 record keeps its fields and their mark
    files.writeFile("qbx.dat", DatabaseBytes(all));
    // Record 1 exists and 5 does not. Since the file has to stay the same, all numbers must be
    // checked before the first mark is written; missing names the one that stopped it.
    const MarkCounts refused = database.setMarks({1, 5}, kMarked, &error);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.missing, 5);
    EXPECT_EQ(bytes(), DatabaseBytes(all));

    // Records 1 and 3 were the two without a mark, so both change and count.
    const MarkCounts done = database.setMarks({1, 3}, kMarked, &error);
    ASSERT_TRUE(done.ok) << error;
    EXPECT_EQ(done.marked, 2);
    all[0].MarkedForDeletion = all[2].MarkedForDeletion = kMarked;
    EXPECT_EQ(bytes(), DatabaseBytes(all));
}

}  // namespace
}  // namespace qbx::formats
