// One switch through the signature layer alone: the block, the target file's bytes and
// every outcome, with no window.

#include "signatures/switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "signatures/signature_size.h"
#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

using testing::DatabaseBytes;
using testing::Record;

// Gives the values it is handed, then 0.5.
class ScriptedRandom : public platform::RandomSource {
public:
    // Values are used from the front, and what is left afterwards shows how many draws were made.
    std::deque<double> values;
    // Seeding changes nothing, so the scripted values alone decide a draw.
    void seed(std::uint32_t) override {}
    double next() override {
        if (values.empty()) {
            // The fallback keeps an unscripted draw from repeating forever: with three records,
            // 0.5 gives the whole part of 2.0, which is record 2 and not the 0 that is drawn
            // again.
            return 0.5;
        }
        const double value = values.front();
        values.pop_front();
        return value;
    }
};

// Each test gets its own folder with a database of three records, an existing target file and
// settings that name both. Tests change settings and blocks freely, since gtest builds a new
// fixture for every test. SignatureLineEnds is left at its default, on which the tests that expect
// LF bytes without setting it depend.
class SwitchSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeFile("qbx.dat", DatabaseBytes({Record("One", "first\r\n"),
                                                   Record("Two", "second line\r\nand more\r\n"),
                                                   Record("Three", "[Empty]\r\n")}));
        // The old content is a marker: a test that still finds it knows that the target was not
        // touched.
        folder.writeFile("sigfile.txt", "old\r\n");
        settings.SigDBaseFile = folder.path("qbx.dat");
        settings.SigTargetFilepath = folder.folder() + "/";
        settings.SigTargetFile = "sigfile.txt";
        // The empty second header line must survive between the header and the text. Neither block
        // is used until UseHeaders or UseFooters is turned on.
        blocks.HeaderLines = {"Head", ""};
        blocks.FooterLines = {"-- ", "Foot"};
    }
    // A selection of 0 draws a record, and any other number names one, counted from 1. The count
    // is what the caller claims, not something read here, so a test that rewrites the database has
    // to pass a count that fits it.
    Expected<SwitchedSignature> switchTo(int selection, int count = 3,
                                         Target target = Target::Write) {
        return SwitchSignature(settings, blocks, {folder.folder(), {}, false}, count, selection,
                               random, target);
    }

    testing::TemporaryFolder folder;
    Settings settings;
    HeaderFooter blocks;
    ScriptedRandom random;
};

TEST_F(SwitchSignatureTest, TheTargetHoldsTheFramedTextEndingAtItsLastLine) {
    const struct {
        bool headers;
        bool footers;
        const char* bytes;
    } cases[] = {
        {false, false, "second line\nand more\n"},
        {true, false, "Head\n\nsecond line\nand more\n"},
        {false, true, "second line\nand more\n-- \nFoot\n"},
        {true, true, "Head\n\nsecond line\nand more\n-- \nFoot\n"},
    };
    for (const auto& c : cases) {
        settings.UseHeaders = c.headers;
        settings.UseFooters = c.footers;
        const Expected<SwitchedSignature> outcome = switchTo(2);
        ASSERT_TRUE(outcome) << outcome.failure();
        EXPECT_TRUE(outcome->written);
        EXPECT_EQ(outcome->record, 2);
        EXPECT_EQ(outcome->title, "Two");
        EXPECT_EQ(folder.readFile("sigfile.txt"), c.bytes);
        // The returned block, converted with the same line ends, must give the very bytes that
        // were written, so a caller can print a signature instead of writing it and get the same
        // result.
        EXPECT_EQ(TargetFileBytes(outcome->block, settings.SignatureLineEnds), c.bytes);
    }
    // A header of no lines adds nothing.
    settings.UseHeaders = true;
    // The previous case left 36 bytes in the target and this one writes 8, so the exact comparison
    // also shows that nothing of the longer file remains. The text "[Empty]" is written like any
    // other.
    settings.UseFooters = false;
    blocks.HeaderLines.clear();
    switchTo(3);
    EXPECT_EQ(folder.readFile("sigfile.txt"), "[Empty]\n");
}

