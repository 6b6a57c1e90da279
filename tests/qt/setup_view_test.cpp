// The Setup tab's windows through the Qt front end: the welcome form over the main window,
// after a conversion and on a first run, and the file dialogs as the choosers ask for them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/newsreader_chooser.h"
#include "gui_fixture.h"
#include "qt/desktop_identity.h"
#include "qt/executable_filter.h"
#include "qt/qt_services.h"
#include "support/temporary_folder.h"

namespace qbx::testing {
namespace {

// Checks the windows around setting the program up: the welcome form after a conversion and on a
// first run, the save question, the file dialogs, the program's icon and the filter for
// executables. The welcome and icon tests run the whole program through GuiApp, and what they
// write into the data folder before start decides which page appears. The dialog tests prepare a
// QFileDialog from a request and inspect it without opening it. The save question really opens, so
// a timer has to answer it.
TEST(WelcomeFormView, ShownOverADisabledMainWindowAfterAnOldConfigurationUntilOk) {
    GuiApp gui;
    // The configuration and database must be in place before start, which here runs on whatever
    // the folder holds.
    gui.test.writeConfig({"TargetSignature=C:\\AGENT\\SIG.TXT"});
    gui.test.writeDatabase({Record("First", "-- \r\nJo")});
    gui.start();

    ASSERT_TRUE(gui.welcome.isVisible());
    EXPECT_TRUE(gui.mainWindow.isVisible())
        << gui.app.mainWindow.visible() << " " << int(gui.app.mainWindow.state());
    EXPECT_FALSE(gui.mainWindow.isEnabled());
    EXPECT_EQ(gui.welcome.windowTitle(), QStringLiteral("Welcome to Quillbox!"));
    EXPECT_EQ(gui.welcome.findChild<QLabel*>("Label1")->text(),
              QStringLiteral("Press F10 at the main program for more information on the "
                             "changes since .99b2."));
    auto* exit = gui.mainWindow.findChild<QPushButton*>("cmdExit");
    // The button is disabled along with its window, so this click must not reach the program. The
    // same click after the form has closed shows that the button does work.
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_EQ(gui.test.fakes.process.endRequests, 0);

    // The form takes the focus back on its timer.
    gui.mainWindow.activateWindow();
    // The timer is ticked by hand, so the test does not depend on its interval.
    gui.app.welcome.keepInFrontTimer.tick();
    // Activation goes through the window system and may come later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&gui] { return QApplication::activeWindow() == &gui.welcome; }));

    QTest::mouseClick(gui.welcome.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(gui.welcome.isVisible());
    EXPECT_TRUE(gui.mainWindow.isEnabled());
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_GT(gui.test.fakes.process.endRequests, 0);
}

TEST(WelcomeFormView, AFirstRunShowsItsOwnPageNamingTheTargetFileUntilOk) {
    GuiApp gui;
    // Nothing was written to the data folder, which is what makes this a first run.
    gui.start();
    ASSERT_TRUE(gui.welcome.isVisible());
    EXPECT_FALSE(gui.mainWindow.isEnabled());
    // A widget that does not exist counts as not visible.
    const auto visible = [&gui](const char* name) {
        const QWidget* widget = gui.welcome.findChild<QWidget*>(name);
        return widget && widget->isVisible();
    };
    for (const char* name : {"picFirstRun", "lblFirstRun", "txtSignatureFile"}) {
        EXPECT_TRUE(visible(name)) << name;
    }
    for (const char* name : {"Picture1", "Label1"}) {
        EXPECT_FALSE(visible(name)) << name;
    }
    EXPECT_EQ(gui.welcome.findChild<QLabel*>("lblFirstRun")->text(),
              QStringLiteral("Press F1 at the main window to read the documentation."));
    // The path can be copied from its box, and each newsreader's line stands on a line of
    // its own.
    const QString file = QString::fromStdString(gui.test.folder() + "/sigfile.txt");
    auto* path = gui.welcome.findChild<QLineEdit*>("txtSignatureFile");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->text(), file);
    EXPECT_TRUE(path->isReadOnly());
    auto* settings = gui.welcome.findChild<QPlainTextEdit*>("txtNewsreaderSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isReadOnly());
    // Whole lines are compared, so the four leading spaces count and the path must not be broken
    // over two lines.
    EXPECT_TRUE(settings->toPlainText()
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral("    sigfile=") + file));
    // The pane may be too narrow for the path; its tooltip holds the whole sentence.
    EXPECT_EQ(widget<QLabel>(gui, "lblMessage").toolTip(),
              QStringLiteral(" Quillbox writes your signature into ") + file + QLatin1Char('.'));

    QTest::mouseClick(gui.welcome.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(gui.welcome.isVisible());
    EXPECT_TRUE(gui.mainWindow.isEnabled());
}

// The first run's ways to signatures of one's own, clicked through the real buttons: the
// page closes and the main window takes the user on.
TEST(WelcomeFormView, TheFirstRunsButtonsCloseItAndLeadToTheEditorOrTheImport) {
    const struct {
        const char* button;
        int tab;
        // The checks return nothing because the ASSERT macros need a void function; a failed one
        // leaves only the check, not the test around it.
        std::function<void(GuiApp&)> check;
    } cases[] = {
        {"cmdNewSignature", ui::MainWindow::EditorTab,
         [](GuiApp& gui) {
             ASSERT_EQ(gui.test.fakes.inputBox.requests.size(), 1u);
             EXPECT_EQ(gui.app.mainWindow.lstCurrentSig.items(),
                       (std::vector<std::string>{"Welcome to QBX!", "Mine"}));
         }},
        {"cmdImportSignatures", ui::MainWindow::DatabaseTab,
         [](GuiApp& gui) {
             // The scripted dialog service records the request, so no real file dialog opens.
             ASSERT_EQ(gui.test.fakes.fileDialogs.openRequests.size(), 1u);
             EXPECT_EQ(gui.test.fakes.fileDialogs.openRequests[0].title,
                       "Import Agent Signature Database...");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        GuiApp gui;
        // Scripted before start so that it is ready when the button asks for a title; it becomes
        // the second entry of the list.
        gui.test.fakes.inputBox.answers = {"Mine"};
        gui.start();
        ASSERT_TRUE(gui.welcome.isVisible());
        EXPECT_EQ(gui.welcome.findChild<QLabel*>("lblExample")->text(),
                  QStringLiteral("The one signature there now is only an example."));
        auto* button = gui.welcome.findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(gui.welcome.isVisible());
        EXPECT_TRUE(gui.mainWindow.isEnabled());
        EXPECT_EQ(gui.app.mainWindow.CurrentTabNumber(), c.tab);
        c.check(gui);
    }
}

// The question on the way out, as the desktop shows it: each button gives its answer, and
// closing the box is Cancel.
TEST(MessageBoxView, SaveDiscardOrCancelIsAnsweredByItsButtons) {
    using Choice = platform::MessageBoxes::SaveChoice;
    const struct {
        QMessageBox::StandardButton button;  // NoButton: Escape
        Choice choice;
    } cases[] = {
        {QMessageBox::Save, Choice::Save},
        {QMessageBox::Discard, Choice::Discard},
        {QMessageBox::Cancel, Choice::Cancel},
        {QMessageBox::NoButton, Choice::Cancel},
    };
    for (const auto& c : cases) {
        QMessageBox::StandardButtons buttons;
        // The question blocks its caller in an event loop of its own, so the answer must come from
        // a timer firing inside that loop.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The timer may fire before the box is up; it keeps running and looks again 10 ms
            // later.
            if (!box) {
                return;
            }
            answer.stop();
            // Noted while the box is open, since the comparison comes only after the question has
            // returned.
            buttons = box->standardButtons();
            if (c.button == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->button(c.button)->click();
            }
        });
        answer.start(10);
        const qt::DialogParent parent;
        qt::QtMessageBoxes boxes(parent);
        EXPECT_EQ(boxes.askSaveDiscardCancel("Quillbox", "Save them?"), c.choice);
        EXPECT_EQ(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    }
}

TEST(FileDialogView, TheTargetDialogAsksBeforeReplacingAndShowsHiddenFiles) {
    platform::FileDialogRequest request;
    request.title = "Target Signature File";
    request.filter = "Text Files | *.txt | All Files | *";
    request.initialFolder = "/tmp";
    request.initialFileName = ".signature";
    request.confirmOverwrite = true;
    request.showHidden = true;
    QFileDialog dialog;
    // The caller chooses between saving and opening; prepareFileDialog then adds what the request
    // asks for.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    qt::prepareFileDialog(dialog, request);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Target Signature File"));
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")}));
    // The option is a negative one: left off, it means that the dialog asks before replacing a
    // file.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.filter() & QDir::Hidden);
    EXPECT_EQ(dialog.directory().path(), QStringLiteral("/tmp"));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    // No entry of this filter is for executables, so the dialog gets no proxy model of that kind.
    EXPECT_EQ(qobject_cast<qt::ExecutableFilter*>(dialog.proxyModel()), nullptr);
    // The proposed name, hidden file or not.
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    EXPECT_TRUE(dialog.selectedFiles().constFirst().endsWith(QStringLiteral("/.signature")))
        << dialog.selectedFiles().constFirst().toStdString();
}

TEST(FileDialogView, AnOpenDialogTakesAMissingFileOnlyWhenAsked) {
    for (const bool mustExist : {true, false}) {
        SCOPED_TRACE(mustExist);
        platform::FileDialogRequest request;
        request.mustExist = mustExist;
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        qt::prepareFileDialog(dialog, request);
        // AnyFile lets the user name a file that does not exist, while ExistingFile refuses it.
        EXPECT_EQ(dialog.fileMode(), mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
}

TEST(FileDialogView, TheNewsreaderDialogListsExecutablesFirst) {
    platform::FileDialogRequest request;
    // Taken from the chooser itself, so the test covers the filter string the program really uses.
    request.filter = NewsreaderFileFilter();
    request.initialFolder = "/tmp";
    request.initialFileName = "slrn";
    request.mustExist = false;
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    qt::prepareFileDialog(dialog, request);
    EXPECT_EQ(
        dialog.nameFilters(),
        (QStringList{QStringLiteral("Executable Files (*)"), QStringLiteral("Shortcuts (*.lnk)"),
                     QStringLiteral("PIF Files (*.pif)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    EXPECT_EQ(dialog.selectedFiles().constFirst(), QStringLiteral("/tmp/slrn"));
    // The name filter of the first entry lets every name through, so it is this proxy model that
    // holds back files that may not be run. It starts active because that entry is the one
    // selected.
    auto* filter = qobject_cast<qt::ExecutableFilter*>(dialog.proxyModel());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->active());
    // The user picks another entry in the dialog's list of filters.
    auto* entries = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(entries, nullptr);
    // The executable entry lists what may be run, not every name: it shows no pattern.
    QStringList shown;
    for (int i = 0; i < entries->count(); ++i) {
        shown.append(entries->itemText(i));
    }
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Executable Files"), QStringLiteral("Shortcuts (*.lnk)"),
                           QStringLiteral("PIF Files (*.pif)"), QStringLiteral("All Files (*)")}));
    // Qt emits activated and textActivated only for a choice made by the user, not for
    // setCurrentIndex, so they are emitted by hand here.
    const auto choose = [entries](int index) {
        entries->setCurrentIndex(index);
        emit entries->activated(index);
        emit entries->textActivated(entries->itemText(index));
    };
    // Entry 3 is "All Files" and switches the proxy off; entry 0 is the executable one and
    // switches it on again.
    choose(3);
    EXPECT_FALSE(filter->active());
    choose(0);
    EXPECT_TRUE(filter->active());
    // A filter selected from code must switch the proxy off as well, not just one picked in the
    // box.
    dialog.selectNameFilter(QStringLiteral("PIF Files (*.pif)"));
    EXPECT_FALSE(filter->active());
}

TEST(ProgramIconView, EveryWindowShowsTheProgramsIcon) {
    // Called before the windows are made. A window without an icon of its own reports the
    // application's icon.
    qt::SetDesktopIdentity();
    GuiApp gui;
    gui.test.writeConfig({"TargetSignature=C:\\AGENT\\SIG.TXT"});
    gui.test.writeDatabase({Record("First", "-- \r\nJo")});
    gui.start();
    ASSERT_TRUE(gui.welcome.isVisible());
    for (const QWidget* window :
         {static_cast<QWidget*>(&gui.mainWindow), static_cast<QWidget*>(&gui.welcome)}) {
        EXPECT_FALSE(window->windowIcon().isNull()) << window->windowTitle().toStdString();
    }
    // Asks for a drawn picture, since an icon that is not null may still have no image to give.
    EXPECT_FALSE(QApplication::windowIcon().pixmap(48, 48).isNull());
    // The other tests see the toolkit's own default again.
    QApplication::setWindowIcon(QIcon());
}

TEST(ExecutableFilterTest, KeepsFoldersAndWhatMayBeExecutedWhateverItsName) {
    TemporaryFolder folder;
    WriteBytes(folder.path("slrn"), "#!/bin/sh\n");
    // The execute permission is what counts: "slrn" gets it and has no extension, while
    // "notes.exe" has the telling name but not the permission.
    ASSERT_EQ(::chmod(folder.path("slrn").c_str(), 0755), 0);
    WriteBytes(folder.path("notes.exe"), "text");
    ASSERT_TRUE(MakeFolders(folder.path("bin")));

    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(QString::fromStdString(folder.folder()));
    // The file model reads the folder in the background, so the test waits for all three entries
    // before it filters them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 3; }));
    qt::ExecutableFilter filter;
    filter.setSourceModel(&files);
    const auto shown = [&] {
        QStringList names;
        // The folder's index belongs to the file model and must be mapped before the proxy can use
        // it as a parent.
        const QModelIndex parent = filter.mapFromSource(root);
        for (int row = 0; row < filter.rowCount(parent); ++row) {
            names.append(filter.index(row, 0, parent).data().toString());
        }
        names.sort();
        return names;
    };
    // While inactive, the filter lets everything through.
    EXPECT_EQ(shown(), (QStringList{"bin", "notes.exe", "slrn"}));
    filter.setActive(true);
    // Only "notes.exe" goes; the folder stays, so that the user can still walk into it.
    EXPECT_EQ(shown(), (QStringList{"bin", "slrn"}));
}

}  // namespace
}  // namespace qbx::testing
