// quillbox's options, run as a separate process on a data folder of its own: what each
// one writes, and that a failure says why in one sentence and changes nothing.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "base/text.h"
#include "base/version.h"
#include "program_run.h"
#include "signatures/database_journal.h"
#include "signatures/title_cache.h"
#include "support/child_process.h"
#include "support/test_app.h"
#include "support/window_program.h"

namespace qbx {
namespace {

using testing::FolderContents;
using testing::ProgramRun;
using testing::Record;
using testing::RunQuillbox;
using testing::TestApp;

// What a run before the window ever ran on its folder adds to a missing database.
const std::string kFirstSteps =
    " Start Quillbox once without an option to create it, then write or import your signatures "
    "there.";

// The database of most tests here. The second record is the telling one: a title and a text beyond
// ASCII, a text longer than the others, and a second line that begins with blanks which must
// survive.
const std::vector<formats::SigRecord> kThreeRecords = {
    Record("First", "one\r\n"),
    Record("Caf\xC3\xA9", "two \xE2\x82\xAC\r\n  second line\r\n"),
    Record("Third", "three\r\n"),
};

// What a switch to record n of kThreeRecords writes, without header or footer: its
// lines end in LF, the last right after the text.
std::string plainTarget(int n) {
    const char* const targets[] = {"one\n", "two \xE2\x82\xAC\n  second line\n", "three\n"};
    // Signature numbers count from 1 and the array from 0, so n must be 1, 2 or 3; there is no
    // check, and another number reads outside the array.
    return targets[n - 1];
}

// What a run without a number may write. The draw cannot be scripted in a separate process, so
// such tests ask only whether the output is in this set.
std::set<std::string> everyPlainTarget() {
    return {plainTarget(1), plainTarget(2), plainTarget(3)};
}

// Paths in the expected messages name the data folder as "<folder>".
std::string inFolder(std::string text, const std::string& folder) {
    const std::string mark = "<folder>";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), folder);
        // Going on behind the inserted folder keeps the search from looking at its text again; a
        // folder whose own name held the mark would otherwise be replaced without end.
        at += folder.size();
    }
    return text;
}

// A file whose reading fails even for root: reading the start of a process's own memory
// gives an input/output error.
void makeUnreadable(TestApp& t, const std::string& fileName) {
    // The link is followed by the process that opens it, so quillbox meets its own memory and not
    // the test's. A file of that name must not exist yet, or symlink fails. The assertion leaves
    // only this function; the calling test goes on.
    ASSERT_EQ(::symlink("/proc/self/mem", t.path(fileName).c_str()), 0);
}

// kThreeRecords and two more that an import is appending: its journal is there. The
// database was last changed an hour ago, as one that a cache would describe.
void WriteImportUnderWay(TestApp& t) {
    t.writeConfig();
    t.writeDatabase(kThreeRecords);
    // The size with three records is where the import began. It has to be taken before the
    // database is written again with five, and it is what the journal is given as the old length.
    const long long before = static_cast<long long>(t.readFile("qbx.dat").size());
    t.writeDatabase({kThreeRecords[0], kThreeRecords[1], kThreeRecords[2],
                     Record("Imported", "four\r\n"), Record("Also imported", "five\r\n")});
    // Device and inode are read after the last write of the database, so that the journal names
    // the very file the run will find.
    struct stat info {};
    ASSERT_EQ(::stat(t.path("qbx.dat").c_str(), &info), 0);
    t.writeFile(".qbx.dat.quillbox-journal",
                signatures::JournalBytes({before, info.st_dev, info.st_ino, before, ""}));
    // A cache is not written for a database that has just changed. With a fresh time, the test
    // that no cache outlasts the import would pass without showing anything, so the age is part of
    // the set-up. It must be set last, as a later write would renew it.
    const timespec anHourAgo = {std::time(nullptr) - 60 * 60, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, t.path("qbx.dat").c_str(), times, 0), 0);
}

// Gives each test a data folder of its own, as googletest makes a new fixture object for every
// test. Runs within one test share that folder, which is how they see what an earlier run wrote.
class QuillboxOptions : public ::testing::Test {
protected:
    // Starts quillbox as a process of its own on the folder of t and returns its status and both
    // outputs. Nothing is kept in memory from one run to the next; what carries over lies in the
    // folder.
    ProgramRun run(const std::vector<std::string>& options) {
        return RunQuillbox(t.folder(), options);
    }
    TestApp t;
};

TEST_F(QuillboxOptions, VersionNamesThePackageAndProgramVersionsTheCopyrightAndTheLicence) {
    for (const char* option : {"--version", "-V"}) {
        const ProgramRun version = run({option});
        EXPECT_EQ(version.exitStatus, 0) << version;
        // The whole output is compared, not a part of it, so a changed or added line has to be
        // changed here too. The two version numbers come from the constants and need no care.
        EXPECT_EQ(version.out, "quillbox " + std::string(kPackageVersion) + " (" + kProgramVersion +
                                   ")\n"
                                   "Copyright (c) 2026 The Quillbox developers\n"
                                   "License: MIT <https://opensource.org/licenses/MIT>\n"
                                   "This is free software: you are free to change and "
                                   "redistribute it.\n"
                                   "There is NO WARRANTY, to the extent permitted by law.\n");
        EXPECT_EQ(version.err, "");
    }
}

