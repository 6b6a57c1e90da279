#pragma once

// The file dialog's "Executable Files" entry: Linux programs carry no extension, so the
// entry keeps the files that may be executed, whatever their name, and every folder.

#include <QSortFilterProxyModel>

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

}  // namespace qbx::qt
