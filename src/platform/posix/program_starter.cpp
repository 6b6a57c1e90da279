#include "platform/posix/program_starter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace qbx::platform {

namespace {

// Starts a program without a shell and without tying its output to ours.
bool startDetached(const QString& program, const QStringList& arguments, std::string* error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached()) {
        return true;
    }
    if (error) {
        *error = process.errorString().toStdString();
    }
    return false;
}

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << QString::fromStdString(text);
    }
    return list;
}

}  // namespace

bool PosixProgramStarter::start(const std::string& program,
                                const std::vector<std::string>& arguments, StartWindowState,
                                std::string* error) {
    // The window manager decides how a new window first appears; the state is a wish that
    // the window tracking carries out once the window is found.
    return startDetached(QString::fromStdString(program), toQStringList(arguments), error);
}

bool PosixDocumentOpener::open(const std::string& path, std::string* error) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (error) {
            *error = "xdg-open, the desktop's file opener, is not installed";
        }
        return false;
    }
    return startDetached(opener, {QString::fromStdString(path)}, error);
}

}  // namespace qbx::platform