TEST_F(QuillboxOptions, HelpListsEveryOptionTheDataFolderInUseAndTheFilesItWrites) {
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun help = run({option});
        EXPECT_EQ(help.exitStatus, 0) << help;
        EXPECT_EQ(help.err, "");
        // These are looked for anywhere in the help, in no order. The last one ends in a line end,
        // so the folder must close its line and a longer path that merely begins the same does not
        // pass.
        for (const std::string& word :
             {std::string("--next[=N]"), std::string("--print[=N]"), std::string("--list"),
              std::string("--match=PATTERN"), std::string("--fit"), std::string("--quiet"),
              std::string("--data-folder=DIR"), std::string("-h, --help"),
              std::string("-V, --version"), std::string("QUILLBOX_HOME"),
              std::string("XDG_DATA_HOME"), std::string("not named bin"), std::string("cycle.dat"),
              std::string("cache.dat"), "The data folder in use: " + t.folder() + "\n"}) {
            EXPECT_NE(help.out.find(word), std::string::npos) << word;
        }
    }
    // It fits a terminal of 80 columns, whatever the folder.
    const ProgramRun help = run({"--help", "--data-folder=/x"});
    // Walks from line end to line end and measures the bytes between them, which are columns as
    // long as the help is ASCII. Text after the last line end would not be measured. The short
    // folder /x keeps the length of the test's own temporary path out of the count.
    for (size_t at = 0, end = help.out.find('\n'); end != std::string::npos;
         at = end + 1, end = help.out.find('\n', at)) {
        EXPECT_LE(end - at, 80u) << help.out.substr(at, end - at);
    }
    // --data-folder changes the folder it names.
    const ProgramRun other = run({"--help", "--data-folder=/elsewhere"});
    // The folder need not exist, as the help only names it; the option also wins over the folder
    // the run was started on.
    EXPECT_NE(other.out.find("The data folder in use: /elsewhere\n"), std::string::npos) << other;
}

TEST_F(QuillboxOptions, NoOptionCreatesAMissingDataFolder) {
    // A name inside the test's folder that is never created, so the parent is there and a run
    // could well make it.
    const std::string notYet = t.path("not-yet");
    const std::string noDatabase = "The signature database " + notYet +
                                   "/qbx.dat could not be read: No such file or directory." +
                                   kFirstSteps + "\n";
    const struct {
        const char* option;
        int status;
        std::string err;
    } cases[] = {
        {"--help", 0, ""},         {"--version", 0, ""},         {"--list", 1, noDatabase},
        {"--next", 1, noDatabase}, {"--print=1", 1, noDatabase},
    };
    for (const auto& c : cases) {
        const ProgramRun answer = RunQuillbox(notYet, {c.option});
        EXPECT_EQ(answer.exitStatus, c.status) << c.option << "\n" << answer;
        EXPECT_EQ(answer.err, c.err) << c.option;
        // Asked after each run and not once at the end, so that a failure names the option that
        // created the folder.
        EXPECT_FALSE(testing::PathExists(notYet)) << c.option;
    }
}

