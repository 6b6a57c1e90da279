/*
 * Reads and replaces whole files through Qt, turning each failure into a false or empty result and
 * a reason for the caller to show.
 */
#include "core/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qbx {

namespace {

// fromStdString reads the path as UTF-8.
QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

// Callers that need no reason may pass null.
void setError(std::string* error, const QString& reason) {
    if (error) {
        *error = reason.toStdString();
    }
}

}  // namespace

bool FileExists(const std::string& path) {
    const QFileInfo info(qPath(path));
    // A folder of that name does not count.
    return !path.empty() && info.exists() && info.isFile();
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    QFile file(qPath(path));
    if (path.empty()) {
        setError(error, QStringLiteral("No file name given"));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll also returns an empty array on failure, so only this check tells a failed read from
    // an empty file.
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return bytes.toStdString();
}

bool ReplaceWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
    if (path.empty()) {
        setError(error, QStringLiteral("No file name given"));
        return false;
    }
    QSaveFile file(qPath(path));
    // Where no temporary file can be made in the folder, open fails instead of writing over the
    // old file directly.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    // The old file is replaced only here.
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

}  // namespace qbx
