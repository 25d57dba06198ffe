/*
 * Orders history words by an ICU collation chosen from a dictionary's leading language code, and
 * finds where copies and new words go in that order. HistoryCollation opens one UCollator and
 * shares it through a shared_ptr whose deleter closes it, so copies of the object share the
 * collator. compare, sorted and insertPosition all break collation ties by UTF-16 code units, so
 * all three follow one total order. DuplicateRemovals expects a list already sorted that way.
 */
#include "HistoryLists.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <numeric>

namespace vorn {
namespace {

UCollator* Collator(const std::shared_ptr<void>& c) { return static_cast<UCollator*>(c.get()); }

const UChar* Chars(const QString& s) { return reinterpret_cast<const UChar*>(s.utf16()); }

// The collation's sort key of s (ends with a zero byte, compared as bytes).
QByteArray SortKey(UCollator* collator, const QString& s) {
    // The first try sizes the buffer at 4 bytes per UTF-16 unit plus 16, so "abc" gets 28 bytes.
    // ucol_getSortKey returns the length it needs, and a longer key leads to one resize and a
    // second call.
    QByteArray key(qsizetype(s.size()) * 4 + 16, Qt::Uninitialized);
    int32_t n = ucol_getSortKey(collator, Chars(s), int32_t(s.size()),
                                reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (n > key.size()) {
        key.resize(n);
        n = ucol_getSortKey(collator, Chars(s), int32_t(s.size()),
                            reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    // Trims the unused end of the buffer. A result of 0 or less leaves an empty key.
    key.resize(std::max(0, n));
    return key;
}

}  // namespace

QList<int> DuplicateRemovals(const QStringList& sorted) {
    QList<int> removals;
    QString before;  // the empty text before the first word
    for (int i = 0; i < sorted.size(); ++i) {
        // Each index is lowered by the number of removals found so far, because those earlier
        // entries are already gone when this one's turn comes. For example, ["", "a", "a", "a",
        // "b"] gives 0, 1, 1.
        if (sorted[i] == before) removals << i - int(removals.size());
        else before = sorted[i];
    }
    return removals;
}

QString CollationLanguageOf(const QString& dictionaryName) {
    if (dictionaryName.size() < 2) return {};
    const QString code = dictionaryName.left(2).toLower();
    // Only ASCII letters count. "tr2en" gives "tr", and a name starting "T1" gives an empty
    // language.
    for (QChar c : code)
        if (c < QLatin1Char('a') || c > QLatin1Char('z')) return {};
    return code;
}

HistoryCollation::HistoryCollation(const QString& language) : language_(language) {
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = language.toLatin1();
    UCollator* c = ucol_open(locale.isEmpty() ? "" : locale.constData(), &status);
    // An unknown locale or a failed open falls back to the root collation. language_ still reports
    // the language that was asked for.
    if (U_FAILURE(status) || !c) {
        status = U_ZERO_ERROR;
        c = ucol_open("", &status);  // the root collation is always there
    }
    collator_ = std::shared_ptr<void>(c, [](void* p) {
        if (p) ucol_close(static_cast<UCollator*>(p));
    });
}

int HistoryCollation::compare(const QString& a, const QString& b) const {
    if (UCollator* c = Collator(collator_)) {
        switch (ucol_strcoll(c, Chars(a), int32_t(a.size()), Chars(b), int32_t(b.size()))) {
            case UCOL_LESS: return -1;
            case UCOL_GREATER: return 1;
            case UCOL_EQUAL: break;
        }
    }
    // Reached on a collation tie and when there is no collator. The case-sensitive code-unit
    // comparison makes only identical strings equal.
    return QString::compare(a, b, Qt::CaseSensitive);
}

QStringList HistoryCollation::sorted(const QStringList& words) const {
    UCollator* c = Collator(collator_);
    // Sort keys once per word: far quicker than comparing by the collation on every step of
    // the sort of a long history.
    QList<QByteArray> keys;
    keys.reserve(words.size());
    for (const QString& w : words) keys << (c ? SortKey(c, w) : QByteArray());
    QList<qsizetype> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        // Byte order of sort keys matches the collation's order. Equal keys fall back to code
        // units, as compare does. Without a collator all keys are empty, so the order is by code
        // units alone.
        if (const int k = keys[x].compare(keys[y]); k != 0) return k < 0;
        return QString::compare(words[x], words[y], Qt::CaseSensitive) < 0;
    });
    QStringList out;
    out.reserve(words.size());
    for (qsizetype i : order) out << words[i];
    return out;
}

int HistoryCollation::insertPosition(int count, const std::function<QString(int)>& at,
                                     const QString& word) const {
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // This is an upper bound. For [a, b, b, c] and the word b: mid 2 ("b" ≤ b) moves lo to 3,
        // then mid 3 ("c" > b) sets hi to 3, so the result is 3.
        if (compare(at(mid), word) <= 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

}  // namespace vorn