// No shell expands a ~ after "--data-folder=" or in a quoted QUILLBOX_HOME: quillbox
// does, as the shell would have, and makes a relative folder absolute.
TEST(QuillboxDataFolder, ATildeOrARelativeFolderIsTheFolderAShellWouldHaveNamed) {
    // The ways to name one and the same folder, by option or by variable. Where both are given the
    // option must win, so the variable then names a wrong folder. Doubled slashes, a closing slash
    // and a closing dot must not matter either: ~//data/. is still data in the home folder.
    const struct {
        const char* option;  // "" for none
        const char* variable;
    } cases[] = {
        {"--data-folder=~/data", ""},         {"", "~/data"},
        {"--data-folder=data", "/not/this"},  {"", "./data/"},
        {"--data-folder=~//data/.", "~/not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " QUILLBOX_HOME=" + c.variable);
        // Because home folder and working folder are the same, ~/data and data lead to one place,
        // and a single check serves both kinds.
        testing::TemporaryFolder home;  // the home folder, and the one quillbox runs in
        const std::string data = home.path("data");
        ASSERT_TRUE(testing::MakeFolders(data));
        ASSERT_TRUE(testing::WriteDataFolder(data, {}));
        for (const char* action : {"--print=1", "--next=1"}) {
            std::vector<std::string> arguments = {"quillbox", action};
            // An empty option is left out altogether; passed on as an empty argument it would be
            // refused as an unknown option.
            if (*c.option) {
                arguments.push_back(c.option);
            }
            const ProgramRun run = testing::RunProgram(
                QUILLBOX_CLI, arguments,
                testing::EnvironmentWith({{"HOME", home.folder()}, {"QUILLBOX_HOME", c.variable}}),
                false, home.folder());
            EXPECT_EQ(run.exitStatus, 0) << run;
            EXPECT_EQ(run.err, "");
        }
        EXPECT_EQ(testing::ReadBytes(data + "/sigfile.txt"), "one\n");
        // Beside data nothing may have appeared: a ~ taken literally or a path resolved twice
        // would show here as another entry.
        EXPECT_EQ(FolderContents(home.folder()),
                  (std::map<std::string, std::string>{{"data", "<folder>"}}));
    }
}

TEST(QuillboxDataFolder, OneThatCannotBeMadeAbsoluteIsOneSentenceAndStatusOne) {
    testing::TemporaryFolder work;
    const std::string otherHome =
        "The folder ~other/data cannot be used: only a leading ~ or ~/ stands for a home "
        "folder, your own; write any other in full.";
    const std::string noHome =
        "The folder ~/data cannot be used: it begins with ~, and HOME names no home folder.";
    // One sentence serves for the option and for the variable, since both go through the same
    // rule. The row without an action would open the window, and must fail in the same way before
    // it gets there.
    const struct {
        std::vector<std::string> options;
        const char* home;
        const char* variable;
        std::string sentence;
    } cases[] = {
        {{"--data-folder=~other/data", "--list"}, "/home/jo", "", otherHome},
        {{"--next"}, "/home/jo", "~other/data", otherHome},
        {{"--data-folder=~/data", "--print"}, "", "", noHome},
        {{"--data-folder=~other/data"}, "/home/jo", "", otherHome},  // the window's
    };
    for (const auto& c : cases) {
        // The program's own name comes first, as RunProgram passes the whole argument list
        // including argument zero.
        std::vector<std::string> arguments = {"quillbox"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = testing::RunProgram(
            QUILLBOX_CLI, arguments,
            testing::EnvironmentWith({{"HOME", c.home}, {"QUILLBOX_HOME", c.variable}}), false,
            work.folder());
        SCOPED_TRACE(arguments.back());
        EXPECT_EQ(run.exitStatus, 1) << run;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.sentence + "\n");
    }
    // --help names the problem where it names the folder; --version needs no folder.
    const ProgramRun help =
        testing::RunProgram(QUILLBOX_CLI, {"quillbox", "--help", "--data-folder=~other/data"},
                            testing::EnvironmentWith({}), false, work.folder());
    // A folder that cannot be used fails the other runs here, but not the help, which a user in
    // that trouble may need: status 0, with the reason in place of the folder.
    EXPECT_EQ(help.exitStatus, 0) << help;
    EXPECT_NE(help.out.find("The data folder in use: none. " + otherHome + "\n"), std::string::npos)
        << help;
    // The runs had this as their working folder, so a ~other or ~ taken as an ordinary relative
    // name would have been left here.
    EXPECT_TRUE(FolderContents(work.folder()).empty());
}

TEST_F(QuillboxOptions, NextWithANumberWritesThatSignatureIntoTheTargetFile) {
    t.writeConfig();
    t.writeDatabase(kThreeRecords);
    // The long second text comes first and the short first one after it: were the file not cut to
    // its new length, the end of the second would still stand behind \"one\".
    for (const int n : {2, 1, 3}) {
        const ProgramRun next = run({"--next=" + std::to_string(n)});
        ASSERT_EQ(next.exitStatus, 0) << next;
        // NumberText puts a blank before a positive number, so the message reads \"signature # 2\"
        // and not \"#2\".
        EXPECT_EQ(next.out, "Wrote signature #" + NumberText(n) + " (" +
                                kThreeRecords[static_cast<size_t>(n - 1)].Title + ") to " +
                                t.path("sigfile.txt") + ".\n");
        EXPECT_EQ(next.err, "");
        EXPECT_EQ(t.readFile("sigfile.txt"), plainTarget(n)) << n;
    }
}

TEST_F(QuillboxOptions, NextWithoutANumberWritesOneOfTheSignatures) {
    t.writeConfig();
    t.writeDatabase(kThreeRecords);
    const ProgramRun next = run({"--next", "--quiet"});
    ASSERT_EQ(next.exitStatus, 0) << next;
    EXPECT_EQ(next.out, "");
    // With --quiet there is no message to tell which signature was drawn; the file itself must
    // hold one of the three in full.
    EXPECT_EQ(everyPlainTarget().count(t.readFile("sigfile.txt")), 1u);
}

TEST_F(QuillboxOptions, PrintWritesTheTargetFilesBytesToStandardOutputAndNoFile) {
    t.writeConfig();
    t.writeDatabase(kThreeRecords);
    const ProgramRun numbered = run({"--print=2"});
    ASSERT_EQ(numbered.exitStatus, 0) << numbered;
    EXPECT_EQ(numbered.out, plainTarget(2));
    EXPECT_EQ(numbered.err, "");

    const ProgramRun drawn = run({"--print"});
    ASSERT_EQ(drawn.exitStatus, 0) << drawn;
    EXPECT_EQ(everyPlainTarget().count(drawn.out), 1u) << drawn;
    // Asked after both runs, so it covers the numbered print as well as the drawn one.
    EXPECT_FALSE(t.exists("sigfile.txt"));
}

TEST_F(QuillboxOptions, PrintNeedsNoTargetFile) {
    // An empty value means that no target is chosen. The same setting makes --next fail, while
    // --print has no use for a target and must go on.
    t.writeConfig({"SigTargetFile="});
    t.writeDatabase(kThreeRecords);
    const ProgramRun print = run({"--print=3"});
    EXPECT_EQ(print.exitStatus, 0) << print;
    EXPECT_EQ(print.out, plainTarget(3));
}

TEST_F(QuillboxOptions, ListShowsEachNumberAndSizeRightAlignedAndItsTitleOnALine) {
    std::vector<formats::SigRecord> records;
    // Ten records are the fewest that make the number column two places wide, so that the numbers
    // 1 to 9 must be moved to the right.
    for (int n = 1; n <= 10; ++n) {
        records.push_back(Record("Title " + std::to_string(n), "text\r\n"));
    }
    records[1].Title = "Caf\xC3\xA9 au lait";
    // A line end in a title would break the rule of one line for each signature. CR and LF each
    // become a blank, hence the two blanks in \"Two  lines\".
    records[2].Title = "Two\r\nlines";
    // A record without a title keeps its line, which then ends in the two blanks that separate the
    // columns.
    records[3].Title = "";
    t.writeConfig();
    t.writeDatabase(records);
    const ProgramRun list = run({"--list"});
    ASSERT_EQ(list.exitStatus, 0) << list;
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(list.out,
              " 1  1x4  Title 1\n"
              " 2  1x4  Caf\xC3\xA9 au lait\n"
              " 3  1x4  Two  lines\n"
              " 4  1x4  \n"
              " 5  1x4  Title 5\n"
              " 6  1x4  Title 6\n"
              " 7  1x4  Title 7\n"
              " 8  1x4  Title 8\n"
              " 9  1x4  Title 9\n"
              "10  1x4  Title 10\n");
}

TEST_F(QuillboxOptions, ListCountsTheHeaderAndFooterAsASwitchWritesThem) {
    // The "-- " line and the footer's blank last line are not counted; the rest are.
    t.writeConfig({"Headers_Enabled=True", "Footers_Enabled=True"});
    t.writeFile("header.dat", "-- \r\nJane Doe\r\n");
    t.writeFile("footer.dat", "http://example.org/\r\n\r\n");
    t.writeDatabase(kThreeRecords);
    const ProgramRun list = run({"--list"});
    ASSERT_EQ(list.exitStatus, 0) << list;
    EXPECT_EQ(list.err, "");
    // The first signature has one header line, one text line and one footer line, so 3; the second
    // has two text lines, so 4. The width is that of the longest line, here the footer's 19
    // characters, which outdoes even the 13 of \"  second line\".
    EXPECT_EQ(list.out, "1  3x19  First\n2  4x19  Caf\xC3\xA9\n3  3x19  Third\n");
}

// While an import is being written, a run reads the database only as far as it went
// before the import, writes neither the database nor the journal, and keeps no cache that
// would outlast the import.
TEST_F(QuillboxOptions, WhileAnImportIsWrittenOnlyTheSignaturesBeforeItCount) {
    t.writeConfig();
    t.writeDatabase(kThreeRecords);
    // The list before the import is the yardstick: the list during it must be the same to the
    // byte.
    const ProgramRun three = run({"--list"});
    ASSERT_EQ(three.exitStatus, 0) << three;
    WriteImportUnderWay(t);
    // Database and journal are kept as bytes, to show after the runs that none of them finished,
    // undid or tidied up the import.
    const std::string database = t.readFile("qbx.dat");
    const std::string journal = t.readFile(".qbx.dat.quillbox-journal");

    const ProgramRun list = run({"--list"});
    EXPECT_EQ(list.exitStatus, 0) << list;
    EXPECT_EQ(list.out, three.out);
    EXPECT_EQ(list.err, "");
    // Two of the five records are the import's: ten draws would hardly miss them all.
    for (int draw = 0; draw < 10; ++draw) {
        // If the import's records counted, a draw would miss them three times in five, and ten
        // draws would miss them about six times in a thousand. A fault could thus slip through now
        // and then, but correct code never fails here.
        const ProgramRun print = run({"--print"});
        ASSERT_EQ(print.exitStatus, 0) << print;
        EXPECT_EQ(everyPlainTarget().count(print.out), 1u) << print;
    }
    // Signature 3 is the last one before the import, so it must still be reachable; number 4 is
    // refused, as the table of failures shows.
    const ProgramRun next = run({"--next=3", "--quiet"});
    EXPECT_EQ(next.exitStatus, 0) << next;
    EXPECT_EQ(t.readFile("sigfile.txt"), plainTarget(3));
    EXPECT_EQ(t.readFile("qbx.dat"), database);
    EXPECT_EQ(t.readFile(".qbx.dat.quillbox-journal"), journal);

    // The import is done: its records count, though the database did not change again.
    ASSERT_EQ(::unlink(t.path(".qbx.dat.quillbox-journal").c_str()), 0);
    const ProgramRun five = run({"--list"});
    EXPECT_EQ(five.exitStatus, 0) << five;
    // One line end for each signature: five, where a stale cache would give three.
    EXPECT_EQ(std::count(five.out.begin(), five.out.end(), '\n'), 5) << five;
}

TEST_F(QuillboxOptions, ListOfAnEmptyDatabaseIsEmpty) {
    t.writeConfig();
    t.writeDatabase({});
    const ProgramRun list = run({"--list"});
    EXPECT_EQ(list.exitStatus, 0) << list;
    // No signatures is a good answer for a list, with status 0, whereas --next and --print have
    // nothing to choose from and fail on the same database.
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, "");
}

