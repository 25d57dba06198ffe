/*
 * Presents the registered resource strings as a two-level Qt item model. Top-level rows are
 * products, and their children are the strings with their built-in text and the active language's
 * translation. Refill copies everything from the registry and the localizer into groups_, so the
 * table is a snapshot that must be refilled when the language or the registry changes. Internal
 * ids tell the levels apart: 0 for a product row, and the product's row plus 1 for its strings.
 * Edits made through setData update the copied row and then reach the localizer through AfterPost.
 */
#include "TranslationTable.h"

#include "Cp1254.h"

namespace vorn {

namespace {
// Internal ids: 0 for a product row, product + 1 for the rows of a product.
constexpr quintptr kGroupRow = 0;
}  // namespace

TTranslationTable::TTranslationTable(TLocalizer* localizer, QObject* parent)
    : QAbstractItemModel(parent), localizer_(localizer) {}

void TTranslationTable::Refill() {
    // The flag keeps AfterPost from writing back to the localizer while the rows are being
    // rebuilt.
    refilling_ = true;
    beginResetModel();
    groups_.clear();
    const int language = localizer_->languageIndex();
    // With no active language (index -1), the table stays empty.
    if (language >= 0 && localizer_->registry()) {
        for (const ResourceProduct& p : localizer_->registry()->products()) {
            Group g{p.name, {}};
            for (const ResourceString& s : p.strings)
                g.rows.push_back({s.name, s.original, localizer_->translation(language, s.name)});
            groups_.push_back(std::move(g));
        }
    }
    endResetModel();
    refilling_ = false;
}

// Counts string rows only, so products with 3 and 2 strings give 5.
int TTranslationTable::RowCount() const {
    int n = 0;
    for (const Group& g : groups_) n += int(g.rows.size());
    return n;
}

QModelIndex TTranslationTable::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= FieldCount || row < 0) return {};
    if (!parent.isValid())
        return row < int(groups_.size()) ? createIndex(row, column, kGroupRow) : QModelIndex();
    // A string row stores its product's row plus one, so row 4 under product 2 carries id 3. Only
    // product rows have children.
    if (parent.internalId() != kGroupRow) return {};
    const Group& g = groups_[size_t(parent.row())];
    return row < int(g.rows.size()) ? createIndex(row, column, quintptr(parent.row()) + 1)
                                    : QModelIndex();
}

QModelIndex TTranslationTable::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kGroupRow) return {};
    // Inverts that encoding: id 3 leads back to product row 2, column 0.
    return createIndex(int(child.internalId() - 1), 0, kGroupRow);
}

int TTranslationTable::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(groups_.size());
    // Only column 0 of a product row has children, as tree views expect.
    if (parent.internalId() != kGroupRow || parent.column() != 0) return 0;
    return int(groups_[size_t(parent.row())].rows.size());
}

int TTranslationTable::columnCount(const QModelIndex&) const { return FieldCount; }

QVariant TTranslationTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == kGroupRow) {
        // The group rows show the product in the first visible column.
        if (role == Qt::DisplayRole && (index.column() == ProductName || index.column() == ResourceStringName))
            return groups_[size_t(index.row())].product;
        return {};
    }
    const Row& r = groups_[size_t(index.internalId() - 1)].rows[size_t(index.row())];
    const bool translated = !r.value.isEmpty();  // the calculated field
    // The Translated column offers only a check state, derived from whether the value is
    // non-empty.
    if (index.column() == Translated) {
        if (role == Qt::CheckStateRole) return translated ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
        case ProductName: return groups_[size_t(index.internalId() - 1)].product;
        case ResourceStringName: return r.name;
        case OriginalValue: return r.original;
        case ResourceStringValue: return r.value;
        default: return {};
    }
}

QVariant TTranslationTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= FieldCount)
        return {};
    return captions_[section];
}

bool TTranslationTable::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                      int role) {
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) ||
        section < 0 || section >= FieldCount)
        return false;
    captions_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TTranslationTable::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.internalId() != kGroupRow && index.column() == ResourceStringValue) f |= Qt::ItemIsEditable;
    return f;
}

bool TTranslationTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.internalId() == kGroupRow ||
        index.column() != ResourceStringValue)
        return false;
    Row& r = groups_[size_t(index.internalId() - 1)].rows[size_t(index.row())];
    const QString text = value.toString();
    // The refusal happens before the row or the localizer changes.
    if (!cp1254::canEncode(text)) {
        emit valueRefused(QStringLiteral("\"%1\" holds characters that code page 1254 cannot hold; "
                                         "the translation of %2 was not changed.")
                              .arg(text, r.name));
        return false;
    }
    // An unchanged value is accepted without writing to the localizer or emitting dataChanged.
    if (text == r.value) return true;
    r.value = text;
    AfterPost(r);
    // The range spans the value and Translated columns, because the check state follows the value.
    emit dataChanged(index.siblingAtColumn(ResourceStringValue), index.siblingAtColumn(Translated));
    return true;
}

void TTranslationTable::AfterPost(const Row& row) {
    if (refilling_) return;
    // Writes to the language active now, not the one the rows were read from, so the table must be
    // refilled after each language change.
    const int language = localizer_->languageIndex();
    if (row.value.isEmpty()) localizer_->removeTranslation(language, row.name);
    else localizer_->setTranslation(language, row.name, row.value);
}

QModelIndex TTranslationTable::IndexOf(const QString& name, Field field) const {
    for (size_t g = 0; g < groups_.size(); ++g)
        for (size_t r = 0; r < groups_[g].rows.size(); ++r)
            if (groups_[g].rows[r].name == name) return createIndex(int(r), field, quintptr(g) + 1);
    return {};
}

}  // namespace vorn

#include "moc_TranslationTable.cpp"
