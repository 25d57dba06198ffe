#pragma once

#include <QString>
#include <QStringView>

#include "QivSozlUtils.h"

namespace vorn {

// Letter-case rules for the searches that ignore case. A dictionary whose primary language is
// Turkish uses the Turkish rules (i/İ and ı/I are pairs); every other dictionary the general
// Unicode rules (i/I).
enum class CaseRules { General, Turkish };
CaseRules CaseRulesFor(QStringView dictionaryName);

// The upper-cased key of a text under the given rules. Computed once per row and kept with it,
// so a search compares keys instead of converting every row every time.
QString UpperKey(QStringView text, CaseRules rules);

// The best match of search text s among the rows a view shows, in display order, starting at
// lastRow (-1: from the top). rowAt(i) gives the row's display text and its UpperKey.
// Returns the row index, or -1. The ranking:
//  1. a row equal to s ignoring case wins at once (the row at lastRow itself is skipped);
//  2. a row contained in s ignoring case scores |s| - |row|;
//  3. otherwise a row sharing its start with s (exact case) scores PrefixRemainder(row, s);
// a row is taken when it scores at most half of |s| and no earlier candidate scored better:
// ties of kind 2 go to the later row, ties of kind 3 stay with the earlier one.
template <class RowAt>
int FindBest(QStringView s, QStringView sKey, int rowCount, int lastRow, RowAt&& rowAt) {
    const qsizetype half = s.size() / 2;
    int best = -1;
    qsizetype c = 99;
    int i = lastRow < 0 ? 0 : lastRow;
    if (i >= rowCount) return -1;
    for (; i < rowCount; ++i) {
        const auto [cell, cellKey] = rowAt(i);
        const QStringView text(cell);
        const QStringView key(cellKey);
        if (key == sKey) {
            if (i != lastRow) return i;
            continue;
        }
        if (!key.isEmpty() && key.size() <= sKey.size() && sKey.contains(key)) {
            const qsizetype d = s.size() - text.size();
            if (d <= c) {
                c = d;
                if (half >= d) best = i;
            }
            continue;
        }
        if (text.isEmpty() || s.isEmpty() || text.front() != s.front()) continue;  // 99
        const qsizetype r = PrefixRemainder(text, s);
        if (r < c) {
            c = r;
            if (half >= r) best = i;
        }
    }
    return best;
}

}  // namespace vorn