TEST_F(QuillboxOptions, WithoutAConfigurationTheDefaultsServeAndNoOtherFileIsCreated) {
    t.writeDatabase(kThreeRecords);
    const ProgramRun list = run({"--list"});
    EXPECT_EQ(list.exitStatus, 0) << list;
    // The size column is right-aligned as a whole: \"2x13\" takes four places, so \"1x3\" gets one
    // more blank before it.
    EXPECT_EQ(list.out, "1   1x3  First\n2  2x13  Caf\xC3\xA9\n3   1x5  Third\n");
    const ProgramRun next = run({"--next=3"});
    EXPECT_EQ(next.exitStatus, 0) << next;

    // The default target file lies in the data folder; headers and footers are off. The
    // list keeps its title cache there too.
    const std::map<std::string, std::string> expected = {
        {"qbx.dat", testing::DatabaseBytes(kThreeRecords)},
        {"sigfile.txt", plainTarget(3)},
    };
    // Whether the cache exists depends on how old the database was when the list ran, so it is
    // taken out of the comparison; erasing a name that is not there does nothing.
    std::map<std::string, std::string> contents = FolderContents(t.folder());
    // The cache is left unwritten while the database is only milliseconds old.
    contents.erase(signatures::TitleCacheFileName);
    // Comparing the whole folder also shows that no configuration file was written and that the
    // database kept its bytes.
    EXPECT_EQ(contents, expected);
}

