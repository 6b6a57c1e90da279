#include "platform/posix/program_starter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include <QObject>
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

// Why a program cannot run, in words; empty when it may. A bare name is looked up in PATH
// as the start would, so that the usual failure, a newsreader not installed, says so.
std::string whyNotRunnable(const std::string& program) {
    if (program.empty()) {
        return "no program is named";
    }
    if (program.find('/') == std::string::npos) {
        if (QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty()) {
            return "no program named " + program + " is found in PATH";
        }
        return {};
    }
    struct stat info {};
    if (::stat(program.c_str(), &info) != 0) {
        return "the file " + program + " does not exist";
    }
    if (S_ISDIR(info.st_mode)) {
        return program + " is a folder, not a program";
    }
    if (::access(program.c_str(), X_OK) != 0) {
        return "the file " + program + " is not executable";
    }
    return {};
}

// Why the opener failed, in its own manual's words where it gives any.
std::string openerFailure(const std::string& opener, int status) {
    const std::string code = " (status " + std::to_string(status) + ")";
    switch (status) {
        case 3:
            return opener + " found no program to open the file with" + code;
        case 4:
            return opener + " could not open the file" + code;
        default:
            return opener + " ended with status " + std::to_string(status);
    }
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
    if (const std::string reason = whyNotRunnable(program); !reason.empty()) {
        if (error) {
            *error = reason;
        }
        return false;
    }
    return startDetached(QString::fromStdString(program), toQStringList(arguments), error);
}

PosixDocumentOpener::PosixDocumentOpener(std::string opener) : opener_(std::move(opener)) {}

void PosixDocumentOpener::open(const std::string& path, Failed failed) {
    const QString opener = QStandardPaths::findExecutable(QString::fromStdString(opener_));
    if (opener.isEmpty()) {
        failed(opener_ + ", the desktop's file opener, is not installed");
        return;
    }
    // Not detached, so that its end is seen; nothing holds it, so that a viewer still open
    // when the program ends stays open.
    auto* process = new QProcess();
    process->setProgram(opener);
    process->setArguments({QString::fromStdString(path)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const std::string name = opener_;
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         // A crash is told by finished.
                         if (error == QProcess::FailedToStart) {
                             failed(process->errorString().toStdString());
                             process->deleteLater();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed, name](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit) {
                             failed(name + " ended abnormally");
                         } else if (code != 0) {
                             failed(openerFailure(name, code));
                         }
                         process->deleteLater();
                     });
    process->start();
}

}  // namespace qbx::platform
