// Every fixed text of every window fits its control at the layout's sizes, at 96 dpi and
// with the faces the program maps the layouts' names to: each window is rendered in its
// main states and each visible caption is measured against the room its widget gives it.
// Texts with a variable part (titles, paths, outcomes) are left out; they may be cut and
// show whole as a tooltip.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <set>

#include "app/debug_window.h"
#include "app/header_footer_editing.h"
#include "app/help_line.h"
#include "app/status_line.h"
#include "app/switching_control.h"
#include "app/welcome.h"
#include "base/version.h"
#include "gui_fixture.h"
#include "qt/cut_text_tip.h"
#include "qt/fonts.h"

namespace qbx::testing {
namespace {

using ui::MainWindow;

// What a text needs beyond the room it has; empty when it fits.
struct Clipped {
    QString control;
    QString text;
    QSize needed;
    QSize room;
};

std::ostream& operator<<(std::ostream& out, const Clipped& c) {
    return out << c.control.toStdString() << " \"" << c.text.toStdString() << "\" needs "
               << c.needed.width() << "x" << c.needed.height() << " px, has " << c.room.width()
               << "x" << c.room.height();
}

bool fits(const QSize& needed, const QSize& room) {
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// Measured as the front end measures a text it may cut.
std::optional<Clipped> labelClipped(const QLabel& label) {
    const qt::TextRoom text = qt::labelTextRoom(label);
    // A status pane shows a text too long for it cut, with "…".
    if (!text.cut() && !label.text().endsWith(QChar(0x2026))) {
        return std::nullopt;
    }
    return Clipped{label.objectName(), label.text(), text.needed, text.room};
}

std::optional<Clipped> buttonClipped(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    const QSize room = button.style()->subElementRect(contents, &option, &button).size();
    const QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (fits(needed, room)) {
        return std::nullopt;
    }
    return Clipped{button.objectName(), button.text(), needed, room};
}

std::optional<Clipped> frameClipped(const QGroupBox& frame) {
    if (frame.title().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    const QRect room = label.intersected(frame.rect());
    const QSize needed = frame.fontMetrics().size(Qt::TextShowMnemonic, frame.title());
    if (fits(needed, room.size())) {
        return std::nullopt;
    }
    return Clipped{frame.objectName(), frame.title(), needed, room.size()};
}

std::vector<Clipped> tabsClipped(const QTabBar& bar) {
    std::vector<Clipped> clipped;
    const int padding = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        const QSize room = bar.tabRect(i).size() - QSize(padding, 0);
        const QSize needed = bar.fontMetrics().size(Qt::TextShowMnemonic, bar.tabText(i));
        if (!fits(needed, room)) {
            clipped.push_back({bar.parentWidget()->objectName(), bar.tabText(i), needed, room});
        }
    }
    return clipped;
}

// The fixed texts of a shown window that do not fit; controls named in variable are left
// out.
std::vector<Clipped> clippedTexts(const QWidget& window, const std::set<QString>& variable) {
    std::vector<Clipped> clipped;
    const auto add = [&](std::optional<Clipped> c) {
        if (c) {
            clipped.push_back(*c);
        }
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || variable.count(widget->objectName())) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            add(labelClipped(*label));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(buttonClipped(*button));
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
            add(frameClipped(*frame));
        } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
            const std::vector<Clipped> tabs = tabsClipped(*bar);
            clipped.insert(clipped.end(), tabs.begin(), tabs.end());
        }
    }
    return clipped;
}

// One state of one window: how to bring it about, and the view that shows it.
struct WindowState {
    const char* name;
    std::function<void(App&)> prepare;
    std::function<QWidget&(GuiApp&)> view;
};

QWidget& mainWindow(GuiApp& gui) {
    return gui.mainWindow;
}

std::function<void(App&)> onTab(int tab) {
    return [tab](App& app) { app.mainWindow.setCurrentTabNumber(tab); };
}

// Switching on at the longest delay: the countdown's longest text.
void countFromTheLongestDelay(App& app) {
    app.mainWindow.setCurrentTabNumber(MainWindow::SetupTab);
    app.mainWindow.HScrollFreq.setValue(signatures::MaximumDelay);
    app.mainWindow.optEnabled.setValue(1);
    // The count starts again at the switch that ends it.
    for (int second = 0; second < signatures::MaximumDelay; ++second) {
        app.mainWindow.switchingTimer.tick();
    }
}

