#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QSortFilterProxyModel>
#include <functional>

#include "Sozcuk.h"
#include "Status.h"

namespace vorn {

// The unbound data source of the word grid: reads and writes the records of a word list (not
// owned) by item number (the column positions 0 to 10 of SozcukItem) and keeps track of changes.
//
// Modified is set by every stored value, append, insert and delete. OnModify is called at the
// first change of each record since it was read (through DoModify); ModifyCount starts at 1 and
// grows by one per such call, so ModifyCount - 1 records have been changed.
class TSozcukDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSozcukDataSource(TSozcukList* list, QObject* parent = nullptr);

    TSozcukList* List() const { return list_; }
    TSozcuk* Record(int row) const;  // nullptr outside the list

    bool Modified() const { return modified_; }
    int ModifyCount() const { return modifyCount_; }
    std::function<void(TSozcukDataSource*)> OnModify;
    void DoModify(bool value);

    // The grid's record operations. Each new record takes the list's next ID.
    int AppendRecord();
    // A word the user adds at the end of the list: the reset trace (01.01.2001, no look-ups, no
    // readings), shown (SEC), in the section transLang that the end of the file belongs to. Its
    // word and meaning can be typed in the grid (IsNew); it is saved with the others.
    int AppendNewWord(const QString& transLang);
    bool IsNew(int row) const;
    // Takes back the word AppendNewWord added last while nothing is entered in it yet (its word,
    // meaning and memo empty): the row goes, and the list is as modified as it was before the
    // append unless something else changed since. False, doing nothing, for any other row.
    bool DropEmptyNewWord(int row);
    int InsertRecord(int index);
    void DeleteRecord(int index);

    // The value of a cell as the record holds it (null for item 8 and unknown items).
    QVariant GetValue(int row, int item) const;
    // Stores a cell value converted to the field's type: texts for items 1 to 4; a date-time
    // (QDateTime, a TDateTime number or date text; null stores 0) for 5; a boolean (bool,
    // "true"/"false" or a number) for 6 and 10; an integer (null stores 0) for 0, 7 and 9;
    // nothing for 8. Then marks the data as modified. A value that does not convert fails with
    // the conversion error and changes nothing.
    Status SetValue(int row, int item, const QVariant& value);

    // Brackets a change of the whole list (a word file being read into it).
    void BeginDataChange() { beginResetModel(); }
    void DataChanged() { endResetModel(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString ColumnCaption(int item);

signals:
    // A value typed into the grid did not convert; message is the conversion error.
    void valueRejected(const QString& message);

private:
    TSozcukList* list_;
    QSet<const TSozcuk*> new_;  // records added by AppendNewWord
    // The last of them, and the modification state before it came.
    const TSozcuk* lastNew_ = nullptr;
    bool modifiedBeforeNew_ = false;
    int modifyCountBeforeNew_ = 0;
    bool modified_ = false;
    int modifyCount_ = 1;
};

// The record filter of the word grid: admits the records whose SEC is true (one record per head
// word, the one holding all its meanings). Rows have no numbers in the row indicator.
class TSecFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column caption of its own (a translation), kept when the data source is replaced.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QHash<int, QString> captions_;
};

// Delphi-style text to boolean: "true"/"false" in any letter case, or an integer (0 is false).
bool StrToBool(QStringView text, bool* out);

}  // namespace vorn
