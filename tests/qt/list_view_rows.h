#pragma once

// A list view's rows as a user sees them: their texts, which are selected, where each lies.

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QStringList>
#include <vector>

namespace qbx::testing {

inline QModelIndex listRow(const QListView& list, int row) {
    return list.model()->index(row, 0);
}

inline int listRowCount(const QListView& list) {
    return list.model()->rowCount();
}

inline QStringList listTexts(const QListView& list) {
    QStringList texts;
    for (int row = 0; row < listRowCount(list); ++row) {
        texts.append(listRow(list, row).data().toString());
    }
    return texts;
}

inline std::vector<int> selectedRows(const QListView& list) {
    std::vector<int> rows;
    for (int row = 0; row < listRowCount(list); ++row) {
        if (list.selectionModel()->isSelected(listRow(list, row))) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The middle of a row, in the coordinates of the view's viewport.
inline QPoint rowCentre(const QListView& list, int row) {
    return list.visualRect(listRow(list, row)).center();
}

}  // namespace qbx::testing
