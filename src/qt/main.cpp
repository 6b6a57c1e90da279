// quillbox-window: answers quillbox's options as quillbox does, without a display; with
// none, or with --data-folder alone, the real services, the application and its windows
// shown through Qt.

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "base/advisory_lock.h"
#include "base/data_folder.h"
#include "base/file_calls.h"
#include "cli/command_line.h"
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

namespace {

// The window on the data folder the command line settled ("" for the default one).
int runWindow(int argc, char* argv[], qbx::platform::Environment& processEnvironment,
              const std::string& dataFolder) {
    // Without a display Qt would abort; say why in words instead.
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs(
            "Quillbox needs an X11 display to open its window, and none is set "
            "(DISPLAY is empty).\n",
            stderr);
        return EXIT_FAILURE;
    }
    // The options were the command line's: Qt sees only the program's name.
    std::vector<char*> arguments = qbx::qt::ArgumentsWithWindowClass(std::min(argc, 1), argv);
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    QApplication application(argumentCount, arguments.data());
    qbx::qt::UseBuiltInImageFormatsOnly();
    qbx::qt::SetDesktopIdentity();

    qbx::qt::DialogParent dialogParent;
    qbx::qt::QtFileDialogs fileDialogs(dialogParent);
    qbx::qt::QtInputBox inputBox(dialogParent);
    qbx::qt::QtMessageBoxes messages(dialogParent);
    qbx::platform::PosixProgramStarter programs;
    qbx::platform::PosixDocumentOpener documents;
    const std::unique_ptr<qbx::platform::WindowSystem> windows = qbx::platform::MakeWindowSystem();
    qbx::platform::PosixProcessControl process;
    qbx::platform::PosixClock clock;
    qbx::platform::PosixRandomSource random;
    qbx::qt::QtScreen screen;
    qbx::EnvironmentWithDataFolder environment(
        processEnvironment,
        dataFolder.empty() ? std::nullopt : std::optional<std::string>(dataFolder));
    qbx::platform::Services services{fileDialogs, inputBox, messages,   programs,
                                     documents,   *windows, process,    clock,
                                     random,      screen,   environment};
    const qbx::signatures::ProgramFiles files = qbx::signatures::LocateProgramFiles(environment);
    qbx::AdvisoryLock lock;
    if (!qbx::qt::ClaimDataFolder(files.dataFolder, lock, messages, *windows)) {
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
    qbx::qt::WindowView documentWindow(app.documentWindow);
    dialogParent.setMainWindow(mainWindow);
    // A quit the desktop asks for (the session ends) leaves through the program's own way
    // out, which saves a pending edit.
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [&app] { app.mainWindow.userDestroy(); });
    app.start();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    qbx::LetWritesPastTheSizeLimitFail();
    qbx::platform::PosixEnvironment environment(argc > 0 && argv[0] ? argv[0] : "");
    // The same options as quillbox's, so that --help and --version need no display.
    qbx::platform::PosixRandomSource random;
    random.seed(qbx::platform::PosixClock().seedValue());
    const auto openWindow = [&](const std::string& dataFolder) {
        return runWindow(argc, argv, environment, dataFolder);
    };
    return qbx::cli::RunCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                                    environment, random, std::cout, std::cerr, openWindow);
}
