/*
 * Prepares the rows that the case-ignoring word search runs over: chooses the case rules, derives
 * each row's upper-cased key and eight-byte filter, and keeps the three parallel vectors of
 * SearchRows in step as rows change.
 */
#include "WordSearch.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace vorn {

CaseRules CaseRulesFor(QStringView dictionaryName) {
    return dictionaryName.left(2).compare(u"tr", Qt::CaseInsensitive) == 0 ? CaseRules::Turkish
                                                                             : CaseRules::General;
}

QString UpperKey(QStringView text, CaseRules rules) {
    if (rules == CaseRules::Turkish) {
        static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        return turkish.toUpper(text.toString());
    }
    return text.toString().toUpper();
}

// Only the low 16 bits of qHash are kept; RowFilter and KeyPieces both rely on that width.
quint16 KeyHash(QStringView key) { return quint16(qHash(key)); }

RowFilter MakeRowFilter(QStringView text, QStringView key) {
    RowFilter f;
    f.hash = KeyHash(key);
    f.length = quint16(std::min<qsizetype>(key.size(), 0xFFFF));
    f.first = text.isEmpty() ? char16_t(0) : text[0].unicode();
    f.second = text.size() < 2 ? char16_t(0) : text[1].unicode();
    return f;
}

KeyPieces::KeyPieces(QStringView key) {
    // A key of n characters has n(n+1)/2 pieces: 1176 at 48.
    if (key.size() > 48) {
        all_ = true;
        return;
    }
    const auto add = [this](QStringView piece) {
        const quint16 h = KeyHash(piece);
        // bits_ has 1024 words of 64 bits, one bit for each of the 65536 possible hashes: h >> 6
        // picks the word, h & 63 the bit.
        bits_[h >> 6] |= quint64(1) << (h & 63);
    };
    // The empty piece is added so that a row with an empty key can count as contained.
    add(QStringView());
    for (qsizetype from = 0; from < key.size(); ++from)
        for (qsizetype n = 1; from + n <= key.size(); ++n) add(key.sliced(from, n));
}

void SearchRows::clear(CaseRules rules) {
    rules_ = rules;
    filters_.clear();
    texts_.clear();
    keys_.clear();
}

void SearchRows::reserve(int count) {
    filters_.reserve(size_t(count));
    texts_.reserve(size_t(count));
    keys_.reserve(size_t(count));
}

void SearchRows::append(const QString& text) { insert(size(), text); }

void SearchRows::insert(int index, const QString& text) {
    QString key = UpperKey(text, rules_);
    // All three vectors change at the same index, so index i means the same row in each; index
    // must lie in 0 to size().
    filters_.insert(filters_.begin() + index, MakeRowFilter(text, key));
    texts_.insert(texts_.begin() + index, text);
    keys_.insert(keys_.begin() + index, std::move(key));
}

void SearchRows::set(int index, const QString& text) {
    keys_[size_t(index)] = UpperKey(text, rules_);
    texts_[size_t(index)] = text;
    filters_[size_t(index)] = MakeRowFilter(text, keys_[size_t(index)]);
}

void SearchRows::remove(int index) {
    filters_.erase(filters_.begin() + index);
    texts_.erase(texts_.begin() + index);
    keys_.erase(keys_.begin() + index);
}

}  // namespace vorn
