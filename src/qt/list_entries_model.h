#pragma once

// The rows a list control's view shows: the control's entries as it last showed them,
// shared with the model, each turned into the widget's text only when the view asks for
// its row. A change reaches the view as the rows inserted, removed or replaced, so that
// the view keeps its place; one that both removes and inserts rows shows the list afresh.

#include <QAbstractListModel>

#include "base/shared_texts.h"

namespace qbx::qt {

class ListEntriesModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    const SharedTexts& entries() const { return shown_; }
    void show(const SharedTexts& wanted);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    SharedTexts shown_;
};

}  // namespace qbx::qt
