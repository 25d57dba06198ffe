/*
 * Presents a word list as a flat, read-only table for Qt views. rowCount takes its rows from the
 * list's Count, and columnCount and headerData use the fixed item constants. data reads each cell
 * straight from the record at that row. The model keeps only a pointer to the list, so whoever
 * changes the list must bracket the change with beginReset and endReset, or views keep stale row
 * counts.
 */
#include "WordListModel.h"

namespace vorn {

int WordListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent would be a child level, and it has no rows.
    return parent.isValid() ? 0 : list_->Count();
}

int WordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ItemCount;
}

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    // Only the display and edit roles carry values. Every other role, such as tooltip or
    // alignment, gets an empty QVariant, which views read as unset.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const TSozcuk* r = list_->Items(index.row());
    switch (index.column()) {
        case ItemID: return r->ID;
        case ItemNAME: return r->NAME;
        case ItemTRANSLANG: return r->TRANSLANG;
        case ItemDESCRIPTION: return r->DESCRIPTION;
        // Memo lines are separated by carriage returns. Each becomes a newline so a view shows
        // separate lines, and trimmed drops the outer whitespace, e.g. "a\rb\r" is shown as
        // "a\nb".
        case ItemMemoSTR: return QString(r->MemoSTR).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed();
        case ItemTARIH: return DateTimeToStr(r->TARIH);
        case ItemSEC: return r->SEC;
        case ItemKEZ: return r->KEZ;
        case ItemREVISED: return r->REVISED;
        case ItemMODIFIED: return r->MODIFIED;
        default: return {};
    }
}

QVariant WordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* captions[ItemCount] = {"id",   "Word",  "TransLang.", "Description",
                                              "Memo", "Date",  "Select",     "Times",
                                              "Register", "Revised", "Modified"};
    // Captions follow the order of the item constants. Vertical headers, other roles and
    // out-of-range sections fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ItemCount)
        return QString::fromLatin1(captions[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace vorn
