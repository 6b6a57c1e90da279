/*
 * Keeps a list view in step with its entries by announcing the one splice that separates the old
 * list from the new. The view then reads its rows back through rowCount and data, which answer
 * from shown_.
 */
#include "qt/list_entries_model.h"

#include "qt/list_sync.h"
#include "qt/text_edge.h"

namespace qbx::qt {

void ListEntriesModel::show(const SharedTexts& wanted) {
    if (wanted.isSameAs(shown_)) {
        return;
    }
    // Worked out while shown_ still holds the old rows to compare with.
    const ListSplice splice = spliceBetween(shown_, wanted);
    const int first = splice.start;
    if (splice.removed == splice.inserted) {
        shown_ = wanted;
        if (splice.removed > 0) {
            emit dataChanged(index(first), index(first + splice.removed - 1));
        }
    } else if (splice.inserted == 0) {
        // Qt's row ranges include their last row: two rows removed at 3 are rows 3 to 4.
        beginRemoveRows(QModelIndex(), first, first + splice.removed - 1);
        shown_ = wanted;
        endRemoveRows();
    } else if (splice.removed == 0) {
        beginInsertRows(QModelIndex(), first, first + splice.inserted - 1);
        shown_ = wanted;
        endInsertRows();
    } else {
        beginResetModel();
        shown_ = wanted;
        endResetModel();
    }
}

int ListEntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant ListEntriesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    return toWidgetText(shown_[static_cast<std::size_t>(index.row())]);
}

}  // namespace qbx::qt
