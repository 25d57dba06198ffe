#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "WordSearch.h"

class QAbstractItemModel;

namespace vorn {

// The best-match search over the rows a grid view shows, in its display order. The view is the
// model the grid shows (the filtered one); the texts of the searched column are kept with their
// keys and filters and follow the model as rows change, so a search converts nothing.
class TcxGridViewSearch : public QObject {
    Q_OBJECT
public:
    // focusRow makes a view row the focused row and column of the grid (which fills the word
    // display before it returns).
    using FocusRow = std::function<void(int row, int column)>;

    // The case rules a view row's word is compared under (CaseRulesForWord of the row).
    using RulesOfRow = std::function<CaseRules(int row)>;

    TcxGridViewSearch(QAbstractItemModel* view, FocusRow focusRow, QObject* parent = nullptr);

    QString SearchText;
    int LastRow = -1;

    // Without it every row takes the general rules.
    void SetRulesOfRow(RulesOfRow rulesOfRow);
    void Reset() { LastRow = -1; }
    bool Locate(int itemIndex, const QString& text);
    bool GotoNext(int itemIndex);
    int FindBest(int itemIndex);  // the view row of the best match, or -1
    // Focuses a row FindBest gave, as GotoNext does.
    void FocusFound(int row, int itemIndex);

private:
    void Invalidate() { dirty_ = true; }
    void Refresh(int column);
    CaseRules RulesOf(int row) const;
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    QPointer<QAbstractItemModel> view_;
    FocusRow focusRow_;
    RulesOfRow rulesOfRow_;
    SearchRows rows_;
    int column_ = -1;
    bool dirty_ = true;
};

}  // namespace vorn
