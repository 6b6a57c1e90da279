#include "qt/executable_filter.h"

#include <QFileSystemModel>

namespace qbx::qt {

void ExecutableFilter::setActive(bool active) {
    if (active != active_) {
        active_ = active;
        invalidateFilter();
    }
}

bool ExecutableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!active_ || !files) {
        return true;
    }
    const QFileInfo info = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    return info.isDir() || info.isExecutable();
}

}  // namespace qbx::qt
