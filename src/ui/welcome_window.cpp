/*
 * Builds a dialog whose two pages lie on top of each other, each a picture that is the parent of
 * its own texts and boxes. The constructor lays out both from one table, with the first run's page
 * and note hidden, so the form starts on the conversion page until showPage is called. OK belongs
 * to the form and not to a page, so it serves both. The handlers of the buttons and of the timer,
 * and the text of the two read-only boxes, have to be supplied from outside.
 */
#include "ui/welcome_window.h"

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using Row = LayoutRow<WelcomeWindow>;

constexpr const char* kIntroduction =
    "Quillbox is a signature manager. It keeps as many signatures as you like, puts a "
    "header and a footer of your choice around them, and changes the signature of your "
    "messages for you, automatically, at the interval you set.";
constexpr const char* kDefaults =
    "It comes with default settings, which you may wish to change on the Setup tab:";
// The bullet is spelled as its three UTF-8 bytes. The space after the last byte matters: a hex
// escape takes in as many hex digits as follow it, so a word starting with a letter from a to f
// could not stand directly behind it.
constexpr const char* kTargetFile =
    "\xE2\x80\xA2  The target signature file that Quillbox creates is default.txt in "
    "Quillbox's data folder. You may move it to a place where your newsreader or mail program "
    "finds it easily.";
constexpr const char* kNewsreader =
    "\xE2\x80\xA2  Once you have browsed to your newsreader or mail program, you can launch "
    "it from within Quillbox.";
constexpr const char* kWhatItDoes =
    "Quillbox keeps your signatures and writes one of them, picked by you or drawn at random, "
    "into a signature file that your newsreader or mail program adds to every message. With "
    "automatic switching on, it writes a fresh one at the interval you set.";
constexpr const char* kPointNewsreader =
    "Point your newsreader at that file, or have it run the command:";
constexpr const char* kExample = "The one signature there now is only an example.";
constexpr const char* kUpdateNow =
    "Write your own or import them with the buttons below; then \"Update Now\" on the Main "
    "tab writes one of them into the file.";
constexpr const char* kProblems =
    "If something does not work as it should, please report it, so that it can be put "
    "right. Thank you for using Quillbox!";

// clang-format off
const Row kLayout[] = {
    {QBX_CONTROL(Picture1), K::Picture, nullptr, -1, {0, 0, 6615, 5880}},
    {QBX_CONTROL(lblHeading), K::Label, &WelcomeWindow::Picture1, -1, {240, 120, 6135, 480}, "Quillbox", SerifBold135, Transparent},
    {QBX_CONTROL(linHeading), K::Picture, &WelcomeWindow::Picture1, -1, {240, 600, 6135, 15}},
    {QBX_CONTROL(lblIntroduction), K::Label, &WelcomeWindow::Picture1, -1, {240, 780, 6135, 1080}, kIntroduction, SansSerif975, Transparent},
    {QBX_CONTROL(lblDefaults), K::Label, &WelcomeWindow::Picture1, -1, {240, 1980, 6135, 540}, kDefaults, SansSerif975, Transparent},
    {QBX_CONTROL(lblTargetFile), K::Label, &WelcomeWindow::Picture1, -1, {480, 2640, 5895, 900}, kTargetFile, SansSerif975, Transparent},
    {QBX_CONTROL(lblNewsreader), K::Label, &WelcomeWindow::Picture1, -1, {480, 3660, 5895, 600}, kNewsreader, SansSerif975, Transparent},
    {QBX_CONTROL(lblProblems), K::Label, &WelcomeWindow::Picture1, -1, {240, 4500, 6135, 600}, kProblems, SansSerif975, Transparent},
    {QBX_CONTROL(picFirstRun), K::Picture, nullptr, -1, {0, 0, 6615, 6060}, "", DefaultFace, Hidden},
    {QBX_CONTROL(lblFirstRunHeading), K::Label, &WelcomeWindow::picFirstRun, -1, {240, 120, 6135, 480}, "Getting started", SerifBold135, Transparent},
    {QBX_CONTROL(linFirstRunHeading), K::Picture, &WelcomeWindow::picFirstRun, -1, {240, 600, 6135, 15}},
    {QBX_CONTROL(lblWhatItDoes), K::Label, &WelcomeWindow::picFirstRun, -1, {240, 720, 6135, 960}, kWhatItDoes, SansSerif975, Transparent},
    {QBX_CONTROL(lblSignatureFile), K::Label, &WelcomeWindow::picFirstRun, -1, {240, 1770, 6135, 255}, "Quillbox writes your signature into this file:", SansSerif975, Transparent},
    {QBX_CONTROL(txtSignatureFile), K::TextBox, &WelcomeWindow::picFirstRun, -1, {240, 2040, 6135, 315}, "", SansSerif975, ReadOnly},
    {QBX_CONTROL(lblPointNewsreader), K::Label, &WelcomeWindow::picFirstRun, -1, {240, 2430, 6135, 255}, kPointNewsreader, SansSerif975, Transparent},
    {QBX_CONTROL(txtNewsreaderSettings), K::TextBox, &WelcomeWindow::picFirstRun, -1, {240, 2700, 6135, 2190}, "", DefaultFace, MultiLine | VerticalScrollBar | ReadOnly},
    {QBX_CONTROL(lblExample), K::Label, &WelcomeWindow::picFirstRun, -1, {240, 4920, 6135, 255}, kExample, SansSerif975, Transparent},
    {QBX_CONTROL(lblUpdateNow), K::Label, &WelcomeWindow::picFirstRun, -1, {240, 5175, 6135, 465}, kUpdateNow, SansSerif975, Transparent},
    {QBX_CONTROL(cmdNewSignature), K::Button, &WelcomeWindow::picFirstRun, -1, {240, 5640, 1815, 375}, "&New Signature..."},
    {QBX_CONTROL(cmdImportSignatures), K::Button, &WelcomeWindow::picFirstRun, -1, {2175, 5640, 2055, 375}, "&Import Signatures..."},
    {QBX_NAMED_CONTROL("Command1", cmdOK), K::Button, nullptr, -1, {5520, 5640, 975, 375}, "OK"},
    {QBX_NAMED_CONTROL("Label1", lblConversionNote), K::Label, nullptr, -1, {120, 6120, 6375, 255}, "Press F10 at the main program for more information on the changes since .99b2.", DefaultFace, Border | Centered},
    {QBX_CONTROL(lblFirstRun), K::Label, nullptr, -1, {120, 6120, 6375, 255}, "Press F1 at the main window to read the documentation.", DefaultFace, Border | Centered | Hidden},
};
// clang-format on

