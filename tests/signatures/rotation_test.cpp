// The rotation beneath every random draw: cycles without repeats kept in the data folder,
// selections by title and by size, and the title cache they read.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/file_identity.h"
#include "base/hashing.h"
#include "base/text.h"
#include "signatures/draw.h"
#include "signatures/rotation_cycle.h"
#include "signatures/title_cache.h"
#include "support/eventually.h"
#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

using testing::DatabaseBytes;
using testing::Record;

// A fixed sequence of numbers that look random, so that a failure can be run again. It
// counts the numbers taken: a new cycle takes its seed, a cycle that goes on takes none.
class SequenceRandom : public platform::RandomSource {
public:
    void seed(std::uint32_t value) override { state_ = value; }
    double next() override {
        ++taken;
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    int taken = 0;

private:
    std::uint64_t state_ = 42;
};

std::vector<formats::SigRecord> numberedRecords(int count) {
    std::vector<formats::SigRecord> records;
    for (int n = 1; n <= count; ++n) {
        records.push_back(
            Record("Title " + std::to_string(n), "Text " + std::to_string(n) + "\r\n"));
    }
    return records;
}

// Sets a file's modification time well back, and waits until its change time, which
// cannot be set back, is older than a tick of the clock that stamps files: what
// describes the file may then be kept.
void ageFile(const std::string& path) {
    const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    ASSERT_TRUE(testing::Eventually([&path] {
        const std::optional<FileIdentity> identity = IdentifyFile(path);
        return identity && !ChangedJustNow(*identity);
    })) << path;
}

// The title cache's file with another body, its counts and hash made right: a file the
// program could have written.
std::string withBody(const std::string& kept, const std::string& body) {
    const std::string head = kept.substr(0, kept.find('\n', kept.find('\n') + 1));
    const size_t lengthAt = head.rfind(' ', head.rfind(' ') - 1) + 1;
    return head.substr(0, lengthAt) + std::to_string(body.size()) + " " +
           std::to_string(BytesHash(body)) + "\n" + body;
}

// The cycle file with as many more cycles, of selections no draw makes, as take it beyond
// 64 KiB, and otherwise sound: the hash at its end is right.
std::string withCyclesBeyondTheLimit(const std::string& bytes) {
    const size_t endLine = bytes.rfind("end ");
    std::string lines = bytes.substr(0, endLine);
    int count = std::stoi(bytes.substr(endLine + 4));
    for (int n = 0; lines.size() <= 64 * 1024; ++n, ++count) {
        lines += HexWord("never drawn " + std::to_string(n) + std::string(200, '.')) +
                 " elsewhere 5 1 0 1 3\n";
    }
    return lines + "end " + std::to_string(count) + " " + std::to_string(BytesHash(lines)) + "\n";
}

class Rotation : public ::testing::Test {
protected:
    void SetUp() override {
        settings.SigDBaseFile = folder.path("qbx.dat");
        settings.DrawWithoutRepeats = true;
        writeDatabase(numberedRecords(5));
    }
    void writeDatabase(const std::vector<formats::SigRecord>& records) {
        folder.writeFile("qbx.dat", DatabaseBytes(records));
        count = static_cast<int>(records.size());
    }
    int draw(const DrawScope& scope) {
        const DrawnRecord drawn = DrawRecord(settings, blocks, scope, count, random);
        EXPECT_EQ(drawn.message, "");
        EXPECT_EQ(drawn.warning, "");
        return drawn.record;
    }
    int draw() { return draw(DrawScope{folder.folder(), {}, false}); }
    std::vector<int> draws(int n) {
        std::vector<int> drawn;
        for (int i = 0; i < n; ++i) {
            drawn.push_back(draw());
        }
        return drawn;
    }
    static bool isPermutation(std::vector<int> drawn, std::vector<int> of) {
        std::sort(drawn.begin(), drawn.end());
        std::sort(of.begin(), of.end());
        return drawn == of;
    }
    // Draws n, which must be one whole new cycle: a seed is taken at the first draw and at
    // no other, and every record of the selection comes once.
    ::testing::AssertionResult aNewCycleOf(const std::vector<int>& records,
                                           const DrawScope& scope) {
        const int before = random.taken;
        std::vector<int> drawn = {draw(scope)};
        if (random.taken == before) {
            return ::testing::AssertionFailure() << "the first draw went on with a cycle";
        }
        const int seeded = random.taken;
        while (drawn.size() < records.size()) {
            drawn.push_back(draw(scope));
        }
        if (random.taken != seeded) {
            return ::testing::AssertionFailure() << "another cycle began within";
        }
        if (!isPermutation(drawn, records)) {
            return ::testing::AssertionFailure() << "not each record once";
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult aNewCycleOf(int n) {
        return aNewCycleOf(oneTo(n), DrawScope{folder.folder(), {}, false});
    }
    static std::vector<int> oneTo(int n) {
        std::vector<int> all;
        for (int i = 1; i <= n; ++i) {
            all.push_back(i);
        }
        return all;
    }

    testing::TemporaryFolder folder;
    Settings settings;
    HeaderFooter blocks;
    SequenceRandom random;
    int count = 0;
};

TEST(PermutedPosition, IsAPermutationForEverySizeAndSeed) {
    for (int size = 1; size <= 70; ++size) {
        for (const std::uint64_t seed : {0ULL, 1ULL, 0x9e3779b97f4a7c15ULL, ~0ULL}) {
            std::vector<bool> seen(static_cast<size_t>(size), false);
            for (int i = 0; i < size; ++i) {
                const int position = PermutedPosition(seed, size, i);
                ASSERT_GE(position, 0);
                ASSERT_LT(position, size);
                EXPECT_FALSE(seen[static_cast<size_t>(position)]) << size << " " << seed;
                seen[static_cast<size_t>(position)] = true;
            }
        }
    }
}

TEST_F(Rotation, EachCycleIsAPermutationAndNoneRepeatsAtTheSeam) {
    for (const int records : {1, 2, 3, 7, 40}) {
        SCOPED_TRACE(records);
        writeDatabase(numberedRecords(records));
        ageFile(settings.SigDBaseFile);
        testing::RemoveAll(folder.path(CycleFileName));
        int last = 0;
        for (int cycle = 0; cycle < 30; ++cycle) {
            const std::vector<int> drawn = draws(records);
            ASSERT_TRUE(isPermutation(drawn, oneTo(records))) << "cycle " << cycle;
            if (records >= 2) {
                EXPECT_NE(drawn.front(), last) << "cycle " << cycle;
            }
            last = drawn.back();
        }
    }
}

TEST_F(Rotation, WithoutTheSettingEachDrawIsIndependentAndNothingIsWritten) {
    settings.DrawWithoutRepeats = false;
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) {
        drawn.insert(draw());
    }
    EXPECT_EQ(drawn, std::set<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(testing::FolderEntries(folder.folder()), std::vector<std::string>({"qbx.dat"}));
}

TEST_F(Rotation, ADamagedOrShortCycleFileStartsANewCycle) {
    ageFile(settings.SigDBaseFile);
    const struct {
        const char* situation;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"lost", [](const std::string&) { return std::string("<gone>"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut short", [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 3); }},
        {"a digit changed",
         [](const std::string& bytes) {
             std::string changed = bytes;
             const size_t digit = changed.find_last_of("0123456789", changed.find("\nend"));
             changed[digit] = changed[digit] == '1' ? '2' : '1';
             return changed;
         }},
        {"nonsense", [](const std::string&) { return std::string("quillbox cycle 1\nx y z\n"); }},
        {"sound but longer than the program writes", withCyclesBeyondTheLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        draws(2);  // the cycle is part done
        const std::string damaged = c.damage(folder.readFile(CycleFileName));
        if (damaged == "<gone>") {
            testing::RemoveAll(folder.path(CycleFileName));
        } else {
            folder.writeFile(CycleFileName, damaged);
        }
        // A whole new cycle follows, which a part-done one would not give.
        EXPECT_TRUE(aNewCycleOf(5));
        EXPECT_TRUE(isPermutation(draws(5), oneTo(5)));
    }
}

// However many selections and however long their patterns, the file keeps the 64 used
// last, each on a line of bounded length, and so stays within the 64 KiB its reader takes.
TEST_F(Rotation, ManySelectionsOfLongPatternsKeepTheCycleFileWithinItsLimit) {
    ageFile(settings.SigDBaseFile);
    const auto longPattern = [this](int n) {
        return DrawScope{folder.folder(), std::string(1000 + static_cast<size_t>(n), '*'), false};
    };
    for (int n = 0; n < 70; ++n) {
        draw(longPattern(n));
    }
    const std::string kept = folder.readFile(CycleFileName);
    EXPECT_LE(kept.size(), 64u * 1024);
    EXPECT_EQ(LineViews(kept).size(), 64u + 2);
    // The selection drawn last is found again by its hash: its cycle goes on.
    const int before = random.taken;
    draw(longPattern(69));
    EXPECT_EQ(random.taken, before);
}

TEST_F(Rotation, ADatabaseThatChangedBetweenDrawsStartsANewCycle) {
    ageFile(settings.SigDBaseFile);
    draws(3);
    // Another length.
    writeDatabase(numberedRecords(6));
    ageFile(settings.SigDBaseFile);
    EXPECT_TRUE(aNewCycleOf(6));
    draws(2);
    // The same length, changed in place: another time of change.
    writeDatabase(numberedRecords(6));
    EXPECT_TRUE(aNewCycleOf(6));
    draws(4);
    // Another file of the same length and time.
    const std::string moved = folder.path("moved.dat");
    ASSERT_EQ(::rename(settings.SigDBaseFile.c_str(), moved.c_str()), 0);
    folder.writeFile("qbx.dat", DatabaseBytes(numberedRecords(6)));
    ageFile(settings.SigDBaseFile);
    EXPECT_TRUE(aNewCycleOf(6));
    draws(4);
    // The same file rewritten in place, its length and times kept (cp -p): only its change
    // time tells.
    folder.writeFile("qbx.dat", DatabaseBytes(numberedRecords(6)));
    const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, settings.SigDBaseFile.c_str(), times, 0), 0);
    EXPECT_TRUE(aNewCycleOf(6));
}

// The records a selection takes are part of what its cycle is drawn from: from the same
// database, another set of fitting records of the same number starts a new cycle, where
// going on would hand out places in the old set.
TEST_F(Rotation, ASelectionThatTakesOtherRecordsStartsANewCycle) {
    writeDatabase(
        {Record("A", "1\r\n"), Record("B", "1\r\n"), Record("C", "1\r\n"), Record("D", "1\r\n")});
    ageFile(settings.SigDBaseFile);
    const DrawScope fitting{folder.folder(), {}, true};
    draw(fitting);
    const std::string kept = folder.readFile(TitleCacheFileName);
    ASSERT_NE(kept.find("\n1 1 1:A\n1 1 1:B\n1 1 1:C\n1 1 1:D\n\n"), std::string::npos) << kept;
    // As though the footer made record 4 too long, then record 3 instead.
    folder.writeFile(TitleCacheFileName, withBody(kept, "1 1 1:A\n1 1 1:B\n1 1 1:C\n9 1 1:D\n\n"));
    EXPECT_TRUE(aNewCycleOf({1, 2, 3}, fitting));
    draw(fitting);
    folder.writeFile(TitleCacheFileName, withBody(kept, "1 1 1:A\n1 1 1:B\n9 1 1:C\n1 1 1:D\n\n"));
    EXPECT_TRUE(aNewCycleOf({1, 2, 4}, fitting));
}

// Two processes draw from the same cycles at once: with the folder locked while one
// reads, changes and replaces the file, every record comes once a cycle.
TEST_F(Rotation, TwoProcessesDrawingAtOnceNeverTakeOneRecordTwiceInACycle) {
    writeDatabase(numberedRecords(10));
    ageFile(settings.SigDBaseFile);
    constexpr int kDrawsEach = 150;
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SequenceRandom own;
            own.seed(static_cast<std::uint32_t>(child + 7));
            std::string drawn;
            for (int i = 0; i < kDrawsEach; ++i) {
                const DrawnRecord record =
                    DrawRecord(settings, blocks, {folder.folder(), {}, false}, count, own);
                drawn += std::to_string(record.record) + (record.warning.empty() ? "\n" : "!\n");
            }
            ::_exit(testing::WriteBytes(folder.path("drawn" + std::to_string(child)), drawn) ? 0
                                                                                             : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 300 draws are 30 whole cycles: each record exactly 30 times.
    std::map<int, int> times;
    for (const char* name : {"drawn0", "drawn1"}) {
        const std::string drawn = folder.readFile(name);
        ASSERT_EQ(drawn.find('!'), std::string::npos) << drawn;
        size_t at = 0;
        for (size_t end = drawn.find('\n'); end != std::string::npos;
             at = end + 1, end = drawn.find('\n', at)) {
            ++times[std::stoi(drawn.substr(at, end - at))];
        }
    }
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(times[n], 2 * kDrawsEach / 10) << n;
    }
}

TEST_F(Rotation, ACycleThatCannotBeKeptStillDrawsAndSaysSo) {
    const DrawnRecord drawn =
        DrawRecord(settings, blocks, {folder.path("no such folder"), {}, false}, count, random);
    EXPECT_GE(drawn.record, 1);
    EXPECT_LE(drawn.record, 5);
    EXPECT_NE(drawn.warning.find("could not be kept"), std::string::npos) << drawn.warning;
}

TEST_F(Rotation, APatternSelectsByTheWholeTitleIgnoringCase) {
    settings.DrawWithoutRepeats = false;
    writeDatabase({Record("work: short", "a\r\n"), Record("Work: Long", "b\r\n"),
                   Record("news: one", "c\r\n"), Record("WORK", "d\r\n"),
                   Record("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 work", "e\r\n"),
                   Record("Caf\xC3\xA9", "f\r\n")});
    const TitleCache titles = LoadTitleCache(settings, blocks, folder.folder());
    ASSERT_TRUE(titles.read) << titles.message;
    const struct {
        const char* pattern;
        std::vector<int> records;
    } cases[] = {
        {"work:*", {1, 2}}, {"WORK*", {1, 2, 4}},      {"work", {4}},     {"*work", {4, 5}},
        {"news: ???", {3}}, {"news: ??", {}},          {"?????? *", {5}}, {"CAF\xC3\x89", {6}},
        {"caf?", {6}},      {"*", {1, 2, 3, 4, 5, 6}}, {"mail*", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectedRecords(titles, std::string(c.pattern), false), c.records) << c.pattern;
    }
    EXPECT_EQ(NothingSelected(std::string("mail*"), false),
              "No signature title matches \"mail*\".");
    EXPECT_EQ(NothingSelected(std::nullopt, true), "No signature fits in 4 lines of 80 columns.");
    EXPECT_EQ(NothingSelected(std::string("a*"), true),
              "No signature whose title matches \"a*\" fits in 4 lines of 80 columns.");
    // A draw from nothing is that sentence and no record.
    const DrawnRecord none =
        DrawRecord(settings, blocks, {folder.folder(), std::string("mail*"), false}, count, random);
    EXPECT_EQ(none.record, 0);
    EXPECT_EQ(none.message, "No signature title matches \"mail*\".");
}

TEST_F(Rotation, AHeaderAndFooterCanPushAThreeLineTextOverTheLimit) {
    settings.DrawWithoutRepeats = false;
    writeDatabase({Record("three", "1\r\n2\r\n3\r\n"), Record("one", "1\r\n"),
                   Record("wide", std::string(81, 'w') + "\r\n")});
    const DrawScope fitting{folder.folder(), {}, true};
    EXPECT_EQ(
        SelectedRecords(LoadTitleCache(settings, blocks, folder.folder()), std::nullopt, true),
        std::vector<int>({1, 2}));
    settings.UseHeaders = true;
    settings.UseFooters = true;
    blocks.HeaderLines = {"-- "};  // not counted
    blocks.FooterLines = {"Jane", ""};
    EXPECT_EQ(
        SelectedRecords(LoadTitleCache(settings, blocks, folder.folder()), std::nullopt, true),
        std::vector<int>({1, 2}));
    blocks.FooterLines = {"Jane", "http://example.org/"};
    EXPECT_EQ(
        SelectedRecords(LoadTitleCache(settings, blocks, folder.folder()), std::nullopt, true),
        std::vector<int>({2}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(DrawRecord(settings, blocks, fitting, count, random).record, 2);
    }
    // The setting does the same for a draw that does not ask.
    settings.DrawOnlyFitting = true;
    EXPECT_EQ(DrawRecord(settings, blocks, {folder.folder(), {}, false}, count, random).record, 2);
    blocks.FooterLines = {std::string(90, 'f')};
    const DrawnRecord none =
        DrawRecord(settings, blocks, {folder.folder(), {}, false}, count, random);
    EXPECT_EQ(none.record, 0);
    EXPECT_EQ(none.message, "No signature fits in 4 lines of 80 columns.");
}

TEST_F(Rotation, EachSelectionHasACycleOfItsOwn) {
    writeDatabase({Record("work 1", "a\r\n"), Record("news 1", "b\r\n"), Record("work 2", "c\r\n"),
                   Record("news 2", "d\r\n"), Record("work 3", "e\r\n")});
    ageFile(settings.SigDBaseFile);
    const DrawScope work{folder.folder(), std::string("work*"), false};
    const DrawScope news{folder.folder(), std::string("news*"), false};
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::vector<int> fromWork;
        std::vector<int> fromNews;
        std::vector<int> fromAll;
        // Interleaved, each selection still goes through its own records once a cycle.
        for (int i = 0; i < 5; ++i) {
            if (i < 3) {
                fromWork.push_back(draw(work));
            }
            if (i < 2) {
                fromNews.push_back(draw(news));
            }
            fromAll.push_back(draw());
        }
        EXPECT_TRUE(isPermutation(fromWork, {1, 3, 5}));
        EXPECT_TRUE(isPermutation(fromNews, {2, 4}));
        EXPECT_TRUE(isPermutation(fromAll, oneTo(5)));
    }
}

class TitleCacheFile : public Rotation {
protected:
    std::vector<int> linesOfEach() {
        const TitleCache titles = LoadTitleCache(settings, blocks, folder.folder());
        EXPECT_TRUE(titles.read) << titles.message;
        std::vector<int> lines;
        ForEachCachedTitle(
            titles, [&lines](int, const CachedTitle& entry) { lines.push_back(entry.size.lines); });
        return lines;
    }
};

TEST_F(TitleCacheFile, IsKeptAndServesTheNextReadWithoutTheDatabase) {
    writeDatabase({Record("A", "1\r\n"), Record("B", "1\r\n2\r\n")});
    ageFile(settings.SigDBaseFile);
    EXPECT_EQ(linesOfEach(), std::vector<int>({1, 2}));
    ASSERT_TRUE(folder.exists(TitleCacheFileName));
    // Sizes that only the kept file holds: the read answers them, so the database was not
    // read.
    const std::string kept = folder.readFile(TitleCacheFileName);
    ASSERT_NE(kept.find("\n1 1 1:A\n2 1 1:B\n\n"), std::string::npos) << kept;
    folder.writeFile(TitleCacheFileName, withBody(kept, "7 1 1:A\n8 1 1:B\n\n"));
    EXPECT_EQ(linesOfEach(), std::vector<int>({7, 8}));
}

// A database copied over in place with its size and times kept (cp -p) differs from the
// one described in its change time alone, which no user can set back.
TEST_F(TitleCacheFile, IsRebuiltForADatabaseRewrittenInPlaceWithItsSizeAndTimes) {
    writeDatabase({Record("A", "1\r\n"), Record("B", "1\r\n2\r\n")});
    ageFile(settings.SigDBaseFile);
    EXPECT_EQ(linesOfEach(), std::vector<int>({1, 2}));
    struct stat old {};
    ASSERT_EQ(::stat(settings.SigDBaseFile.c_str(), &old), 0);
    ASSERT_TRUE(
        testing::WriteBytes(settings.SigDBaseFile,
                            DatabaseBytes({Record("A", "1\r\n2\r\n3\r\n"), Record("B", "1\r\n")})));
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, settings.SigDBaseFile.c_str(), times, 0), 0);
    EXPECT_EQ(linesOfEach(), std::vector<int>({3, 1}));
}

TEST_F(TitleCacheFile, IsRebuiltWhenTheHeaderOrItsSettingChanged) {
    writeDatabase({Record("A", "1\r\n"), Record("B", "1\r\n2\r\n")});
    ageFile(settings.SigDBaseFile);
    EXPECT_EQ(linesOfEach(), std::vector<int>({1, 2}));
    const std::string first = folder.readFile(TitleCacheFileName);
    blocks.HeaderLines = {"Header"};
    EXPECT_EQ(linesOfEach(), std::vector<int>({1, 2}));  // headers are off
    EXPECT_EQ(folder.readFile(TitleCacheFileName), first);
    settings.UseHeaders = true;
    EXPECT_EQ(linesOfEach(), std::vector<int>({2, 3}));
    blocks.HeaderLines = {"Header", "two"};
    EXPECT_EQ(linesOfEach(), std::vector<int>({3, 4}));
    EXPECT_NE(folder.readFile(TitleCacheFileName), first);
}

TEST_F(TitleCacheFile, IsNeverTrustedWhenStaleOrDamaged) {
    writeDatabase({Record("A", "1\r\n"), Record("B", "1\r\n2\r\n")});
    ageFile(settings.SigDBaseFile);
    EXPECT_EQ(linesOfEach(), std::vector<int>({1, 2}));
    const std::string kept = folder.readFile(TitleCacheFileName);
    const struct {
        const char* situation;
        std::string bytes;
    } cases[] = {
        {"cut short", kept.substr(0, kept.size() - 4)},
        {"a size changed",
         [&] {
             std::string changed = kept;
             changed[changed.rfind("2 1 1:B")] = '7';
             return changed;
         }()},
        {"longer", kept + "1 1 1:C\n"},
        {"empty", ""},
        {"another format", "quillbox cache 2\n" + kept.substr(kept.find('\n') + 1)},
    };
    for (const auto& c : cases) {
        folder.writeFile(TitleCacheFileName, c.bytes);
        EXPECT_EQ(linesOfEach(), std::vector<int>({1, 2})) << c.situation;
    }
    // A database changed since: its own sizes.
    writeDatabase({Record("A", "1\r\n2\r\n3\r\n")});
    EXPECT_EQ(linesOfEach(), std::vector<int>({3}));
}

}  // namespace
}  // namespace qbx::signatures
