// A switch from the command line writes the very bytes that the window's "Update Now"
// writes for the same record, settings, header and footer.

#include <optional>

#include <gtest/gtest.h>

#include "app/switching.h"
#include "program_run.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::FolderContents;
using testing::ProgramRun;
using testing::Record;
using testing::RunQuillbox;
using testing::TestApp;

// The command line and SwitchSignatureNow count these from 1. The second text is split before its
// "e" because a hex escape takes every hex digit that follows, and "\x9Fe" would be read as one
// number.
const std::vector<formats::SigRecord> kRecords = {
    Record("Plain", "first\r\n"),
    Record("Caf\xC3\xA9",
           "Gr\xC3\xBC\xC3\x9F"
           "e \xE2\x82\xAC\r\n   indented\r\n\r\nafter a gap\r\n"),
    Record("Blank", "[Empty]\r\n"),
    Record("No line end", "no line end"),
};

// One row of the table below. An absent optional leaves the file unwritten, while an empty string
// writes a file of no bytes; the two are separate cases.
struct Situation {
    const char* name;
    bool headers;
    bool footers;
    std::optional<std::string> header;  // the bytes of header.dat; none: no such file
    std::optional<std::string> footer;
    bool crlf = false;  // the configuration asks for CR LF line ends
};

// The same files in a folder of their own: the configuration names files in that folder.
void writeFiles(TestApp& t, const Situation& s) {
    std::vector<std::string> lines = {
        std::string("Headers_Enabled=") + (s.headers ? "True" : "False"),
        std::string("Footers_Enabled=") + (s.footers ? "True" : "False")};
    // The setting is written only when asked for, so the other rows also cover a configuration
    // that does not mention line ends.
    if (s.crlf) {
        lines.push_back("SignatureLineEnds=CRLF");
    }
    t.writeConfig(lines);
    t.writeDatabase(kRecords);
    if (s.header) {
        t.writeFile("header.dat", *s.header);
    }
    if (s.footer) {
        t.writeFile("footer.dat", *s.footer);
    }
}

TEST(SameAsTheWindow, TheTargetFileAndThePrintedBlockMatchTheWindowsSwitch) {
    const std::string header = "-- \r\nJane Doe <jane@example.org>\r\n";
    const std::string footer = "http://example.org/\r\n";
    // The first three rows write both files even where a setting is off, so a header or footer
    // used in spite of its setting would show as a difference.
    const Situation situations[] = {
        {"neither", false, false, header, footer},
        {"header only", true, false, header, footer},
        {"footer only", false, true, header, footer},
        {"both", true, true, header, footer},
        {"both files missing", true, true, std::nullopt, std::nullopt},
        {"empty files", true, true, std::string(), std::string()},
        {"blank lines and a last line without its end", true, true, "\r\n\r\nTop\r\n",
         "\r\nBottom"},
        {"lone line feeds and carriage returns", true, true, "a\nb\r\n", "c\rd\r\n"},
        {"CR LF line ends", true, true, "a\nb\r\n", "c\rd\r\n", true},
        {"Windows-1252 bytes", true, true, "Ren\xE9 \x80\r\n", "\x93quoted\x94\r\n"},
        {"UTF-8", true, true, "Ren\xC3\xA9\r\n", "\xE2\x80\x9Cquoted\xE2\x80\x9D\r\n"},
    };
    for (const Situation& s : situations) {
        // Eleven situations with four records make 44 rounds, each with two runs of the program.
        for (int n = 1; n <= static_cast<int>(kRecords.size()); ++n) {
            SCOPED_TRACE(std::string(s.name) + ", record " + std::to_string(n));
            // A new folder every round, so that no sigfile.txt from an earlier record can pass for
            // this one's.
            TestApp window;
            writeFiles(window, s);
            App& app = window.start();
            // What the window writes is the expected value for both runs below; no bytes are
            // spelled out here, so the test shows agreement and not what the right output is.
            ASSERT_TRUE(SwitchSignatureNow(app, n));
            const std::string windowWrote = window.readFile("sigfile.txt");

            // This one is never started: it only supplies a folder with the same files for the
            // separate process to work on.
            TestApp commandLine;
            writeFiles(commandLine, s);
            const std::map<std::string, std::string> before = FolderContents(commandLine.folder());
            // Printing has to come before --next: it is checked to leave the folder exactly as it
            // was, and --next adds the target file.
            const ProgramRun print =
                RunQuillbox(commandLine.folder(), {"--print=" + std::to_string(n)});
            ASSERT_EQ(print.exitStatus, 0) << print;
            EXPECT_EQ(print.out, windowWrote);
            EXPECT_EQ(FolderContents(commandLine.folder()), before);

            const ProgramRun next =
                RunQuillbox(commandLine.folder(), {"--next=" + std::to_string(n)});
            ASSERT_EQ(next.exitStatus, 0) << next;
            EXPECT_EQ(commandLine.readFile("sigfile.txt"), windowWrote);
            // Only the target file is new: a missing header or footer stays missing.
            std::map<std::string, std::string> after = FolderContents(commandLine.folder());
            // With the target file taken out, the rest must equal the earlier snapshot, so a
            // changed configuration or database, or any extra file, fails here.
            after.erase("sigfile.txt");
            EXPECT_EQ(after, before);
        }
    }
}

}  // namespace
}  // namespace qbx
