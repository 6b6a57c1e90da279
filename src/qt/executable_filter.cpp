#include "qt/executable_filter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>

#include "qt/file_filter.h"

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

void FilterExecutables(QFileDialog& dialog, ExecutableFilter& filter, int entry) {
    // Qt's own dialog lists its name filters in this box; an entry is followed by its
    // place, as its shown text is not the filter it stands for.
    auto* entries = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const QStringList filters = dialog.nameFilters();
    if (!entries || entry >= entries->count() || entry >= filters.size()) {
        return;
    }
    entries->setItemText(entry, fileFilterDescription(filters.at(entry)));
    const auto follow = [&filter, entry](int chosen) { filter.setActive(chosen == entry); };
    QObject::connect(entries, &QComboBox::currentIndexChanged, &filter, follow);
    follow(entries->currentIndex());
}

}  // namespace qbx::qt
