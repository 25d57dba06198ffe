#pragma once

#include <QAbstractTableModel>

#include "Sozcuk.h"

namespace vorn {

// A read-only table over a word list, one column per field in item order.
class WordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WordListModel(const TSozcukList* list, QObject* parent = nullptr)
        : QAbstractTableModel(parent), list_(list) {}
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TSozcukList* list_;
};

}  // namespace vorn