TEST_F(QuillboxOptions, AnOldFormatConfigurationIsReadAsTheWindowReadsItAndKept) {
    // Such a configuration names no database; the window then uses sig.dat and
    // default.txt in the data folder.
    t.writeFile("quillbox.INI", "TargetSignature=C:\\AGENT\\SIG.TXT\r\n");
    // The database has to lie under the old name, as qbx.dat is not looked for with such a
    // configuration.
    t.writeFile("sig.dat", testing::DatabaseBytes(kThreeRecords));
    const ProgramRun next = run({"--next=2"});
    ASSERT_EQ(next.exitStatus, 0) << next;
    // The signature goes to default.txt, not to the path that the old configuration names.
    EXPECT_EQ(t.readFile("default.txt"), plainTarget(2));
    // The file must keep its bytes: a run from the command line reads the old format but does not
    // convert it.
    EXPECT_EQ(t.readFile("quillbox.INI"), "TargetSignature=C:\\AGENT\\SIG.TXT\r\n");
}

TEST_F(QuillboxOptions, WrongUsageIsRefusedWithAHintAndChangesNothing) {
    t.writeConfig();
    t.writeDatabase(kThreeRecords);
    // One picture of the folder serves for the whole table, since no refused run may change
    // anything; a row that did would make the later ones fail too.
    const std::map<std::string, std::string> before = FolderContents(t.folder());
    // Each row is one complete argument list. A number or a pattern after a blank is taken for a
    // forgotten equals sign and gets its own hint, with the text as typed (007 stays 007), but
    // \"two\" after --next is no number and counts as an unknown option.
    const struct {
        std::vector<std::string> arguments;
        std::string sentence;
    } cases[] = {
        {{"--bogus"}, "Unknown option '--bogus'."},
        {{"--Next"}, "Unknown option '--Next'."},
        {{"-n"}, "Unknown option '-n'."},
        {{"next"}, "Unknown option 'next'."},
        {{""}, "Unknown option ''."},
        {{"--list=1"}, "The option '--list' takes no value."},
        {{"--help=yes"}, "The option '--help' takes no value."},
        {{"--version="}, "The option '--version' takes no value."},
        {{"--next="}, "'' is not a signature number; give a whole number from 1 up."},
        {{"--next=0"}, "'0' is not a signature number; give a whole number from 1 up."},
        {{"--next=000"}, "'000' is not a signature number; give a whole number from 1 up."},
        {{"--next=-1"}, "'-1' is not a signature number; give a whole number from 1 up."},
        {{"--next=+1"}, "'+1' is not a signature number; give a whole number from 1 up."},
        {{"--next= 1"}, "' 1' is not a signature number; give a whole number from 1 up."},
        {{"--next=1x"}, "'1x' is not a signature number; give a whole number from 1 up."},
        {{"--print=1.0"}, "'1.0' is not a signature number; give a whole number from 1 up."},
        {{"--print=two"}, "'two' is not a signature number; give a whole number from 1 up."},
        {{"--list", "--next"}, "Give only one of --next, --print and --list."},
        {{"--print=1", "--next"}, "Give only one of --next, --print and --list."},
        {{"--next", "--next=2"}, "The option '--next' is given twice."},
        {{"--next", "2"}, "Give the value after an equals sign, with no blank: '--next=2'."},
        {{"--print", "007"}, "Give the value after an equals sign, with no blank: '--print=007'."},
        {{"--next", "two"}, "Unknown option 'two'."},
        {{"--list", "--match", "work*"},
         "Give the value after an equals sign, with no blank: '--match=work*'."},
        {{"--list", "--match"}, "The option '--match' needs a value, as in --match=PATTERN."},
        {{"--data-folder="}, "The option '--data-folder' needs a folder, as in --data-folder=DIR."},
        {{"--fit=yes", "--list"}, "The option '--fit' takes no value."},
        {{"-h=1"}, "Unknown option '-h=1'."},
        {{"-x"}, "Unknown option '-x'."},
        {{"--match=a*"},
         "The options --match, --fit and --quiet go with --next, --print or --list."},
        {{"--quiet"}, "The options --match, --fit and --quiet go with --next, --print or --list."},
        {{"--next=2", "--fit"},
         "A signature given by its number is not drawn; it takes no --match or --fit."},
        {{"--print=1", "--match=x"},
         "A signature given by its number is not drawn; it takes no --match or --fit."},
    };
    for (const auto& c : cases) {
        const ProgramRun refused = run(c.arguments);
        // Status 2 is kept for wrong usage; a run that was asked for properly and failed gives 1.
        // Scripts can tell the two apart by it.
        EXPECT_EQ(refused.exitStatus, 2) << c.arguments.front() << "\n" << refused;
        EXPECT_EQ(refused.out, "") << c.arguments.front();
        EXPECT_EQ(refused.err, c.sentence + "\nTry 'quillbox --help'.\n");
        EXPECT_EQ(FolderContents(t.folder()), before) << c.arguments.front();
    }
}

