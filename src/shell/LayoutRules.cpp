#include "LayoutRules.h"

#include <algorithm>
#include <numeric>

namespace vorn {

QList<int> DefaultColumnWidths(const QList<ColumnNeed>& columns, int available) {
    QList<int> widths;
    int others = 0;
    int filler = -1;
    for (const ColumnNeed& c : columns) {
        const bool fills = c.fills && filler < 0;
        widths << std::max({fills ? c.header : c.content, c.header, 0});
        if (fills) filler = int(widths.size()) - 1;
        else others += widths.back();
    }
    if (filler < 0) return widths;
    const ColumnNeed& f = columns[filler];
    // Without a known width the filling column shows its content; with one, it takes the rest.
    widths[filler] = available > 0 ? std::max(f.header, available - others) : std::max(f.header, f.content);
    return widths;
}

QList<int> ShareWidth(const QList<int>& wants, int available, int least, int rest) {
    QList<int> widths(wants.size(), 0);
    const int wanted = std::accumulate(wants.begin(), wants.end(), 0);
    if (wanted <= available) {
        for (int i = 0; i < wants.size(); ++i) widths[i] = std::max(wants[i], 0);
        if (rest >= 0 && rest < wants.size()) widths[rest] += available - wanted;
        return widths;
    }
    // Narrow panels first: each takes what it wants while that is within an equal share of what
    // is left; the wider ones then share the rest equally.
    QList<int> order(wants.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return wants[a] < wants[b]; });
    int left = std::max(available, 0);
    for (int k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const int share = left / int(order.size() - k);
        widths[i] = std::max(std::min(std::max(wants[i], 0), share), std::min(least, std::max(wants[i], 0)));
        left = std::max(left - widths[i], 0);
    }
    return widths;
}

}  // namespace vorn
