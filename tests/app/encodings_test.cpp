// Characters beyond ASCII survive reading, editing, saving and switching: text files are
// read as UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise, and written as
// UTF-8; a record keeps Windows-1252 where it can hold the record, else UTF-8.

#include <gtest/gtest.h>

#include <string>

#include "app/editor_view.h"
#include "app/header_footer_editing.h"
#include "app/signatures.h"
#include "app/switching.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::TestApp;
using ui::MainWindow;

TEST(Encodings, EveryFileKeepsItsCharactersThroughReadEditSaveAndSwitch) {
    const struct {
        const char* name;
        std::string header;       // header.dat as found
        std::string footer;       // footer.dat as found
        std::string recordBytes;  // the record's text as the database holds it
        std::string headerSaved;  // header.dat after typing "x" on a line of its own
        std::string footerSaved;  // footer.dat after that
        std::string target;       // the target file after a switch to the record, LF
    } cases[] = {
        {"ASCII", "Hi\r\n", "--\r\n", "plain\r\n", "Hi\r\nx\r\n", "--\r\n", "Hi\nplain\n--\n"},
        {"carried over in Windows-1252", "H\xE9\r\n", "\x80 5\r\n", "caf\xE9\r\n",
         "H\xC3\xA9\r\nx\r\n", "\xE2\x82\xAC 5\r\n", "H\xC3\xA9\ncaf\xC3\xA9\n\xE2\x82\xAC 5\n"},
        {"UTF-8", "H\xC3\xA9\r\n", "\xE2\x82\xAC 5\r\n", "\x80\xA9\r\n", "H\xC3\xA9\r\nx\r\n",
         "\xE2\x82\xAC 5\r\n", "H\xC3\xA9\n\xE2\x82\xAC\xC2\xA9\n\xE2\x82\xAC 5\n"},
        // Not valid UTF-8 as a whole: every byte is read as Windows-1252.
        {"mixed", "\xC3\xA9 \xE9\r\n", "ok\r\n", "ok\r\n", "\xC3\x83\xC2\xA9 \xC3\xA9\r\nx\r\n",
         "ok\r\n", "\xC3\x83\xC2\xA9 \xC3\xA9\nok\nok\n"},
    };
    for (const auto& c : cases) {
        TestApp t;
        t.writeFile("header.dat", c.header);
        t.writeFile("footer.dat", c.footer);
        std::string record = formats::encodeRecord(testing::Record("One", ""));
        record.replace(104, c.recordBytes.size(), c.recordBytes);
        t.writeConfig({"Headers_Enabled=True", "Footers_Enabled=True"});
        t.writeFile("qbx.dat", record);
        App& app = t.start();

        ASSERT_TRUE(SwitchSignatureNow(app, 1)) << c.name;
        EXPECT_EQ(t.readFile("sigfile.txt"), c.target) << c.name;

        app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
        EditBlock(app, signatures::EditedBlock::Header);
        app.mainWindow.txtSignature.setText(app.mainWindow.txtSignature.text() + "x\r\n");
        EndBlockEditing(app);
        EXPECT_EQ(t.readFile("header.dat"), c.headerSaved) << c.name;
        // Both files are written again, as UTF-8.
        EXPECT_EQ(t.readFile("footer.dat"), c.footerSaved) << c.name;
        // The record itself is never rewritten by a switch: its bytes stay.
        EXPECT_EQ(t.readFile("qbx.dat"), record) << c.name;
    }
}

TEST(Encodings, ASignatureSavedKeepsEveryCharacterAndSaysWhenItsTextWasCut) {
    TestApp t;
    App& app = t.start({testing::Record("One", "first\r\n")});
    app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
    app.mainWindow.userSelectItem(app.mainWindow.lstCurrentSig, 0);
    app.mainWindow.txtSignature.setText("\xC3\xA9 \xE2\x82\xAC \xE2\x86\x92\r\n");  // é € →
    ASSERT_TRUE(SaveSignature(app));
    EXPECT_EQ(t.readFile("qbx.dat").substr(0, 2), "U8");
    EXPECT_EQ(t.readFile("qbx.dat").substr(104, 14), "\xC3\xA9 \xE2\x82\xAC \xE2\x86\x92\r\n  ");
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " Saved 'One' successfully.");
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(app.mainWindow.txtCurrentSignature.text(), "\xC3\xA9 \xE2\x82\xAC \xE2\x86\x92\r\n");

    // 1700 arrows are 5100 bytes: 1666 fit, and the status line says so.
    std::string arrows;
    for (int i = 0; i < 1700; ++i) {
        arrows += "\xE2\x86\x92";
    }
    app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
    app.mainWindow.txtSignature.setText(arrows);
    ASSERT_TRUE(SaveSignature(app));
    EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(
                  " Saved 'One' successfully. The text was too long for the database and was cut "
                  "to its first 1666 characters.",
                  0),
              0u)
        << app.mainWindow.lblMessage.text();
}

}  // namespace
}  // namespace qbx
