// Editing the header and the footer in the editor box.

#include "app/header_footer_editing.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::Form1;

class BlockEditing : public ::testing::Test {
protected:
    App& start(const std::vector<std::string>& config = {"Headers_Enabled=True",
                                                         "Footers_Enabled=True"}) {
        t.writeFile("header.dat", "Head one\r\nHead two\r\n");
        t.writeFile("footer.dat", "Foot\r\n");
        App& app = t.start({Record("One", "first\r\n"), Record("Two", "second\r\n")}, config);
        app.Form1.setCurrentTabNumber(Form1::EditorTab);
        app.Form1.userSelectItem(app.Form1.lstCurrentSig, 0);
        return app;
    }
    TestApp t;
};

TEST_F(BlockEditing, TheTicksEnableTheirEditButtons) {
    App& app = start({});
    Form1& f = app.Form1;
    EXPECT_FALSE(f.cmdEditHeader.enabled());
    EXPECT_FALSE(f.cmdEditFooter.enabled());
    f.setCurrentTabNumber(Form1::SetupTab);
    f.userClick(f.chkUseHeaders);
    EXPECT_TRUE(f.cmdEditHeader.enabled());
    EXPECT_FALSE(f.cmdEditFooter.enabled());
    f.userClick(f.chkUseFooters);
    f.userClick(f.chkUseHeaders);
    EXPECT_FALSE(f.cmdEditHeader.enabled());
    EXPECT_TRUE(f.cmdEditFooter.enabled());
}

TEST_F(BlockEditing, EditHeaderShowsTheBlockInPlaceOfTheList) {
    App& app = start();
    Form1& f = app.Form1;
    f.userClick(f.cmdEditHeader);
    EXPECT_EQ(app.state.EditingBlock, "Header");
    EXPECT_EQ(f.txtSignature.text(), "Head one\r\nHead two\r\n");
    EXPECT_EQ(f.lblHFBig.text(), "Header");
    EXPECT_TRUE(f.lblHFBig.isShown());
    EXPECT_TRUE(f.lblHFSmall.isShown());
    EXPECT_FALSE(f.lstCurrentSig.isShown());
    EXPECT_FALSE(f.cmdCreateNewSig.isShown());
    EXPECT_FALSE(f.cmdDeleteSig.isShown());
    EXPECT_FALSE(f.cmdSave.isShown());
    EXPECT_FALSE(f.cmdEditHeader.enabled());
    EXPECT_TRUE(f.cmdEditFooter.enabled());
    EXPECT_EQ(f.lblMessage1.text(), "Edit your header. Any changes will be saved.");
}

TEST_F(BlockEditing, ClickingTheLabelStoresTheBlockAndBringsTheSignatureBack) {
    App& app = start();
    Form1& f = app.Form1;
    f.userClick(f.cmdEditHeader);
    f.userSetText(f.txtSignature, "New head\r\n\r\n");
    EXPECT_FALSE(app.state.SigChanged);  // typing in a block is no change of the signature
    f.userClick(f.lblHFBig);
    EXPECT_EQ(t.readFile("header.dat"), "New head\r\n");
    EXPECT_EQ(t.readFile("footer.dat"), "Foot\r\n");
    EXPECT_EQ(app.blocks.HeaderLines, std::vector<std::string>{"New head"});
    EXPECT_EQ(f.lblMessage.text(), " Header / Footer information saved.");
    EXPECT_EQ(f.txtSignature.text(), "first\r\n");
    EXPECT_TRUE(f.lstCurrentSig.isShown());
    EXPECT_TRUE(f.cmdSave.isShown());
    EXPECT_FALSE(f.cmdSave.enabled());
    EXPECT_TRUE(f.cmdEditHeader.enabled());
    EXPECT_EQ(f.lblMessage1.text(), "Select a signature to edit from the selections above.");
    EXPECT_EQ(app.state.CurrentSigNumber, 1);

    // Typing is again a change of the picked signature.
    f.userSetText(f.txtSignature, "first, changed\r\n");
    EXPECT_TRUE(app.state.SigChanged);
}

