// The size hint: the tooltips of the two signature boxes and the status line's word when
// a signature is longer than many newsreaders accept.

#include "app/size_hint.h"

#include <gtest/gtest.h>

#include "app/editor.h"
#include "app/editor_view.h"
#include "app/header_footer_editing.h"
#include "app/signatures.h"
#include "app/status_line.h"
#include "app/switching.h"
#include "signatures/signature_size.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

const char* const kFiveLines = "1\r\n2\r\n3\r\n4\r\n5\r\n";
const char* const kWarningOfFive =
    " The signature has 5 lines, the widest 1 column: more than the 4 lines of at most 80 "
    "columns that many newsreaders accept.";

class SizeHint : public ::testing::Test {
protected:
    // Record 1 fits on its own; the header and footer make it longer.
    App& start(const std::vector<std::string>& config = {}) {
        t.writeFile("header.dat", "-- \r\nJane Doe\r\n");
        t.writeFile("footer.dat", "http://example.org/\r\n\r\n");
        return t.start({Record("Short", "short\r\n"), Record("Long", kFiveLines)}, config);
    }
    TestApp t;
};

TEST_F(SizeHint, TheMainBoxTellsTheSizeOfTheBlockWithHeaderAndFooter) {
    App& app = start({"Headers_Enabled=True", "Footers_Enabled=True"});
    ui::MainWindow& f = app.mainWindow;
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    // The "-- " line and the empty last line of the footer are not counted.
    EXPECT_EQ(f.txtCurrentSignature.toolTip(), "Signature size: 3 lines, the widest 19 columns");
    EXPECT_EQ(f.lblMessage.text(), " Previous configuration loaded.");  // left as it was

    ASSERT_TRUE(SwitchSignatureNow(app, 2));
    EXPECT_EQ(f.txtCurrentSignature.toolTip(), "Signature size: 7 lines, the widest 19 columns");
    EXPECT_NE(f.lblMessage.text().find(" The signature has 7 lines"), std::string::npos)
        << f.lblMessage.text();
    // Nothing is refused.
    EXPECT_EQ(t.readFile("sigfile.txt"), "-- \nJane Doe\n1\n2\n3\n4\n5\nhttp://example.org/\n");
}

TEST_F(SizeHint, AutomaticSwitchingSaysSoButLeavesAFailureInPlace) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    ASSERT_TRUE(SwitchSignatureNow(app, 2, SwitchCause::Switching));
    EXPECT_EQ(f.lblMessage.text(), kWarningOfFive);

    ShowProblem(app, "The disk is full.");
    ASSERT_TRUE(SwitchSignatureNow(app, 2, SwitchCause::Switching));
    EXPECT_EQ(f.lblMessage.text(), " The disk is full.");
    // The user's own switch says it all the same.
    ASSERT_TRUE(SwitchSignatureNow(app, 2));
    EXPECT_EQ(f.lblMessage.text(), kWarningOfFive);
    // A signature that fits takes the word away; another message stays.
    ASSERT_TRUE(SwitchSignatureNow(app, 1, SwitchCause::Switching));
    EXPECT_EQ(f.lblMessage.text(), "");
    ShowStatus(app, " Configuration saved.");
    ASSERT_TRUE(SwitchSignatureNow(app, 1, SwitchCause::Switching));
    EXPECT_EQ(f.lblMessage.text(), " Configuration saved.");
}

TEST_F(SizeHint, SetAsCurrentAddsTheWordToItsMessage) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::EditorTab);
    f.userSelectItem(f.lstCurrentSig, 1);
    f.userClick(f.cmdSetCurrent);
    EXPECT_EQ(f.lblMessage.text(), std::string(" \"Long\" set as new signature.") + kWarningOfFive);
}

TEST_F(SizeHint, TheEditorBoxFollowsTheTypingAndTheSaveSaysSo) {
    App& app = start({"Footers_Enabled=True"});
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::EditorTab);
    f.userSelectItem(f.lstCurrentSig, 0);
    EXPECT_EQ(f.txtSignature.toolTip(), "Signature size: 2 lines, the widest 19 columns");

    // Blank lines typed at the end are dropped on saving, and not counted.
    f.userSetText(f.txtSignature, "a\r\nb\r\nc\r\n\tdddd\r\n\r\n\r\n");
    EXPECT_EQ(f.txtSignature.toolTip(), "Signature size: 5 lines, the widest 19 columns");
    ASSERT_TRUE(SaveSignature(app));
    EXPECT_EQ(f.lblMessage.text(),
              " Saved 'Short' successfully. The signature has 5 lines, the widest 19 columns: "
              "more than the 4 lines of at most 80 columns that many newsreaders accept.");

    f.userSetText(f.txtSignature, "a\r\n");
    ASSERT_TRUE(SaveSignature(app));
    EXPECT_EQ(f.lblMessage.text(), " Saved 'Short' successfully.");

    // While the box holds the footer, its hint is the footer's size.
    f.userClick(f.cmdEditFooter);
    EXPECT_EQ(f.txtSignature.toolTip(), "Footer size: 1 line, the widest 19 columns");
    EndBlockEditing(app);
    EXPECT_EQ(f.txtSignature.toolTip(), "Signature size: 2 lines, the widest 19 columns");
    // Unticking "Use Footers" leaves the signature alone.
    f.chkUseFooters.setTicked(false);
    EXPECT_EQ(f.txtSignature.toolTip(), "Signature size: 1 line, the widest 1 column");
}

TEST_F(SizeHint, WideCharactersCountAsTheDatabaseStoresThem) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::EditorTab);
    f.userSelectItem(f.lstCurrentSig, 0);

    // 41 kanji take 82 columns, two each, and the record keeps them: the hint, the save
    // and the switch tell the size of what is written.
    std::string kanji;
    for (int i = 0; i < 41; ++i) {
        kanji += "\u6f22";
    }
    f.userSetText(f.txtSignature, kanji + "\r\n");
    EXPECT_EQ(f.txtSignature.toolTip(), "Signature size: 1 line, the widest 82 columns");
    ASSERT_TRUE(SaveSignature(app));
    EXPECT_EQ(f.lblMessage.text(),
              " Saved 'Short' successfully." + signatures::SizeWarning({1, 82}));
    ASSERT_TRUE(SwitchSignatureNow(app, 1));
    EXPECT_EQ(t.readFile("sigfile.txt").rfind(kanji + "\n", 0), 0u);
    EXPECT_EQ(f.txtCurrentSignature.toolTip(), "Signature size: 1 line, the widest 82 columns");
}

}  // namespace
}  // namespace qbx
