#include "support/fake_services.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qbx::testing {

bool FakeEnvironment::isWritableFolder(const std::string& path) {
    if (!writableFolders.empty()) {
        return std::find(writableFolders.begin(), writableFolders.end(), path) !=
               writableFolders.end();
    }
    return QFileInfo(QString::fromStdString(path)).isWritable();
}

bool FakeEnvironment::makeFolder(const std::string& path) {
    return QDir().mkpath(QString::fromStdString(path));
}

}  // namespace qbx::testing
