#include "LayoutRules.h"

#include <algorithm>
#include <numeric>

namespace vorn {

QList<int> DefaultColumnWidths(const QList<ColumnNeed>& columns, int available) {
    QList<int> widths;
    int used = 0;
    int filler = -1;
    for (const ColumnNeed& c : columns) {
        widths << std::max({c.header, c.content, 0});
        used += widths.back();
        if (c.fills && filler < 0) filler = int(widths.size()) - 1;
    }
    if (filler >= 0 && available > used) widths[filler] += available - used;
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
