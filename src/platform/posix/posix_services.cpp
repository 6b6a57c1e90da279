#include "platform/posix/posix_services.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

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

void PosixProcessControl::endProcess() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

Date PosixClock::today() {
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

std::uint32_t PosixClock::seedValue() {
    return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
}

double PosixRandomSource::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

std::string PosixEnvironment::programFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string PosixEnvironment::executableName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

std::optional<std::string> PosixEnvironment::variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) {
        return std::nullopt;
    }
    return std::string(value);
}

bool PosixEnvironment::isWritableFolder(const std::string& folder) {
    const QFileInfo info(QString::fromStdString(folder));
    return info.isDir() && info.isWritable();
}

bool PosixEnvironment::makeFolder(const std::string& folder) {
    return QDir().mkpath(QString::fromStdString(folder));
}

}  // namespace qbx::platform
