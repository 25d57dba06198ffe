#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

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

// What a search needs to know of a row before looking at its text: enough to pass over most rows
// in a nanosecond or two. Eight bytes, computed once per row (SearchRows keeps them current).
struct RowFilter {
    quint16 hash = 0;     // KeyHash of the key (16 bits: a collision only costs a comparison)
    quint16 length = 0;   // length of the key (capped)
    char16_t first = 0;   // first character of the text (0 for an empty text)
    char16_t second = 0;  // second character of the text (0 for a shorter text)
};
RowFilter MakeRowFilter(QStringView text, QStringView key);
quint16 KeyHash(QStringView key);

// The 16-bit hashes of every piece of a search key (the empty one included): a row whose key
// hash is not among them cannot be equal to the key or contained in it. Keys longer than 48
// characters have too many pieces; then every row counts as a possible piece.
class KeyPieces {
public:
    explicit KeyPieces(QStringView key);
    bool MayHold(quint16 hash) const { return all_ | ((bits_[hash >> 6] >> (hash & 63)) & 1); }

private:
    bool all_ = false;
    quint64 bits_[1024] = {};
};

// The best match of search text s (sKey = its UpperKey) among the rows a view shows, in display
// order, starting at lastRow (-1: from the top). filterAt(i) gives the row's RowFilter, rowAt(i)
// its display text and UpperKey (asked only for rows the filter lets through).
// Returns the row index, or -1. The ranking:
//  1. a row equal to s ignoring case wins at once (the row at lastRow itself is skipped);
//  2. a row contained in s ignoring case scores |s| - |row|;
//  3. otherwise a row sharing its start with s (exact case) scores PrefixRemainder(row, s);
// a row is taken when it scores at most half of |s| and no earlier candidate scored better:
// ties of kind 2 go to the later row, ties of kind 3 stay with the earlier one.
template <class FilterAt, class RowAt>
int FindBest(QStringView s, QStringView sKey, int rowCount, int lastRow, FilterAt&& filterAt,
             RowAt&& rowAt) {
    const qsizetype half = s.size() / 2;
    const RowFilter sf = MakeRowFilter(s, sKey);
    const KeyPieces pieces(sKey);
    int best = -1;
    qsizetype c = 99;
    int i = lastRow < 0 ? 0 : lastRow;
    if (i >= rowCount) return -1;
    for (; i < rowCount; ++i) {
        const RowFilter& f = filterAt(i);
        // An equal key is contained too, so two cheap tests pass over most rows; they are
        // combined bitwise, so no branch is mispredicted.
        const bool inside = (f.length <= sf.length) & pieces.MayHold(f.hash);
        const bool maybeSharedStart = (f.first != 0) & (f.first == sf.first);
        if (!(inside | maybeSharedStart)) continue;
        const bool maybeEqual = inside & (f.length == sf.length) & (f.hash == sf.hash);
        const bool maybeContained = inside & (f.length > 0);
        if (!maybeEqual && !maybeContained && !maybeSharedStart) continue;  // an empty row
        if (!maybeEqual && !maybeContained && s.size() > 1 &&
            (f.second == 0 || f.second != sf.second)) {
            // Only the first character is shared: no need to look at the text.
            const qsizetype r = s.size() - 1;
            if (r < c) {
                c = r;
                if (half >= r) best = i;
            }
            continue;
        }
        const auto [cell, cellKey] = rowAt(i);
        const QStringView text(cell);
        const QStringView key(cellKey);
        if (maybeEqual && key == sKey) {
            if (i != lastRow) return i;
            continue;
        }
        if (maybeContained && sKey.contains(key)) {
            const qsizetype d = s.size() - text.size();
            if (d <= c) {
                c = d;
                if (half >= d) best = i;
            }
            continue;
        }
        if (!maybeSharedStart) continue;  // 99
        const qsizetype r = PrefixRemainder(text, s);
        if (r < c) {
            c = r;
            if (half >= r) best = i;
        }
    }
    return best;
}

// The same for callers that have no filters at hand: they are computed row by row.
template <class RowAt>
int FindBest(QStringView s, QStringView sKey, int rowCount, int lastRow, RowAt&& rowAt) {
    RowFilter f;
    return FindBest(
        s, sKey, rowCount, lastRow,
        [&](int i) -> const RowFilter& {
            const auto [cell, cellKey] = rowAt(i);
            f = MakeRowFilter(cell, cellKey);
            return f;
        },
        rowAt);
}

// The texts of a list of rows (by record index) with their keys and filters, kept current as
// rows are added or changed, so that a search converts nothing.
class SearchRows {
public:
    explicit SearchRows(CaseRules rules = CaseRules::General) : rules_(rules) {}
    void clear(CaseRules rules);
    void reserve(int count);
    void append(const QString& text);
    void set(int index, const QString& text);
    void insert(int index, const QString& text);
    void remove(int index);
    int size() const { return int(texts_.size()); }
    CaseRules rules() const { return rules_; }

    const RowFilter& filter(int index) const { return filters_[size_t(index)]; }
    const QString& text(int index) const { return texts_[size_t(index)]; }
    const QString& key(int index) const { return keys_[size_t(index)]; }

    // The best match among the rows a view shows: recordOfRow(i) is the record index of the
    // view's row i, in display order.
    template <class RecordOfRow>
    int findBest(const QString& s, int rowCount, int lastRow, RecordOfRow&& recordOfRow) const {
        const QString sKey = UpperKey(s, rules_);
        return FindBest(
            s, sKey, rowCount, lastRow,
            [&](int i) -> const RowFilter& { return filter(recordOfRow(i)); },
            [&](int i) {
                const int r = recordOfRow(i);
                return std::pair<QStringView, QStringView>(text(r), key(r));
            });
    }

private:
    CaseRules rules_;
    std::vector<RowFilter> filters_;
    std::vector<QString> texts_;
    std::vector<QString> keys_;
};

}  // namespace vorn
