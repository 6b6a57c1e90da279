// Quillbox: the real services, the application and its two windows shown through Qt.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/program.h"
#include "base/advisory_lock.h"
#include "base/file_calls.h"
#include "platform/posix/posix_services.h"
#include "platform/posix/program_starter.h"
#include "platform/window_system_factory.h"
#include "qt/desktop_identity.h"
#include "qt/image_formats.h"
#include "qt/qt_services.h"
#include "qt/single_instance.h"
#include "qt/window_view.h"
#include "signatures/configuration.h"
#include "signatures/program_files.h"

int main(int argc, char* argv[]) {
    qbx::LetWritesPastTheSizeLimitFail();
    // Without a display Qt would abort; say why in words instead.
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs(
            "Quillbox needs an X11 display to open its window, and none is set "
            "(DISPLAY is empty).\n",
            stderr);
        return EXIT_FAILURE;
    }
    std::vector<char*> arguments = qbx::qt::ArgumentsWithWindowClass(argc, argv);
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    QApplication application(argumentCount, arguments.data());
    qbx::qt::UseBuiltInImageFormatsOnly();
    qbx::qt::SetDesktopIdentity();

    qbx::qt::QtFileDialogs fileDialogs;
    qbx::qt::QtInputBox inputBox;
    qbx::qt::QtMessageBoxes messages;
    qbx::platform::PosixProgramStarter programs;
    qbx::platform::PosixDocumentOpener documents;
    const std::unique_ptr<qbx::platform::WindowSystem> windows = qbx::platform::MakeWindowSystem();
    qbx::platform::PosixProcessControl process;
    qbx::platform::PosixClock clock;
    qbx::platform::PosixRandomSource random;
    qbx::qt::QtScreen screen;
    qbx::platform::PosixEnvironment environment(argv[0]);
    qbx::platform::Services services{fileDialogs, inputBox, messages,   programs,
                                     documents,   *windows, process,    clock,
                                     random,      screen,   environment};

    const qbx::signatures::ProgramFiles files = qbx::signatures::LocateProgramFiles(environment);
    const std::string& dataFolder = files.dataFolder;
    qbx::AdvisoryLock lock;
    if (!qbx::qt::ClaimDataFolder(dataFolder, lock, messages, *windows)) {
        return EXIT_SUCCESS;
    }

    qbx::Program app(services);
    // The database is read while the windows are built; start-up shows what was read in
    // its turn, after the newsreader is launched.
    app.tableReadAhead.start(
        qbx::signatures::ReadConfiguration(files).loaded.settings.SigDBaseFile);
    // The views watch the windows before start-up shows them.
    qbx::qt::WindowView splash(app.splash);
    qbx::qt::WindowView mainWindow(app.mainWindow);
    qbx::qt::WindowView targetChooser(app.targetChooser);
    qbx::qt::WindowView newsreaderChooser(app.newsreaderChooser);
    qbx::qt::WindowView importChooser(app.importChooser);
    qbx::qt::WindowView welcome(app.welcome);
    qbx::qt::WindowView waitWindow(app.launchWait);
    qbx::qt::WindowView debugWindow(app.debugWindow);
    qbx::qt::WindowView preferences(app.preferencesWindow);
    // A quit the desktop asks for (the session ends) leaves through the program's own way
    // out, which saves a pending edit.
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [&app] { app.mainWindow.userDestroy(); });
    app.start();
    return QApplication::exec();
}
