// The font of the two signature boxes.

#include "app/font_options.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::MainWindow;

App& start(TestApp& t, const std::vector<std::string>& config = {}) {
    return t.start({Record("One", "first\r\n")}, config);
}

TEST(Fonts, ThePitchOptionsSwitchBothBoxes) {
    TestApp t;
    // Only the variable pitch gets a configured size. The app starts with the fixed pitch, so both
    // boxes show 8 and the 11 appears once the other option is clicked.
    App& app = start(t, {"FontVariable_Size=11"});
    MainWindow& f = app.mainWindow;
    EXPECT_EQ(f.txtSignature.font(), (ui::Font{"courier new", 8, false}));
    EXPECT_EQ(f.txtCurrentSignature.font(), (ui::Font{"courier new", 8, false}));
    f.setCurrentTabNumber(MainWindow::SetupTab);
    f.userClick(f.optFPitchVariable);
    EXPECT_EQ(app.settings.FontStyle, "Variable");
    EXPECT_EQ(f.txtSignature.font(), (ui::Font{"arial", 11, false}));
    EXPECT_EQ(f.txtCurrentSignature.font(), (ui::Font{"arial", 11, false}));
    f.userClick(f.optFPitchFixed);
    EXPECT_EQ(f.txtSignature.font(), (ui::Font{"courier new", 8, false}));
}

TEST(Fonts, ASizeTakesEffectWhenItsBoxLosesTheFocus) {
    TestApp t;
    App& app = start(t);
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::SetupTab);
    f.userFocus(f.txtFPitchFixed);
    f.userSetText(f.txtFPitchFixed, "12");
    // Typing alone changes nothing yet; moving the focus to the other size box applies the 12.
    EXPECT_EQ(f.txtSignature.font().size, 8);
    f.userFocus(f.txtFPitchVariable);
    EXPECT_EQ(f.txtSignature.font().size, 12);
    EXPECT_EQ(f.txtCurrentSignature.font().size, 12);
    // The other pitch's size waits until its pitch is chosen.
    f.userSetText(f.txtFPitchVariable, "14");
    f.userFocus(f.txtFPitchFixed);
    EXPECT_EQ(f.txtSignature.font().size, 12);
    f.userClick(f.optFPitchVariable);
    EXPECT_EQ(f.txtSignature.font().size, 14);
}

TEST(Fonts, ASizeThatIsNoPositiveNumberKeepsTheLastGoodSize) {
    // Text that merely begins with a number is refused as well, so "12pt" does not count as 12,
    // and neither does the huge "1e9". The size stays at 8, the one in use before.
    for (const char* text : {"", "abc", "0", "-3", "12pt", "1e9"}) {
        TestApp t;
        App& app = start(t);
        MainWindow& f = app.mainWindow;
        f.setCurrentTabNumber(MainWindow::SetupTab);
        f.userFocus(f.txtFPitchFixed);
        f.userSetText(f.txtFPitchFixed, text);
        f.userFocus(f.txtFPitchVariable);
        EXPECT_EQ(f.txtSignature.font().size, 8) << text;
    }
    // Fractions and surrounding spaces are accepted.
    EXPECT_EQ(FontSize("10.5"), 10.5);
    EXPECT_EQ(FontSize(" 9 "), 9.0);
}

TEST(Fonts, AnyStyleButVariableIsFixedAndTheBlockLabelKeepsItsOwnFont) {
    TestApp t;
    App& app = start(t);
    // The comparison minds the case: "variable" is not "Variable", so the fixed pitch is used.
    app.settings.FontStyle = "variable";
    SetFonts(app);
    EXPECT_EQ(app.mainWindow.txtSignature.font().name, "courier new");
    EXPECT_EQ(app.mainWindow.lblHFBig.font(), (ui::Font{"courier new", 36, true}));
}

TEST(Fonts, LosingTheFocusWhileTheConfigurationLoadsChangesNothing) {
    TestApp t;
    App& app = start(t);
    // While this flag is set the handler must return without applying anything. 14 would otherwise
    // be a valid size, so an unchanged 8 shows that the flag was obeyed.
    app.state.loadingConfiguration = true;
    app.mainWindow.txtFPitchFixed.setText("14");
    app.mainWindow.txtFPitchFixed.onLostFocus();
    EXPECT_EQ(app.mainWindow.txtSignature.font().size, 8);
}

}  // namespace
}  // namespace qbx
