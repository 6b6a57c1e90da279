/*
 * Builds a fixed-size dialog from a table: each row gives a control's kind, its parent frame if it
 * has one, its place and often a caption, and buildLayout turns the rows into controls. A child's
 * place counts from its frame's corner, so moving a frame row carries its children along. The code
 * only lays out the window and names its closing buttons; it attaches no handlers and loads no
 * settings.
 */
#include "ui/preferences_window.h"

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using F = PreferencesWindow;
using Row = LayoutRow<PreferencesWindow>;

// clang-format off
const Row kLayout[] = {
    {QBX_CONTROL(frmNewsreaderWindow), K::Frame, nullptr, -1, {120, 120, 6735, 1815}, "Newsreader Window"},
    {QBX_CONTROL(lblTitlePattern), K::Label, &F::frmNewsreaderWindow, -1, {120, 300, 1215, 255}, "&Title pattern:"},
    {QBX_CONTROL(txtTitlePattern), K::TextBox, &F::frmNewsreaderWindow, -1, {1320, 270, 3735, 315}},
    {QBX_CONTROL(cmdPickWindow), K::Button, &F::frmNewsreaderWindow, -1, {5160, 240, 1455, 375}, "&Pick Window..."},
    {QBX_CONTROL(lblPatternInUse), K::Label, &F::frmNewsreaderWindow, -1, {120, 720, 6495, 255}},
    {QBX_CONTROL(lblWindowOpen), K::Label, &F::frmNewsreaderWindow, -1, {120, 1020, 6495, 255}},
    {QBX_NAMED_CONTROL("chkShutdownWithAgent", chkEndWithNewsreader), K::CheckBox, &F::frmNewsreaderWindow, -1, {120, 1380, 6495, 255}, "&End Quillbox when the newsreader closes"},
    {QBX_CONTROL(frmLineEnds), K::Frame, nullptr, -1, {120, 2040, 6735, 855}, "Line Ends of the Target File"},
    {QBX_CONTROL(optLineEndsLF), K::OptionButton, &F::frmLineEnds, -1, {120, 240, 6495, 255}, "&LF, for Linux newsreaders and mailers", DefaultFace, Selected},
    {QBX_CONTROL(optLineEndsCRLF), K::OptionButton, &F::frmLineEnds, -1, {120, 510, 6495, 255}, "&CR LF, for a newsreader under a Windows compatibility layer"},
    {QBX_CONTROL(frmDrawing), K::Frame, nullptr, -1, {120, 3000, 6735, 855}, "Drawing at Random"},
    {QBX_CONTROL(chkDrawWithoutRepeats), K::CheckBox, &F::frmDrawing, -1, {120, 240, 6495, 255}, "Draw &without repeats"},
    {QBX_CONTROL(chkDrawOnlyFitting), K::CheckBox, &F::frmDrawing, -1, {120, 510, 6495, 255}, "Draw only signatures that &fit 4 lines of 80 columns"},
    {QBX_CONTROL(lblHelp), K::Label, nullptr, -1, {120, 3960, 6735, 495}, "", DefaultFace, Border},
    {QBX_CONTROL(cmdOK), K::Button, nullptr, -1, {4200, 4560, 1215, 375}, "&OK"},
    {QBX_CONTROL(cmdCancel), K::Button, nullptr, -1, {5640, 4560, 1215, 375}, "Cancel"},
};
// clang-format on

#undef QBX_CONTROL

}  // namespace

PreferencesWindow::PreferencesWindow() : Window("FormPreferences") {
    setCaption("Quillbox Preferences");
    style.border = WindowBorder::FixedDialog;
    style.minimizeBox = false;
    style.maximizeBox = false;
    style.showInTaskbar = false;
    // The size follows from the rows: the frames end at 120 + 6735 = 6855, as Cancel does at 5640
    // + 1215, and a margin of 120 makes 6975. The buttons end at 4560 + 375 = 4935, and 120 more
    // makes 5055.
    setPlace({0, 0, 6975, 5055});
    buildLayout(*this, kLayout);
    lblTitlePattern.setLabelFor(txtTitlePattern);
    // Return presses OK unless another button has the focus. Without a default button,
    // pressDialogButton would handle neither Return nor Escape.
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
}

}  // namespace qbx::ui