// Windows other helpers add go into this table with their main states.
const WindowState kStates[] = {
    {"Main tab", onTab(MainWindow::MainTab), mainWindow},
    {"Editor tab", onTab(MainWindow::EditorTab), mainWindow},
    {"Editor tab, header in the box",
     [](App& app) {
         app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
         app.mainWindow.chkUseHeaders.setTicked(true);
         EditBlock(app, signatures::EditedBlock::Header);
     },
     mainWindow},
    {"Setup tab", onTab(MainWindow::SetupTab), mainWindow},
    {"Database tab", onTab(MainWindow::DatabaseTab), mainWindow},
    {"Database tab, two signatures chosen for marking",
     [](App& app) {
         app.mainWindow.setCurrentTabNumber(MainWindow::DatabaseTab);
         app.mainWindow.userSelectItems(app.mainWindow.lstBatch, {0, 1});
     },
     mainWindow},
    {"About tab", onTab(MainWindow::AboutTab), mainWindow},
    {"Countdown from the longest delay", countFromTheLongestDelay, mainWindow},
    {"Splash window", [](App& app) { app.splash.show(); },
     [](GuiApp& gui) -> QWidget& { return gui.splash; }},
    {"Debug window", [](App& app) { app.mainWindow.userMenu(app.mainWindow.mnuShowDebugWindow); },
     [](GuiApp& gui) -> QWidget& { return gui.debugWindow; }},
    {"Welcome form", [](App& app) { ShowConversionWelcome(app); },
     [](GuiApp& gui) -> QWidget& { return gui.welcome; }},
    {"Welcome form, first run", [](App& app) { ShowFirstRunWelcome(app); },
     [](GuiApp& gui) -> QWidget& { return gui.welcome; }},
    {"Preferences window, a known newsreader's pattern in use",
     [](App& app) {
         app.settings.SigNewsreader = "thunderbird";
         app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
     },
     [](GuiApp& gui) -> QWidget& { return gui.preferences; }},
    {"Wait window",
     [](App& app) {
         app.launchWait.Label2.setText(std::string("Quillbox - Version ") + kProgramVersion);
         app.launchWait.show();
     },
     [](GuiApp& gui) -> QWidget& { return gui.waitWindow; }},
};

// Texts with a variable part.
const std::set<QString> kVariable = {
    "lblCurrentSig",  // a signature's title
    "lblMessage",     // outcomes naming files and titles
    "lblMessage1",
};

TEST(TextFit, EveryFixedTextFitsItsControlInEveryMainState) {
    for (const WindowState& state : kStates) {
        GuiApp gui;
        App& app = gui.start({Record("First", "-- \r\nJo"), Record("Second", "-- \r\nJo again")});
        state.prepare(app);
        QWidget& view = state.view(gui);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view)) << state.name;
        for (const Clipped& c : clippedTexts(view, kVariable)) {
            ADD_FAILURE() << state.name << ": " << c;
        }
    }
}

// Every help line of the Preferences window fits it.
TEST(TextFit, EveryPreferencesHelpLineFits) {
    GuiApp gui;
    App& app = gui.start({Record("First", "-- \r\nJo")});
    app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
    ui::PreferencesWindow& f = app.preferencesWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.preferences));
    const auto* line = gui.preferences.findChild<QLabel*>("lblHelp");
    for (ui::Control* control : f.controls()) {
        if (control->onMouseMove) {
            f.userMouseMove(*control);
            if (const std::optional<Clipped> c = labelClipped(*line)) {
                ADD_FAILURE() << control->name() << ": " << *c;
            }
        }
    }
    for (const char* message : {"Click the newsreader's window; any other button cancels.",
                                "Replace the parts of the title that change, such as a folder "
                                "or a subject, with *.",
                                "Another program holds the pointer; try again."}) {
        f.lblHelp.setText(message);
        if (const std::optional<Clipped> c = labelClipped(*line)) {
            ADD_FAILURE() << *c;
        }
    }
}

// The faces the layouts name are drawn in the metric-compatible families the set-up
// installs, not in whatever the system would substitute.
TEST(TextFit, TheNamedFacesResolveToInstalledLiberationFamilies) {
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"MS Sans Serif", "Liberation Sans"},    {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"courier new", "Liberation Mono"},      {"Courier", "Liberation Mono"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QFontInfo(qt::toQFont({c.face, 8.25, false})).family(), c.family) << c.face;
    }
}

// The status line and the editor's message line are left out above for their texts that
// name files and titles; the messages without a variable part fit all the same.
TEST(TextFit, EveryFixedMessageFitsItsLine) {
    GuiApp gui;
    App& app = gui.start({Record("First", "-- \r\nJo")});
    app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow));
    const struct {
        ui::Control& line;
        const char* message;
    } cases[] = {
        {app.mainWindow.lblMessage, " Configuration saved."},
        {app.mainWindow.lblMessage, " Previous configuration loaded."},
        {app.mainWindow.lblMessage, " Header / Footer information saved."},
        {app.mainWindow.lblMessage, "Changes have been cancelled."},
        {app.mainWindow.lblMessage, "Starting up Agent..."},
        {app.mainWindow.lblMessage, " Pick your settings, don't forget to save!"},
        {app.mainWindow.lblMessage, " File not found. Click browse to search for file."},
        {app.mainWindow.lblMessage, " Signature will be deleted on next database purge."},
        {app.mainWindow.lblMessage, " Purging of signature has been cancelled."},
        {app.mainWindow.lblMessage, "Reading file, importing signatures..."},
        {app.mainWindow.lblMessage, " No newsreader started: choose one on the Setup tab."},
        {app.mainWindow.lblEditorMessage,
         "Blank lines at the end of your signature will be deleted."},
        {app.mainWindow.lblEditorMessage, "Changes to signature block discarded."},
        {app.mainWindow.lblEditorMessage, "Select a signature to edit from the selections above."},
    };
    for (const auto& c : cases) {
        c.line.setText(c.message);
        const auto* label = qobject_cast<QLabel*>(gui.mainWindow.widgetFor(c.line));
        if (const std::optional<Clipped> clipped = labelClipped(*label)) {
            ADD_FAILURE() << *clipped;
        }
    }
}

