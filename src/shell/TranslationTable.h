#pragma once

// The "User Translation" table: every registered text of the active interface language, grouped
// by product, with its built-in value and its translation, which the user may change for the
// rest of the run.

#include <QAbstractItemModel>
#include <vector>

#include "Localizer.h"

namespace vorn {

class TTranslationTable : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Field { ProductName, ResourceStringName, OriginalValue, ResourceStringValue, Translated,
                 FieldCount };

    explicit TTranslationTable(TLocalizer* localizer, QObject* parent = nullptr);

    // Empties the table and, when a language is active, fills it anew from the registry.
    void Refill();
    bool Refilling() const { return refilling_; }
    int RowCount() const;  // strings, all products together

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A caption of its own for a column (a translation).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Posting a value: a non-empty one becomes the active language's translation of the name,
    // an empty one removes it. Text code page 1254 cannot hold is refused (valueRefused).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The string row of a name, for tests and the grid: invalid when there is none.
    QModelIndex IndexOf(const QString& name, Field field) const;

signals:
    void valueRefused(const QString& message);

private:
    struct Row {
        QString name, original, value;
    };
    struct Group {
        QString product;
        std::vector<Row> rows;
    };
    void AfterPost(const Row& row);

    TLocalizer* localizer_;
    QString captions_[FieldCount] = {QStringLiteral("Product Name"), QStringLiteral("Resource String Name"),
                                     QStringLiteral("Original Value"), QStringLiteral("Resource String Value"),
                                     QStringLiteral("Translated")};
    std::vector<Group> groups_;
    bool refilling_ = false;
};

}  // namespace vorn