TEST_F(BlockEditing, PassingFromHeaderToFooterStoresTheHeaderAndKeepsTheSignatureAside) {
    App& app = start();
    Form1& f = app.Form1;
    f.userClick(f.cmdEditHeader);
    f.userSetText(f.txtSignature, "H\r\n");
    f.userClick(f.cmdEditFooter);
    EXPECT_EQ(t.readFile("header.dat"), "H\r\n");
    EXPECT_EQ(f.txtSignature.text(), "Foot\r\n");
    EXPECT_EQ(f.lblHFBig.text(), "Footer");
    EXPECT_EQ(f.lblMessage1.text(), "Edit your footer. Any changes will be saved.");
    f.userClick(f.lblHFBig);
    EXPECT_EQ(f.txtSignature.text(), "first\r\n");
}

TEST_F(BlockEditing, LeavingTheTabKeepsTheBlockAndComingBackStoresIt) {
    App& app = start();
    Form1& f = app.Form1;
    f.userClick(f.cmdEditFooter);
    f.userSetText(f.txtSignature, "Bye\r\n");
    f.setCurrentTabNumber(Form1::MainTab);
    EXPECT_EQ(app.state.EditingBlock, "Footer");
    EXPECT_EQ(t.readFile("footer.dat"), "Foot\r\n");
    f.setCurrentTabNumber(Form1::EditorTab);
    EXPECT_EQ(app.state.EditingBlock, "");
    EXPECT_EQ(t.readFile("footer.dat"), "Bye\r\n");
    EXPECT_EQ(f.txtSignature.text(), "first\r\n");
}

TEST_F(BlockEditing, APendingSignatureChangeIsSavedFirst) {
    App& app = start();
    Form1& f = app.Form1;
    f.userSetText(f.txtSignature, "first, saved\r\n");
    f.userClick(f.cmdEditHeader);
    EXPECT_EQ(t.records().at(0).Text, "first, saved\r\n");
    f.userClick(f.lblHFBig);
    EXPECT_EQ(f.txtSignature.text(), "first, saved\r\n");
}

TEST_F(BlockEditing, EmptyBlocksAndManyLines) {
    App& app = start();
    Form1& f = app.Form1;
    f.userClick(f.cmdEditHeader);
    f.userSetText(f.txtSignature, "");
    f.userClick(f.lblHFBig);
    EXPECT_EQ(t.readFile("header.dat"), "");
    EXPECT_TRUE(app.blocks.HeaderLines.empty());
    f.userClick(f.cmdEditHeader);
    EXPECT_EQ(f.txtSignature.text(), "");

    std::string thirty;
    for (int i = 1; i <= 30; ++i) {
        thirty += "line " + std::to_string(i) + "\r\n";
    }
    f.userSetText(f.txtSignature, thirty);
    f.userClick(f.lblHFBig);
    EXPECT_EQ(app.blocks.HeaderLines.size(), 30u);
    EXPECT_EQ(t.readFile("header.dat"), thirty);
}

TEST_F(BlockEditing, EditingSuspendsSwitchingUntilTheTabChanges) {
    App& app = start({"Headers_Enabled=True", "StartRandomizer=True"});
    Form1& f = app.Form1;
    f.setCurrentTabNumber(Form1::MainTab);  // resume what the pick suspended
    ASSERT_TRUE(app.settings.RandomizerEnabled);
    f.setCurrentTabNumber(Form1::EditorTab);
    f.userClick(f.cmdEditHeader);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(app.switcher.paused());
    f.setCurrentTabNumber(Form1::SetupTab);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_EQ(app.state.EditingBlock, "Header");  // still in the box until the Editor returns
}

}  // namespace
}  // namespace qbx