TEST(QuillboxFailures, EachIsOneSentenceWithStatusOneAndChangesNothing) {
    // Makes a set-up step to be run later, when the folder exists. The inner function holds copies
    // of the records and lines, because the parameters are gone by the time it is called.
    const auto configAndRecords = [](std::vector<formats::SigRecord> records,
                                     std::vector<std::string> config = {}) {
        return [records, config](TestApp& t) {
            std::vector<std::string> lines;
            for (const std::string& line : config) {
                // The folder's path is put in at each call and not once, as every run of the table
                // has a new folder.
                lines.push_back(inFolder(line, t.folder()));
            }
            t.writeConfig(lines);
            t.writeDatabase(records);
        };
    };
    const std::vector<formats::SigRecord> none;
    const std::string noDatabase =
        "The signature database <folder>/qbx.dat could not be read: No such file or directory.";
    const std::string emptyDatabase = "There are no signatures in the database to switch to.";
    const std::string unreadableConfig =
        "The configuration file <folder>/quillbox.INI could not be read: Input/output error.";
    const std::string noDatabaseGiven =
        "The configuration file <folder>/quillbox.INI gives no signature database file.";
    // Writes a sound database beside the given configuration bytes, so that a failure can come
    // only from the configuration.
    const auto configBytes = [](std::string bytes) {
        return [bytes](TestApp& t) {
            t.writeDatabase(kThreeRecords);
            t.writeFile("quillbox.INI", bytes);
        };
    };
    // The options of a row are tried one at a time, not together, and must give the same sentence.
    // The hint on first steps is expected only where there is no file at all; with a configuration
    // present the missing database is reported without it.
    const struct {
        const char* situation;
        std::function<void(TestApp&)> setUp;
        std::vector<std::string> options;
        std::string sentence;
    } cases[] = {
        {"no file at all",
         [](TestApp&) {},
         {"--next", "--print", "--list"},
         noDatabase + kFirstSteps},
        {"no database", [](TestApp& t) { t.writeConfig(); }, {"--next=1", "--list"}, noDatabase},
        {"an empty database", configAndRecords(none), {"--next", "--print"}, emptyDatabase},
        {"an empty database, a number",
         configAndRecords(none),
         {"--next=1", "--print=1"},
         "There is no signature # 1 in the database."},
        {"a number beyond the last record",
         configAndRecords(kThreeRecords),
         {"--next=4", "--print=0004"},
         "There is no signature # 4 in the database."},
        {"a number among the records of an import not yet done",
         WriteImportUnderWay,
         {"--next=4", "--print=0004"},
         "There is no signature # 4 in the database."},
        {"a number beyond any table",
         configAndRecords(kThreeRecords),
         {"--next=123456789012345678901234567890"},
         "There is no signature # 123456789012345678901234567890 in the database."},
        {"a target in a folder that is not there",
         configAndRecords(kThreeRecords, {"SigTargetFilePath=<folder>/gone/"}),
         {"--next", "--next=1"},
         "The signature file <folder>/gone/sigfile.txt could not be written: No such file or "
         "directory."},
        {"no target file chosen",
         configAndRecords(kThreeRecords, {"SigTargetFile="}),
         {"--next"},
         "No target signature file is chosen; the signature was not written."},
        {"a configuration that cannot be read",
         [](TestApp& t) {
             // No configuration is written first, since the link is to take its name.
             t.writeDatabase(kThreeRecords);
             makeUnreadable(t, "quillbox.INI");
         },
         {"--next", "--print=1", "--list"},
         unreadableConfig},
        {"an empty configuration", configBytes(""), {"--next", "--list"}, noDatabaseGiven},
        {"a configuration of NULs",
         configBytes(std::string(300, '\0')),
         {"--next=1"},
         noDatabaseGiven},
        {"a damaged configuration",
         configBytes("\xFF\xFE[Settings\r\nSigDBase\x01File\r\nSigDBaseFile=\r\n"),
         {"--print", "--list"},
         noDatabaseGiven},
        {"a target that is a loop of links",
         [](TestApp& t) {
             t.writeConfig();
             t.writeDatabase(kThreeRecords);
             // A link that points to itself can never be resolved, so opening it fails for root as
             // well, where taking away permissions would not.
             ASSERT_EQ(::symlink("sigfile.txt", t.path("sigfile.txt").c_str()), 0);
         },
         {"--next", "--next=3"},
         "The signature file <folder>/sigfile.txt could not be written: Too many levels of "
         "symbolic links."},
        {"a header that cannot be read",
         [](TestApp& t) {
             t.writeConfig({"Headers_Enabled=True"});
             t.writeDatabase(kThreeRecords);
             // The block files are read when the signature's text is put together, which is why
             // even --list fails: its sizes count the header.
             makeUnreadable(t, "header.dat");
         },
         {"--next", "--print=1", "--list"},
         "The block file <folder>/header.dat could not be read: Input/output error."},
        {"a footer that cannot be read",
         [](TestApp& t) {
             t.writeConfig({"Footers_Enabled=True"});
             t.writeDatabase(kThreeRecords);
             // An earlier signature is in place, and the comparison of the folder shows it
             // untouched. The footer must therefore be read before the target is opened for
             // writing.
             t.writeFile("sigfile.txt", "the signature before\r\n\r\n");
             makeUnreadable(t, "footer.dat");
         },
         {"--next=2"},
         "The block file <folder>/footer.dat could not be read: Input/output error."},
    };
    for (const auto& c : cases) {
        for (const std::string& option : c.options) {
            // A new folder for each option, so that what one run might leave behind cannot help or
            // hinder the next.
            TestApp t;
            c.setUp(t);
            // Taken after the set-up, as it is the run alone that must change nothing.
            const std::map<std::string, std::string> before = FolderContents(t.folder());
            const ProgramRun failed = RunQuillbox(t.folder(), {option});
            SCOPED_TRACE(std::string(c.situation) + ", " + option);
            EXPECT_EQ(failed.exitStatus, 1) << failed;
            EXPECT_EQ(failed.out, "");
            EXPECT_EQ(failed.err, inFolder(c.sentence, t.folder()) + "\n");
            EXPECT_EQ(FolderContents(t.folder()), before);
        }
    }
}

