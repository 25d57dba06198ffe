/*
 * Keeps a cached copy of one column's texts of a Qt item model, with each row's case rules, for
 * best-match searches. Structural model signals mark the cache dirty, and dataChanged updates
 * changed rows in place while it is clean. FindBest rebuilds the cache when needed and asks
 * rows_.findBest for a row from SearchText and LastRow; GotoNext and Locate hand that row to
 * FocusFound, which calls the focus callback and records LastRow.
 */
#include "GridViewSearch.h"

#include <QAbstractItemModel>

namespace vorn {

TcxGridViewSearch::TcxGridViewSearch(QAbstractItemModel* view, FocusRow focusRow, QObject* parent)
    : QObject(parent), view_(view), focusRow_(std::move(focusRow)) {
    connect(view, &QAbstractItemModel::modelReset, this, &TcxGridViewSearch::Invalidate);
    connect(view, &QAbstractItemModel::layoutChanged, this, &TcxGridViewSearch::Invalidate);
    connect(view, &QAbstractItemModel::rowsInserted, this, &TcxGridViewSearch::Invalidate);
    connect(view, &QAbstractItemModel::rowsRemoved, this, &TcxGridViewSearch::Invalidate);
    connect(view, &QAbstractItemModel::rowsMoved, this, &TcxGridViewSearch::Invalidate);
    connect(view, &QAbstractItemModel::dataChanged, this, &TcxGridViewSearch::OnDataChanged);
}

void TcxGridViewSearch::SetRulesOfRow(RulesOfRow rulesOfRow) {
    rulesOfRow_ = std::move(rulesOfRow);
    dirty_ = true;
}

// Any changed cell may be the word or its language.
void TcxGridViewSearch::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // While dirty, the next Refresh rebuilds everything, so updating single rows would be wasted
    // work.
    if (dirty_) return;
    // Rows beyond the cached count are skipped, and the cached column_ is reread.
    for (int r = topLeft.row(); r <= bottomRight.row() && r < rows_.size(); ++r)
        rows_.set(r, view_->index(r, column_).data().toString(), RulesOf(r));
}

CaseRules TcxGridViewSearch::RulesOf(int row) const {
    return rulesOfRow_ ? rulesOfRow_(row) : CaseRules::General;
}

void TcxGridViewSearch::Refresh(int column) {
    // A clean cache for the same column is reused; switching columns rebuilds it even when clean.
    if (!dirty_ && column == column_) return;
    // view_ is a QPointer, so a destroyed model gives an empty cache instead of a dangling access.
    const int count = view_ ? view_->rowCount() : 0;
    rows_.clear(CaseRules::General);
    rows_.reserve(count);
    for (int r = 0; r < count; ++r)
        rows_.append(view_->index(r, column).data().toString(), RulesOf(r));
    column_ = column;
    dirty_ = false;
}

int TcxGridViewSearch::FindBest(int itemIndex) {
    Refresh(itemIndex);
    // The identity mapping means a cached index is the view row itself.
    return rows_.findBest(SearchText, rows_.size(), LastRow, [](int i) { return i; });
}

bool TcxGridViewSearch::GotoNext(int itemIndex) {
    const int row = FindBest(itemIndex);
    if (row < 0) return false;
    FocusFound(row, itemIndex);
    return true;
}

void TcxGridViewSearch::FocusFound(int row, int itemIndex) {
    if (focusRow_) focusRow_(row, itemIndex);
    // LastRow is set after the callback, so the next search continues from the row just focused.
    LastRow = row;
}

bool TcxGridViewSearch::Locate(int itemIndex, const QString& text) {
    if (text != SearchText) SearchText = text;
    return GotoNext(itemIndex);
}

}  // namespace vorn

#include "moc_GridViewSearch.cpp"
