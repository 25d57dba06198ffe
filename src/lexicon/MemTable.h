#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace vorn {

// A small in-memory table: a field list with stored, calculated and lookup fields, and rows in
// the order they were added (no index, no key). A stored value is a null QVariant (no value),
// a QString or a bool; strings longer than their field are cut to its size.
class MemTable {
public:
    enum class Kind { Stored, Calculated, Lookup };
    enum class Type { String, Boolean };
    struct Field {
        QString name;
        Kind kind;
        Type type;
        int size;  // characters for strings; 2 for booleans
    };

    explicit MemTable(QList<Field> fields);
    virtual ~MemTable() = default;

    const QList<Field>& fields() const { return fields_; }
    int fieldIndex(QStringView name) const;  // ignoring case; -1 when there is none
    QList<int> storedFields() const;

    int rowCount() const { return int(rows_.size()); }
    // Calculated and lookup fields are computed whenever they are read.
    QVariant value(int row, int field) const;
    QVariant value(int row, QStringView name) const;
    QString text(int row, QStringView name) const { return value(row, name).toString(); }
    // Stores a value of a stored field (converted to the field's type, strings cut to size).
    void setValue(int row, int field, const QVariant& v);
    void setValue(int row, QStringView name, const QVariant& v);

    int appendRow();  // a row with every field null; returns its index
    void removeRow(int row);
    void clear();

    // False after a reading of the table's file that stopped at an error: the table then holds
    // only the rows before it and must not replace that file.
    bool readComplete = true;
    // contentHash of the table's file as last read or written (see textfile::writeAtomically).
    mutable QByteArray fileHash;

protected:
    virtual QVariant computed(int row, int field) const;

private:
    QList<Field> fields_;
    QList<QVariantList> rows_;
};

class LanguageTable;

// The dictionary table: one row per dictionary.
class LexionListTable : public MemTable {
public:
    explicit LexionListTable(const LanguageTable* languages = nullptr);
    void setLanguages(const LanguageTable* languages) { languages_ = languages; }

protected:
    QVariant computed(int row, int field) const override;

private:
    const LanguageTable* languages_;
};

// The language table: language id, display name, sample sentence.
class LanguageTable : public MemTable {
public:
    LanguageTable();
    // Locale of the first row whose ID equals id exactly; empty when there is none.
    QString localeOf(const QString& id) const;
};

}  // namespace vorn
