#pragma once

// The file dialog's "Executable Files" entry: Linux programs carry no extension, so the
// entry keeps the files that may be executed, whatever their name, and every folder.

#include <QSortFilterProxyModel>

class QFileDialog;

namespace qbx::qt {

class ExecutableFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Off, every entry passes.
    void setActive(bool active);
    bool active() const { return active_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool active_ = false;
};

// Makes the dialog's filter entry at `entry` (its name filters set already) the executable
// entry: the filter works while that entry is chosen, and the entry shows its description
// alone, because the pattern Qt needs there ("*") is not what it keeps.
void FilterExecutables(QFileDialog& dialog, ExecutableFilter& filter, int entry);

}  // namespace qbx::qt
