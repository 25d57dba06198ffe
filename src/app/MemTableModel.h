#pragma once

// A grid model over one of the program's in-memory tables (the dictionary table and the
// language table of the Localization page).

#include <QAbstractTableModel>
#include <QList>

#include "MemTable.h"

namespace vorn {

class TMemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;     // the table's field; for a button column a name of its own
        QString caption;
        bool editable = false;
        QString button;    // not empty: a button column with this caption, no value
    };

    TMemTableModel(MemTable* table, QList<Column> columns, QObject* parent = nullptr);

    // The table's rows were replaced outside the model.
    void Reload();
    MemTable* Table() const { return table_; }
    const QList<Column>& Columns() const { return columns_; }
    int ColumnOf(const QString& field) const;  // -1 for none
    QString Field(int column) const { return columns_.value(column).field; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A caption of its own for a column (a translation).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Stores the value and reports it with valueEdited (only a changed value).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Stores a value without reporting it (the program's own changes).
    void SetValue(int row, const QString& field, const QVariant& value);

signals:
    void valueEdited(int row, const QString& field);
    // A value the table's file could not hold was refused; message says which and why.
    void valueRefused(const QString& message);

private:
    bool IsBoolean(int column) const;
    MemTable* table_;
    QList<Column> columns_;
};

}  // namespace vorn