#undef QBX_CONTROL

constexpr int kLightGrey = 0xC0C0C0;
constexpr int kBlack = 0x000000;
// Two ticks a second while the timer runs.
constexpr int kWelcomeTimerMilliseconds = 500;

}  // namespace

WelcomeWindow::WelcomeWindow() : Window("Form6") {
    setCaption("Welcome to Quillbox!");
    style.border = WindowBorder::FixedDialog;
    style.minimizeBox = false;
    style.maximizeBox = false;
    style.showInTaskbar = false;
    style.backColor = kLightGrey;
    // The notes end at 6120 + 255 = 6375, which leaves 60 below them. OK ends at 5640 + 375 =
    // 6015, level with the first run's two buttons; the last of those ends at 2175 + 2055 = 4230,
    // well short of OK's left edge at 5520, so they do not overlap.
    setPlace({0, 0, 6600, 6435});
    buildLayout(*this, kLayout);
    for (Control* page : {&Picture1, &picFirstRun}) {
        page->style.backColor = kLightGrey;
    }
    // The heading rules are pictures only 15 high; filled with black, they show as thin lines.
    for (Control* line : {&linHeading, &linFirstRunHeading}) {
        line->style.backColor = kBlack;
    }
    // Tab goes from OK to the two boxes, whose lines the user may copy, to the two ways to
    // signatures of one's own, and back.
    placeInFocusOrderAfter(txtSignatureFile, cmdOK);
    // The calls must run from the front of the chain to its back, since each places a control
    // directly behind where its predecessor stands at that moment. Were this call made before the
    // one above, this box would stay at its old place when txtSignatureFile moves behind OK.
    placeInFocusOrderAfter(txtNewsreaderSettings, txtSignatureFile);
    placeInFocusOrderAfter(cmdNewSignature, txtNewsreaderSettings);
    placeInFocusOrderAfter(cmdImportSignatures, cmdNewSignature);
    add(keepInFrontTimer, "Timer1", kWelcomeTimerMilliseconds);
    // OK is the form's only way out, by Return as by Escape.
    setDefaultButton(cmdOK);
    // With one button in both roles, Escape clicks OK wherever the focus is. Return does so too,
    // except on another button: with the focus on cmdNewSignature it clicks that one. The
    // multi-line settings box does not keep Return for itself, because it is read-only.
    setCancelButton(cmdOK);
}

// Both pages start at 0, 0 and both notes share one place, so exactly one of each pair may be
// visible. Only the page pictures and notes are switched; the controls on a page are its children
// and need no calls of their own. A control added directly to the form shows with both pages
// unless it is switched here.
void WelcomeWindow::showPage(Page page) {
    const bool firstRun = page == Page::FirstRun;
    Picture1.setVisible(!firstRun);
    lblConversionNote.setVisible(!firstRun);
    picFirstRun.setVisible(firstRun);
    lblFirstRun.setVisible(firstRun);
}

}  // namespace qbx::ui
