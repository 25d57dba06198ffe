/*
 * Shows a MemTable through a fixed list of columns, each naming a table field, a caption, whether
 * it may be edited and an optional button caption. Values are read from the table on every request
 * and nothing is cached, so Reload only needs to reset views. Boolean fields show up as check
 * boxes and other fields as strings, while button columns carry no value. Edits go through
 * setData, which refuses text that code page 1254 cannot encode and signals only real changes. The
 * program's own writes use SetValue, which never emits valueEdited.
 */
#include "MemTableModel.h"

#include "Cp1254.h"

namespace vorn {

TMemTableModel::TMemTableModel(MemTable* table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {}

void TMemTableModel::Reload() {
    // The reset pair makes attached views drop every index and query rows and columns again.
    beginResetModel();
    endResetModel();
}

int TMemTableModel::ColumnOf(const QString& field) const {
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].field == field) return c;
    return -1;
}

int TMemTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : table_->rowCount();
}

int TMemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

bool TMemTableModel::IsBoolean(int column) const {
    // columns_.value hands back an empty Column for an out-of-range column instead of reading past
    // the end.
    const int f = table_->fieldIndex(columns_.value(column).field);
    return f >= 0 && table_->fields()[f].type == MemTable::Type::Boolean;
}

QVariant TMemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_->rowCount()) return {};
    const Column& c = columns_[index.column()];
    // Button columns report nothing for any role; their drawing belongs to the view.
    if (!c.button.isEmpty()) return {};
    const QVariant v = table_->value(index.row(), c.field);
    // Boolean fields answer only CheckStateRole, so no "true" or "false" text is shown next to the
    // box.
    if (IsBoolean(index.column())) {
        if (role == Qt::CheckStateRole) return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) return v.toString();
    return {};
}

QVariant TMemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columns_.value(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TMemTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role) {
    // Only horizontal captions within the column range, given through EditRole or DisplayRole, are
    // stored.
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) ||
        section < 0 || section >= columns_.size())
        return false;
    columns_[section].caption = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TMemTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column& c = columns_[index.column()];
    if (c.editable && c.button.isEmpty())
        f |= IsBoolean(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool TMemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Non-editable cells, button columns and invalid indexes fail here before anything is read.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    const QString field = columns_[index.column()].field;
    QVariant v = value;
    if (IsBoolean(index.column())) {
        if (role != Qt::CheckStateRole) return false;
        // Only Qt::Checked (2) stores true; Unchecked (0) and PartiallyChecked (1) both store
        // false.
        v = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (!cp1254::canEncode(value.toString())) {
        // The refused text is reported through valueRefused instead of being cut down to what the
        // code page can hold.
        emit valueRefused(QStringLiteral("\"%1\" holds characters that code page 1254 cannot "
                                         "hold; %2 was not changed.")
                              .arg(value.toString(), field));
        return false;
    }
    const QVariant before = table_->value(index.row(), field);
    table_->setValue(index.row(), table_->fieldIndex(field), v);
    // Writing a value equal to the stored one succeeds without signals, so a view that re-commits
    // an unchanged cell causes no valueEdited.
    if (table_->value(index.row(), field) == before) return true;
    // dataChanged covers the whole row, from column 0 to the last column.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit valueEdited(index.row(), field);
    return true;
}

// Stores the value without comparing it and without valueEdited; only views are told, through
// dataChanged for the row.
void TMemTableModel::SetValue(int row, const QString& field, const QVariant& value) {
    table_->setValue(row, table_->fieldIndex(field), value);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace vorn

#include "moc_MemTableModel.cpp"
