#include "HistoryLists.h"

namespace vorn {

QList<int> DuplicateRemovals(const QStringList& sorted) {
    QList<int> removals;
    QString before;  // the empty text before the first word
    for (int i = 0; i < sorted.size(); ++i) {
        if (sorted[i] == before) removals << i - int(removals.size());
        else before = sorted[i];
    }
    return removals;
}

}  // namespace vorn