// A pane of the status bar is one line high, and its label wraps at word breaks: the
// countdown's longest text fits the width the label leaves it, in one line.
TEST(TextFit, TheLongestCountdownTakesOneLineOfItsPane) {
    GuiApp gui;
    App& app = gui.start({Record("First", "-- \r\nJo")});
    countFromTheLongestDelay(app);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow));
    const auto* pane =
        qobject_cast<QLabel*>(gui.mainWindow.widgetFor(app.mainWindow.lblTimeRemaining));
    ASSERT_EQ(pane->text(), " Next signature switch will be in 300 seconds.");
    EXPECT_LE(pane->fontMetrics().horizontalAdvance(pane->text()),
              qt::labelTextRoom(*pane).room.width());
    EXPECT_FALSE(labelClipped(*pane));
}

TEST(TextFit, ACutVariableTextShowsWholeAsATooltip) {
    GuiApp gui;
    App& app = gui.start({Record("First", "-- \r\nJo")});
    app.mainWindow.setCurrentTabNumber(MainWindow::SetupTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow));
    QWidget* path = gui.mainWindow.widgetFor(app.mainWindow.txtSigFile);
    QWidget* title = gui.mainWindow.widgetFor(app.mainWindow.lblCurrentSig);

    const std::string longPath = "/home/someone/" + std::string(120, 'n') + "/.signature";
    app.mainWindow.txtSigFile.setText(longPath);
    EXPECT_EQ(path->toolTip().toStdString(), longPath);
    app.mainWindow.txtSigFile.setText("/home/someone/.signature");
    EXPECT_EQ(path->toolTip(), "");

    const std::string longTitle(100, 'W');
    app.mainWindow.lblCurrentSig.setText(longTitle);
    EXPECT_EQ(title->toolTip().toStdString(), longTitle);
    // A tooltip of the program's own stands whatever the text.
    app.mainWindow.lblCurrentSig.setToolTip("The title");
    EXPECT_EQ(title->toolTip(), "The title");
}

// A sentence too wide for its status pane is cut where the pane ends, and says so with
// "…"; the whole sentence is the tooltip, and one that fits shows as it is.
TEST(TextFit, AStatusPaneEndsACutSentenceWithAnEllipsis) {
    GuiApp gui;
    App& app = gui.start({Record("First", "-- \r\nJo")});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow));
    const auto* pane = qobject_cast<QLabel*>(gui.mainWindow.widgetFor(app.mainWindow.lblMessage));
    const std::string sentence =
        "The signature file /home/someone/.local/share/quillbox/sigfile.txt "
        "could not be written: Is a directory.";
    ShowProblem(app, sentence);
    const QString shown = pane->text();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(QString::fromStdString(" " + sentence).startsWith(shown.chopped(1)))
        << shown.toStdString();
    EXPECT_FALSE(qt::labelTextRoom(*pane).cut());
    EXPECT_EQ(pane->toolTip().toStdString(), " " + sentence);

    ShowStatus(app, " Configuration saved.");
    EXPECT_EQ(pane->text(), " Configuration saved.");
}

// Each help text in the face it first shows in and in the smaller one after the first rest.
TEST(TextFit, EveryHelpTextFitsTheHelpLine) {
    GuiApp gui;
    App& app = gui.start({Record("First", "-- \r\nJo")});
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::SetupTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui.mainWindow));
    std::vector<ui::Control*> helpers;
    for (ui::Control* control : f.controls()) {
        if (control->onMouseMove && control->isShown()) {
            helpers.push_back(control);
        }
    }
    const auto* line = gui.mainWindow.findChild<QLabel*>("lblSetupHelp");
    for (bool rested : {false, true}) {
        for (ui::Control* control : helpers) {
            if (rested) {
                ClearHelpLine(app);
            }
            f.userMouseMove(*control);
            if (const std::optional<Clipped> c = labelClipped(*line)) {
                ADD_FAILURE() << (rested ? "after a rest: " : "first: ") << *c;
            }
            if (!rested) {
                // Back to the starting face for the next one.
                f.lblSetupHelp.setFont({"Times New Roman", 9, true});
            }
        }
    }
}

}  // namespace
}  // namespace qbx::testing
