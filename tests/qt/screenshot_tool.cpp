// Renders the main window offscreen with each tab in front, on a data folder holding a few
// sample signatures, and saves one PNG per tab (menu bar included) into the folder given;
// then the debug window, the Preferences window and both pages of the welcome form.
//
//   QT_QPA_PLATFORM=offscreen quillbox_screenshots docs/screenshots

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "app/help_line.h"
#include "app/switching.h"
#include "app/welcome.h"
#include "gui_fixture.h"
#include "ui/main_window.h"

namespace {

const std::vector<qbx::formats::SigRecord>& sampleSignatures() {
    using qbx::testing::Record;
    static const std::vector<qbx::formats::SigRecord> records = {
        Record("Plain and simple", "-- \r\nJo Bloggs\r\njo@example.org"),
        Record("Quote of the week",
               "-- \r\n\"The best way out is always through.\"\r\n   Robert Frost", true),
        Record("Usenet regular", "-- \r\nJo Bloggs  <jo@example.org>\r\nReading news since 1993"),
        Record("Short", "-- Jo", true),
    };
    return records;
}

struct Shot {
    int tab;
    const char* file;
};

bool save(const QPixmap& picture, const QString& path) {
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    qbx::testing::GuiApp gui;
    // The program works on the temporary folder, where start-up finds the target file
    // writable; the pictures show a target file a reader would recognise instead of the
    // folder's random name.
    qbx::App& app = gui.start(
        sampleSignatures(),
        {"SigTargetFile=.signature", "SigNewsreaderPath=/usr/bin/", "SigNewsreader=slrn"});
    const Shot shots[] = {
        {qbx::ui::MainWindow::MainTab, "main.png"},
        {qbx::ui::MainWindow::EditorTab, "editor.png"},
        {qbx::ui::MainWindow::SetupTab, "setup.png"},
        {qbx::ui::MainWindow::DatabaseTab, "database.png"},
        {qbx::ui::MainWindow::AboutTab, "about.png"},
    };
    // The program at work: a signature written and shown on the Main tab, one loaded in
    // the editor.
    qbx::SwitchSignatureNow(app, 2);
    app.settings.SigTargetFilepath = "~/News/";
    app.mainWindow.txtSigFile.setText("~/News/.signature");
    for (const Shot& shot : shots) {
        app.mainWindow.setCurrentTabNumber(shot.tab);
        if (shot.tab == qbx::ui::MainWindow::EditorTab) {
            app.mainWindow.userSelectItem(app.mainWindow.lstCurrentSig, 2);
        }
        if (shot.tab == qbx::ui::MainWindow::DatabaseTab) {
            app.mainWindow.userSelectItems(app.mainWindow.lstBatch, {0, 2});
        }
        QApplication::processEvents();
        if (!save(gui.mainWindow.grab(), output.filePath(QString::fromLatin1(shot.file)))) {
            return 1;
        }
    }
    // The Setup tab explaining the setting under the pointer.
    app.mainWindow.setCurrentTabNumber(qbx::ui::MainWindow::SetupTab);
    app.mainWindow.userMouseMove(app.mainWindow.chkUseHeaders);
    QApplication::processEvents();
    if (!save(gui.mainWindow.grab(), output.filePath(QStringLiteral("setup-help.png")))) {
        return 1;
    }

    // The debug window hanging from the main window's lower edge.
    app.mainWindow.setCurrentTabNumber(qbx::ui::MainWindow::MainTab);
    app.mainWindow.userMenu(app.mainWindow.mnuShowDebugWindow);
    app.debugWindow.refreshTimer.tick();
    QApplication::processEvents();
    const QPixmap main = gui.mainWindow.grab();
    const QPixmap debug = gui.debugWindow.grab();
    QPixmap both(std::max(main.width(), debug.width()), main.height() + debug.height());
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, main);
    painter.drawPixmap(0, main.height(), debug);
    painter.end();
    if (!save(both, output.filePath(QStringLiteral("debug-window.png")))) {
        return 1;
    }

    // The Preferences window, opened from the Special menu.
    app.mainWindow.userMenu(app.mainWindow.mnuShowDebugWindow);
    app.mainWindow.userMenu(app.mainWindow.mnuPreferences);
    QApplication::processEvents();
    if (!save(gui.preferences.grab(), output.filePath(QStringLiteral("preferences.png")))) {
        return 1;
    }
    app.preferencesWindow.userClick(app.preferencesWindow.cmdCancel);

    // The welcome form, as a converted configuration shows it, then as a first run shows
    // it, naming an installed program's target file; last, since it disables the main
    // window.
    qbx::ShowConversionWelcome(app);
    QApplication::processEvents();
    if (!save(gui.welcome.grab(), output.filePath(QStringLiteral("welcome.png")))) {
        return 1;
    }
    app.settings.SigTargetFilepath = "/home/jo/.local/share/quillbox/";
    app.settings.SigTargetFile = "sigfile.txt";
    qbx::ShowFirstRunWelcome(app);
    QApplication::processEvents();
    return save(gui.welcome.grab(), output.filePath(QStringLiteral("first-run.png"))) ? 0 : 1;
}