TEST(TargetFileBytes, EveryLineEndBecomesTheOneTheSettingsName) {
    const struct {
        const char* block;
        const char* lf;
        // The CR LF form gets one line end more whatever the block ends with: "no end" gets its
        // only one, "one\r\ntwo\r\n" ends with two, and an empty block becomes a single CR LF. The
        // LF form adds one only where the last line lacks it.
        const char* crlf;
    } cases[] = {
        {"", "", "\r\n"},
        {"one\r\ntwo\r\n", "one\ntwo\n", "one\r\ntwo\r\n\r\n"},
        {"lone\rcarriage\r", "lone\ncarriage\n", "lone\r\ncarriage\r\n\r\n"},
        {"lone\nfeed\n", "lone\nfeed\n", "lone\r\nfeed\r\n\r\n"},
        // CR CR LF is a lone CR and then a CR LF; LF CR is two line ends.
        {"a\r\r\nb\n\rc", "a\n\nb\n\nc\n", "a\r\n\r\nb\r\n\r\nc\r\n"},
        {"no end", "no end\n", "no end\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TargetFileBytes(c.block, LineEnds::LF), c.lf) << c.block;
        EXPECT_EQ(TargetFileBytes(c.block, LineEnds::CRLF), c.crlf) << c.block;
    }
}

// How the block ends: an LF target ends right after its last line that is not empty or
// blank, whatever the text and footer end with; a CR LF target keeps every line and one
// more line end.
TEST_F(SwitchSignatureTest, TheBlockEndsAfterItsLastLineThatHoldsSomething) {
    const struct {
        const char* situation;
        const char* text;
        std::vector<std::string> footer;  // none: footers off
        const char* lf;
        const char* crlf;
    } cases[] = {
        {"a text with its line end", "last\r\n", {}, "last\n", "last\r\n\r\n"},
        {"a text without one", "last", {}, "last\n", "last\r\n"},
        {"empty lines after the text", "last\r\n\r\n\r\n", {}, "last\n", "last\r\n\r\n\r\n\r\n"},
        {"blank lines after the text",
         "last\r\n \r\n\t\r\n",
         {},
         "last\n",
         "last\r\n \r\n\t\r\n\r\n"},
        {"trailing blanks of the last line stay", "last  \r\n", {}, "last  \n", "last  \r\n\r\n"},
        {"empty lines in the middle stay",
         "one\r\n\r\n \r\ntwo\r\n",
         {},
         "one\n\n \ntwo\n",
         "one\r\n\r\n \r\ntwo\r\n\r\n"},
        {"an empty text", "", {}, "", "\r\n"},
        {"an empty text under a footer", "", {"Foot"}, "Foot\n", "Foot\r\n\r\n"},
        {"a footer with empty lines after it",
         "text\r\n",
         {"Foot", "", "  "},
         "text\nFoot\n",
         "text\r\nFoot\r\n\r\n  \r\n\r\n"},
        {"empty lines after the text, then the footer",
         "text\r\n\r\n",
         {"Foot"},
         "text\n\nFoot\n",
         "text\r\n\r\nFoot\r\n\r\n"},
        {"a footer of one empty line", "text\r\n\r\n", {""}, "text\n", "text\r\n\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // An empty vector turns the footer off, while a vector holding one empty string leaves it
        // on with one empty line. That is why "text\r\n\r\n" with the footer {""} ends in four CR
        // LF: two from the text, one from the footer line and one added at the end.
        settings.UseFooters = !c.footer.empty();
        blocks.FooterLines = c.footer;
        // The database now holds a single record, which is why the switches below pass a count of
        // 1 and name record 1.
        folder.writeFile("qbx.dat", DatabaseBytes({Record("Only", c.text)}));
        for (const LineEnds lineEnds : {LineEnds::LF, LineEnds::CRLF}) {
            settings.SignatureLineEnds = lineEnds;
            const std::string expected = lineEnds == LineEnds::LF ? c.lf : c.crlf;
            ASSERT_TRUE(switchTo(1, 1));
            EXPECT_EQ(folder.readFile("sigfile.txt"), expected);
            // Composing without writing must lead to the same bytes as the switch that has just
            // written the file.
            const Expected<SwitchedSignature> printed = switchTo(1, 1, Target::Leave);
            EXPECT_EQ(TargetFileBytes(printed->block, lineEnds), expected);
            // The size counts the lines of the LF file, whatever the line ends.
            const std::string lf = c.lf;
            // Every line of the LF form ends in a line feed, so counting those gives the lines:
            // "one\n\n \ntwo\n" has 4, blank ones in the middle included. The two counts agree
            // only because no case starts with a "-- " line, which MeasureSignature leaves out.
            EXPECT_EQ(MeasureSignature(printed->block).lines,
                      static_cast<int>(std::count(lf.begin(), lf.end(), '\n')));
        }
    }
}

TEST_F(SwitchSignatureTest, CrLfLineEndsAreWrittenWhenTheSettingsAskForThem) {
    settings.UseHeaders = true;
    settings.UseFooters = true;
    settings.SignatureLineEnds = LineEnds::CRLF;
    // A lone CR inside a footer line is a line end as well, so this one entry becomes two lines in
    // the target.
    blocks.FooterLines = {"lone\rCR"};
    ASSERT_TRUE(switchTo(2));
    EXPECT_EQ(folder.readFile("sigfile.txt"),
              "Head\r\n\r\nsecond line\r\nand more\r\nlone\r\nCR\r\n\r\n");
    // The database is only read.
    EXPECT_EQ(
        folder.readFile("qbx.dat"),
        DatabaseBytes({Record("One", "first\r\n"), Record("Two", "second line\r\nand more\r\n"),
                       Record("Three", "[Empty]\r\n")}));
}

TEST_F(SwitchSignatureTest, TheDrawTakesEveryRecordAndDrawsAgainOnZero) {
    // The first switch uses up three of these values and leaves 0.99 for the second.
    random.values = {0.0, 0.1, 0.3, 0.99};
    // Three records: a draw u gives the whole part of 4u, and 0 is drawn again.
    EXPECT_EQ(switchTo(0)->record, 1);  // 0.0 and 0.1 give 0, 0.3 gives 1
    // 4 times 0.99 is 3.96, so the last record can be drawn, while a value below 1 can never reach
    // 4.
    EXPECT_EQ(switchTo(0)->record, 3);  // 0.99
    random.values = {0.5};
    // 4 times 0.5 is exactly 2, the lower edge of the range that gives record 2.
    EXPECT_EQ(switchTo(0)->record, 2);
    // A named record draws nothing.
    random.values = {0.99};
    EXPECT_EQ(switchTo(2)->record, 2);
    EXPECT_EQ(random.values.size(), 1u);
}

TEST_F(SwitchSignatureTest, EachFailureWritesNothingAndSaysWhy) {
    const std::string database = folder.path("qbx.dat");
    const struct {
        const char* name;
        // Each case carries its own call, run only in the loop below, so one table can hold
        // failures that need different settings.
        std::function<Expected<SwitchedSignature>()> run;
        std::string message;
    } cases[] = {
        {"an empty database", [&] { return switchTo(0, 0); },
         "There are no signatures in the database to switch to."},
        {"a record beyond the end", [&] { return switchTo(4); },
         "There is no signature # 4 in the database."},
        {"no target file",
         [&] {
             // The settings are copied so that the change stays within this case; the later ones
             // start from the working settings again.
             Settings none = settings;
             none.SigTargetFile.clear();
             return SwitchSignature(none, blocks, {}, 3, 1, random, Target::Write);
         },
         "No target signature file is chosen; the signature was not written."},
        {"a target folder that is missing",
         [&] {
             // The record itself can be read here, so the failure comes from the target. The
             // switch does not create a folder that is missing.
             Settings gone = settings;
             gone.SigTargetFilepath = folder.path("gone/");
             return SwitchSignature(gone, blocks, {}, 3, 1, random, Target::Write);
         },
         "The signature file " + folder.path("gone/sigfile.txt") +
             " could not be written: No such file or directory."},
        {"a database that is missing",
         [&] {
             // The count of 3 is still passed, so the missing file is noticed only when the record
             // is to be read.
             Settings gone = settings;
             gone.SigDBaseFile = folder.path("missing.dat");
             return SwitchSignature(gone, blocks, {}, 3, 1, random, Target::Write);
         },
         "The signature database " + folder.path("missing.dat") +
             " could not be read: No such file or directory."},
    };
    for (const auto& c : cases) {
        const Expected<SwitchedSignature> outcome = c.run();
        EXPECT_FALSE(outcome) << c.name;
        EXPECT_EQ(outcome.failure(), c.message) << c.name;
        // This matters most where the target itself is fine, as with the missing database: the old
        // signature must not be emptied before the new one is known.
        EXPECT_EQ(folder.readFile("sigfile.txt"), "old\r\n") << c.name;
    }
}

TEST_F(SwitchSignatureTest, LeavingTheTargetComposesWithoutWriting) {
    settings.UseFooters = true;
    const Expected<SwitchedSignature> outcome = switchTo(1, 3, Target::Leave);
    ASSERT_TRUE(outcome) << outcome.failure();
    EXPECT_FALSE(outcome->written);
    // The block keeps CR LF whatever the settings name, and the blank after "--" stays; line ends
    // are converted only for the target's bytes.
    EXPECT_EQ(outcome->block, "first\r\n-- \r\nFoot\r\n");
    EXPECT_EQ(folder.readFile("sigfile.txt"), "old\r\n");
}

TEST_F(SwitchSignatureTest, OpeningTheDatabaseGivesItsCountOrWhyNot) {
    std::string message;
    ReadOnlyFile database;
    // The count comes back as an optional, so a database that cannot be opened is told apart from
    // one with no records.
    EXPECT_EQ(OpenDatabaseToSwitch(folder.path("qbx.dat"), database, &message), 3);
    ReadOnlyFile missing;
    EXPECT_EQ(OpenDatabaseToSwitch(folder.path("missing.dat"), missing, &message), std::nullopt);
    EXPECT_EQ(message, "The signature database " + folder.path("missing.dat") +
                           " could not be read: No such file or directory.");
}

// The command line counts the records and reads the drawn one from one opening: the
// record comes from the file as it was opened, even once another file took its name.
TEST_F(SwitchSignatureTest, TheRecordComesFromTheDatabaseOpenedForTheCount) {
    std::string message;
    ReadOnlyFile database;
    ASSERT_EQ(OpenDatabaseToSwitch(settings.SigDBaseFile, database, &message), 3) << message;
    folder.writeFile("other.dat", DatabaseBytes({Record("Other", "other\r\n")}));
    // The rename gives the path to another file, while the opening made above still refers to the
    // first one.
    ASSERT_EQ(std::rename(folder.path("other.dat").c_str(), settings.SigDBaseFile.c_str()), 0);

    // Record 3 exists only in the file opened first, as the replacement holds a single record;
    // reading by path again could not give the title "Three".
    const Expected<SwitchedSignature> outcome = SwitchSignature(
        settings, blocks, {folder.folder(), {}, false}, 3, 3, random, Target::Write, &database);

    ASSERT_TRUE(outcome) << outcome.failure();
    EXPECT_TRUE(outcome->written);
    EXPECT_EQ(outcome->title, "Three");
    EXPECT_EQ(folder.readFile("sigfile.txt"), "[Empty]\n");
}

// The window keeps the database and the target's folder open from one switch to the
// next, yet each switch reads and writes the files the settings name at that moment, and
// a failing one says why as the switch that opens everything does.
TEST_F(SwitchSignatureTest, AKeptSwitchGoesToTheFilesThePathsNameAtEachSwitch) {
    // One object serves every switch below, so whatever it holds from an earlier switch is there
    // when the paths change.
    KeptSwitchFiles kept;
    const auto keptSwitch = [&](const Settings& with) {
        return SwitchSignature(with, blocks, {folder.folder(), {}, false}, 3, 1, random,
                               Target::Write, kept);
    };
    ASSERT_TRUE(keptSwitch(settings));
    EXPECT_EQ(folder.readFile("sigfile.txt"), "first\n");

    folder.writeFile("other.dat", DatabaseBytes({Record("Other", "other\r\n")}));
    // The path stays the same but now names a different file, so comparing paths alone would not
    // reveal the change.
    ASSERT_EQ(std::rename(folder.path("other.dat").c_str(), settings.SigDBaseFile.c_str()), 0);
    const Expected<SwitchedSignature> replaced = keptSwitch(settings);
    ASSERT_TRUE(replaced) << replaced.failure();
    EXPECT_EQ(replaced->title, "Other");
    EXPECT_EQ(folder.readFile("sigfile.txt"), "other\n");

    Settings elsewhere = settings;
    elsewhere.SigDBaseFile = folder.path("missing.dat");
    EXPECT_EQ(keptSwitch(elsewhere).failure(),
              "The signature database " + folder.path("missing.dat") +
                  " could not be read: No such file or directory.");
    // The working database is restored first, so that only the target folder can fail.
    elsewhere = settings;
    elsewhere.SigTargetFilepath = folder.path("gone/");
    EXPECT_EQ(keptSwitch(elsewhere).failure(),
              "The signature file " + folder.path("gone/sigfile.txt") +
                  " could not be written: No such file or directory.");
    // Even if the removed file is still held open, the switch must fail as its name is gone.
    ASSERT_EQ(std::remove(settings.SigDBaseFile.c_str()), 0);
    EXPECT_EQ(keptSwitch(settings).failure(), "The signature database " + settings.SigDBaseFile +
                                                  " could not be read: No such file or directory.");
    // The three failures leave the text of the last switch that succeeded.
    EXPECT_EQ(folder.readFile("sigfile.txt"), "other\n");
}

}  // namespace
}  // namespace qbx::signatures