TEST_F(QuillboxOptions, AFileSizeLimitIsAFailureOfOneSentenceThatChangesNothing) {
    t.writeConfig();
    t.writeDatabase(kThreeRecords);
    t.writeFile("sigfile.txt", "old\n");
    const std::map<std::string, std::string> before = FolderContents(t.folder());
    // The limit is set as a user's shell sets it: the signal it raises is not ignored
    // for the program, which must see to that itself.
    const auto limited = [] {
        // Four bytes are enough for the old file, \"old\" and its line end, but not for signature
        // 2. The old file is thus within the limit, and the new text cannot be written in full.
        const rlimit limit{4, 4};
        // A process started from this one inherits both the limit and the default action of
        // SIGXFSZ, which is to end the process. Only a program that deals with the signal gets the
        // error \"File too large\" and can report it with status 1.
        return std::signal(SIGXFSZ, SIG_DFL) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    // The limit would hold for the test program too, and a lowered hard limit cannot be raised
    // again without privilege; in a child process it ends with the child.
    const testing::ChildOutcome outcome = testing::RunInChild(limited, [&] {
        const ProgramRun next = run({"--next=2"});
        EXPECT_EQ(next.exitStatus, 1) << next;
        EXPECT_EQ(next.out, "");
        EXPECT_EQ(next.err, "The signature file " + t.path("sigfile.txt") +
                                " could not be written: File too large.\n");
        EXPECT_EQ(FolderContents(t.folder()), before);
    });
    // A system that refuses the limit says nothing about quillbox, so the test is skipped there
    // and not failed.
    if (outcome == testing::ChildOutcome::NotSetUp) {
        GTEST_SKIP() << "no file size limit can be set here";
    }
    EXPECT_EQ(outcome, testing::ChildOutcome::Passed);
}

TEST_F(QuillboxOptions, MatchAndFitChooseWhatIsDrawnAndListed) {
    t.writeConfig();
    t.writeDatabase({Record("work: short", "w1\r\n"),
                     Record("news: long", "1\r\n2\r\n3\r\n4\r\n5\r\n"),
                     Record("Work: other", "w2\r\n"), Record("news: short", "n1\r\n")});
    // Two titles match, as letter case does not count, and the draw may give either; several runs
    // make it likelier that a record outside the pattern would be noticed.
    for (int i = 0; i < 6; ++i) {
        const ProgramRun work = run({"--print", "--match=work:*"});
        ASSERT_EQ(work.exitStatus, 0) << work;
        EXPECT_TRUE(work.out == "w1\n" || work.out == "w2\n") << work.out;
    }
    // The pattern leaves records 2 and 4, and --fit drops record 2 with its five lines. One record
    // is left, so the result of the draw is certain.
    const ProgramRun fitting = run({"--next", "--quiet", "--fit", "--match=news*"});
    ASSERT_EQ(fitting.exitStatus, 0) << fitting;
    EXPECT_EQ(fitting.out, "");
    EXPECT_EQ(t.readFile("sigfile.txt"), "n1\n");
    const ProgramRun list = run({"--list", "--match=*SHORT"});
    ASSERT_EQ(list.exitStatus, 0) << list;
    EXPECT_EQ(list.out, "1  1x2  work: short\n4  1x2  news: short\n");
    // Signatures keep their numbers from the database: record 2 is left out and the list goes 1,
    // 3, 4. A number read here can therefore be given to --next or --print.
    EXPECT_EQ(run({"--list", "--fit"}).out,
              "1  1x2  work: short\n3  1x2  Work: other\n4  1x2  news: short\n");

    // Nothing selected: one sentence, status 1, nothing written.
    const struct {
        // The rows tell an unmatched pattern from a matched title that is too long, which has its
        // own sentence. A ? stands for exactly one character and the pattern must cover the whole
        // title, so \"?\" matches none of these.
        std::vector<std::string> options;
        std::string sentence;
    } cases[] = {
        {{"--next", "--match=mail*"}, "No signature title matches \"mail*\"."},
        {{"--print", "--match=news: long", "--fit"},
         "No signature whose title matches \"news: long\" fits in 4 lines of 80 columns."},
        {{"--list", "--match=?"}, "No signature title matches \"?\"."},
    };
    const std::string before = t.readFile("sigfile.txt");
    for (const auto& c : cases) {
        const ProgramRun none = run(c.options);
        EXPECT_EQ(none.exitStatus, 1) << none;
        EXPECT_EQ(none.out, "");
        EXPECT_EQ(none.err, c.sentence + "\n");
        EXPECT_EQ(t.readFile("sigfile.txt"), before);
    }
}

TEST_F(QuillboxOptions, WithoutRepeatsSuccessiveRunsGoThroughEverySignatureOnce) {
    t.writeConfig({"DrawWithoutRepeats=True"});
    t.writeDatabase(kThreeRecords);
    // The runs share no memory, so the signatures already drawn must be remembered in the folder.
    // Going round three times also shows that a new cycle begins once the old one is used up.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<std::string> printed;
        for (int i = 0; i < 3; ++i) {
            const ProgramRun print = run({"--print"});
            ASSERT_EQ(print.exitStatus, 0) << print;
            EXPECT_EQ(print.err, "");
            printed.insert(print.out);
        }
        // A set drops duplicates, so three prints equal the three targets only if none came twice.
        // The order within a cycle is left open.
        EXPECT_EQ(printed, everyPlainTarget()) << "cycle " << cycle;
    }
    EXPECT_TRUE(t.exists("cycle.dat"));
}

TEST_F(QuillboxOptions, RunsInQuickSuccessionDrawIndependently) {
    std::vector<formats::SigRecord> records;
    // So many records make a chance repeat rare: two independent draws agree once in a thousand
    // times.
    for (int n = 1; n <= 1000; ++n) {
        records.push_back(Record("Title " + std::to_string(n), "Signature " + std::to_string(n)));
    }
    t.writeConfig();
    t.writeDatabase(records);
    std::set<std::string> written;
    for (int runs = 0; runs < 20; ++runs) {
        const ProgramRun next = run({"--next"});
        ASSERT_EQ(next.exitStatus, 0) << next;
        written.insert(t.readFile("sigfile.txt"));
    }
    // More than one result is all that is asked, since a few repeats are possible by chance. Runs
    // that took their start value from a clock of whole seconds would tend to write the same
    // signature again and again.
    EXPECT_GT(written.size(), 1u);
}

}  // namespace
}  // namespace qbx
