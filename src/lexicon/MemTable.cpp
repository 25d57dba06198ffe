/*
 * Keeps small tables in memory as lists of QVariant rows, with one slot per field in field order.
 * One value call serves stored, calculated and lookup fields: stored slots are returned as held,
 * and the rest come from the virtual computed, which the base class answers with a null value.
 * setValue is the only way values enter a row, and it converts them to the field's type and size.
 * LexionListTable builds a file name from Name and looks up a language's Locale through the
 * LanguageTable it points to.
 */
#include "MemTable.h"

namespace vorn {

MemTable::MemTable(QList<Field> fields) : fields_(std::move(fields)) {}

// A linear, case-insensitive search: of two fields differing only in case, the first wins. An
// unknown name gives -1, which value and setValue then treat as out of range.
int MemTable::fieldIndex(QStringView name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QList<int> MemTable::storedFields() const {
    QList<int> out;
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].kind == Kind::Stored) out << i;
    return out;
}

QVariant MemTable::value(int row, int field) const {
    // Any bad row or field, including -1 from an unknown name, yields a null QVariant.
    if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size()) return {};
    if (fields_[field].kind != Kind::Stored) return computed(row, field);
    return rows_[row][field];
}

QVariant MemTable::value(int row, QStringView name) const { return value(row, fieldIndex(name)); }

void MemTable::setValue(int row, int field, const QVariant& v) {
    // Out-of-range writes and writes to calculated or lookup fields are silently ignored. A null
    // value clears the slot.
    if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size()) return;
    const Field& f = fields_[field];
    if (f.kind != Kind::Stored) return;
    QVariant stored;
    if (!v.isNull()) {
        if (f.type == Type::Boolean) {
            if (v.typeId() == QMetaType::Bool) {
                stored = v.toBool();
            } else {
                // A non-bool value counts as true only for the text "1" or "true" in any case,
                // after trimming; "Yes" and "0" both store false.
                const QString t = v.toString().trimmed();
                stored = t == QLatin1String("1") || t.compare(u"true", Qt::CaseInsensitive) == 0;
            }
        } else {
            // Any other value is stored as its text cut to the field size: a 25-character name in
            // a 20-character field keeps its first 20.
            stored = v.toString().left(f.size);
        }
    }
    rows_[row][field] = stored;
}

void MemTable::setValue(int row, QStringView name, const QVariant& v) {
    setValue(row, fieldIndex(name), v);
}

int MemTable::appendRow() {
    // QVariantList(n) makes n default QVariants, so every field of the new row starts null.
    rows_.append(QVariantList(fields_.size()));
    return int(rows_.size()) - 1;
}

// Rows after the removed one move up by one, so row indices held by callers shift.
void MemTable::removeRow(int row) {
    if (row >= 0 && row < rows_.size()) rows_.removeAt(row);
}

// Only rows are dropped; fields, readComplete and fileHash stay as they were.
void MemTable::clear() { rows_.clear(); }

QVariant MemTable::computed(int, int) const { return {}; }

// ---------------------------------------------------------------------------------------------

LexionListTable::LexionListTable(const LanguageTable* languages)
    : MemTable({
          {QStringLiteral("Name"), Kind::Stored, Type::String, 20},
          {QStringLiteral("Description"), Kind::Stored, Type::String, 20},
          {QStringLiteral("Active"), Kind::Stored, Type::Boolean, 2},
          {QStringLiteral("FileName"), Kind::Calculated, Type::String, 20},
          {QStringLiteral("Lang_ID_pr"), Kind::Stored, Type::String, 20},
          {QStringLiteral("Lang_ID_sr"), Kind::Stored, Type::String, 20},
          {QStringLiteral("Lang_pr"), Kind::Lookup, Type::String, 30},
          {QStringLiteral("Lang_sr"), Kind::Lookup, Type::String, 30},
          {QStringLiteral("Voice_pr_name"), Kind::Stored, Type::String, 50},
          {QStringLiteral("Voice_sr_name"), Kind::Stored, Type::String, 50},
      }),
      languages_(languages) {}

QVariant LexionListTable::computed(int row, int field) const {
    const QString& name = fields()[field].name;
    if (name == QLatin1String("FileName"))
        return QString(text(row, u"Name") + QStringLiteral(".txt"));
    if (name == QLatin1String("Lang_pr") || name == QLatin1String("Lang_sr")) {
        // Without a language table, a lookup field reads as an empty string, not as null.
        if (!languages_) return QString();
        const QString id = text(row, name == QLatin1String("Lang_pr") ? u"Lang_ID_pr" : u"Lang_ID_sr");
        // Uses the id stored in the matching Lang_ID field and cuts the locale to the lookup
        // field's size of 30.
        return languages_->localeOf(id).left(fields()[field].size);
    }
    return {};
}

LanguageTable::LanguageTable()
    : MemTable({
          {QStringLiteral("ID"), Kind::Stored, Type::String, 20},
          {QStringLiteral("Locale"), Kind::Stored, Type::String, 30},
          {QStringLiteral("SampleSentence"), Kind::Stored, Type::String, 200},
      }) {}

QString LanguageTable::localeOf(const QString& id) const {
    // A linear scan by exact, case-sensitive comparison; the first matching row wins.
    for (int r = 0; r < rowCount(); ++r)
        if (text(r, u"ID") == id) return text(r, u"Locale");
    return {};
}

}  // namespace vorn
