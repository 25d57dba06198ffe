#pragma once

// Sizes of the window's parts from what they must show, without a display: the word grid's
// default column widths and the widths of panels that share a status bar.

#include <QList>

namespace vorn {

// What a grid column must show: its caption and its content, in pixels. One column may fill.
struct ColumnNeed {
    int header = 0;   // the caption whole, as the header measures it
    int content = 0;  // the content it is made for (six digits, a check box, a date ...)
    bool fills = false;  // takes what the others leave of the grid's width
};

// Each column as wide as its caption and its content need; the filling column takes what the
// others leave of `available` (never less than its caption; its content when `available` is 0).
QList<int> DefaultColumnWidths(const QList<ColumnNeed>& columns, int available);

// Widths for panels that share `available` pixels: every panel gets what it wants when all fit;
// otherwise the narrow ones keep what they want and the wide ones share the rest equally (never
// below `least`, so a bar may then need more than `available`). When there is room to spare, the
// panel `rest` (if any, else none) takes it.
QList<int> ShareWidth(const QList<int>& wants, int available, int least, int rest = -1);

}  // namespace vorn
