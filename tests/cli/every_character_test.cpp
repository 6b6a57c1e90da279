// Every character a user types keeps its bytes from the editor's save to the record, back
// into the window, into the target file and out of `quillbox --print` and `--list`.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/editor_view.h"
#include "app/signatures.h"
#include "app/switching.h"
#include "cli/command_line.h"
#include "formats/sig_record.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::TestApp;
using ui::MainWindow;

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The target and --print end their block with line ends of their own; the text comes
// first, in UTF-8, its CR LF as LF.
std::string withLf(std::string text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') {
            out += c;
        }
    }
    return out;
}

TEST(EveryCharacter, KeepsItsBytesFromTheSaveToTheRecordTheTargetAndPrint) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const struct {
        const char* name;
        std::string title;  // given when the record was added
        std::string typed;  // typed into the editor, saved with its line end
        bool utf8;          // the record is UTF-8, with its mark
        std::string field;  // the record's text field without padding
        std::string kept;   // what the record gives back
    } cases[] = {
        {"ASCII", "Plain", "Hello\r\n", false, "Hello\r\n", "Hello\r\n"},
        {"Latin accents", "Caf\xC3\xA9", "\xC3\xA0 bient\xC3\xB4t\r\n", false,
         "\xE0 bient\xF4t\r\n", "\xC3\xA0 bient\xC3\xB4t\r\n"},
        {"euro", "Price", "5 \xE2\x82\xAC\r\n", false, "5 \x80\r\n", "5 \xE2\x82\xAC\r\n"},
        {"Cyrillic", "Hi",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x80\x94 \xE2\x98\xBA\r\n", true,
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x80\x94 \xE2\x98\xBA\r\n",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x80\x94 \xE2\x98\xBA\r\n"},
        {"CJK", "\xE6\xBC\xA2\xE5\xAD\x97", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n", true,
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n"},
        {"emoji", "Smile", emoji + "\r\n", true, emoji + "\r\n", emoji + "\r\n"},
        {"combining marks", "Marks", "e\xCC\x81 a\xCC\x8A\r\n", true, "e\xCC\x81 a\xCC\x8A\r\n",
         "e\xCC\x81 a\xCC\x8A\r\n"},
        // The save adds CR LF: 4996 + 4 + 2 bytes, cut before the emoji at 5000.
        {"the text's 5000 bytes end inside a 4-byte character", "Long",
         repeated("a", 4996) + emoji + "\r\n", true, repeated("a", 4996) + emoji,
         repeated("a", 4996) + emoji},
        {"5000 bytes end inside a 4-byte character", "Long", repeated("a", 4998) + emoji, true,
         repeated("a", 4998), repeated("a", 4998)},
        // The title keeps 99 bytes of ASCII: the record is Windows-1252 again, unmarked.
        {"the title's 100 bytes end inside a 2-byte character", repeated("a", 99) + "\xD0\x96",
         "t\r\n", false, "t\r\n", "t\r\n"},
    };
    for (const auto& c : cases) {
        TestApp t;
        App& app = t.start({testing::Record("Old", "old\r\n"), testing::Record(c.title, "")});
        app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
        app.mainWindow.userSelectItem(app.mainWindow.lstCurrentSig, 1);
        app.mainWindow.userSetText(app.mainWindow.txtSignature, c.typed);
        ASSERT_TRUE(SaveSignature(app)) << c.name;

        const std::string record = t.readFile("qbx.dat").substr(formats::kRecordSize);
        EXPECT_EQ(record.substr(0, 2), c.utf8 ? std::string("U8") : std::string(2, '\0')) << c.name;
        EXPECT_EQ(formats::withoutTrailingSpaces(record.substr(104)), c.field) << c.name;
        const std::string title = formats::decodeRecord(record).Title;
        EXPECT_EQ(title.substr(0, 99), c.title.substr(0, 99)) << c.name;
        EXPECT_LE(title.size(), 100u) << c.name;

        ASSERT_TRUE(SwitchSignatureNow(app, 2)) << c.name;
        EXPECT_EQ(app.mainWindow.txtCurrentSignature.text(), c.kept) << c.name;
        ASSERT_TRUE(SwitchSignatureNow(app, 2)) << c.name;
        const std::string target = t.readFile("sigfile.txt");
        EXPECT_EQ(target.substr(0, withLf(c.kept).size()), withLf(c.kept)) << c.name;

        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(cli::RunCommandLine({"--print=2"}, t.fakes.environment, t.fakes.random, out, err),
                  0)
            << err.str();
        EXPECT_EQ(out.str(), target) << c.name;
        std::ostringstream listed;
        ASSERT_EQ(cli::RunCommandLine({"--list"}, t.fakes.environment, t.fakes.random, listed, err),
                  0)
            << err.str();
        EXPECT_NE(listed.str().find(title), std::string::npos) << c.name << listed.str();
    }
}

}  // namespace
}  // namespace qbx
