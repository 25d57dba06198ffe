#include "WordSearch.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace vorn {

CaseRules CaseRulesFor(QStringView directionCode) {
    return directionCode.left(2).compare(u"tr", Qt::CaseInsensitive) == 0 ? CaseRules::Turkish
                                                                            : CaseRules::General;
}

CaseRules CaseRulesForWord(QStringView transLang, QStringView dictionaryName) {
    return CaseRulesFor(transLang.size() >= 2 ? transLang : dictionaryName);
}

QString UpperKey(QStringView text, CaseRules rules) {
    if (rules == CaseRules::Turkish) {
        static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        return turkish.toUpper(text.toString());
    }
    return text.toString().toUpper();
}

quint16 KeyHash(QStringView key) { return quint16(qHash(key)); }

RowFilter MakeRowFilter(QStringView text, QStringView key, CaseRules rules) {
    RowFilter f;
    f.turkish = rules == CaseRules::Turkish;
    f.hash = KeyHash(key);
    f.length = quint16(std::min<qsizetype>(key.size(), 0x7FFF));
    f.first = text.isEmpty() ? char16_t(0) : text[0].unicode();
    f.second = text.size() < 2 ? char16_t(0) : text[1].unicode();
    return f;
}

SearchKeys::SearchKeys(QStringView s) {
    for (CaseRules rules : {CaseRules::General, CaseRules::Turkish}) {
        const int k = int(rules);
        key[k] = UpperKey(s, rules);
        filter[k] = MakeRowFilter(s, key[k], rules);
        pieces.add(key[k]);
    }
    either = filter[0];
    if (filter[1].length > filter[0].length) either.length = filter[1].length;
}

void KeyPieces::add(QStringView key) {
    if (key.size() > 48) {
        all_ = true;
        return;
    }
    const auto add = [this](QStringView piece) {
        const quint16 h = KeyHash(piece);
        bits_[h >> 6] |= quint64(1) << (h & 63);
    };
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

void SearchRows::insert(int index, const QString& text, CaseRules rules) {
    QString key = UpperKey(text, rules);
    filters_.insert(filters_.begin() + index, MakeRowFilter(text, key, rules));
    texts_.insert(texts_.begin() + index, text);
    keys_.insert(keys_.begin() + index, std::move(key));
}

void SearchRows::set(int index, const QString& text, CaseRules rules) {
    keys_[size_t(index)] = UpperKey(text, rules);
    texts_[size_t(index)] = text;
    filters_[size_t(index)] = MakeRowFilter(text, keys_[size_t(index)], rules);
}

void SearchRows::remove(int index) {
    filters_.erase(filters_.begin() + index);
    texts_.erase(texts_.begin() + index);
    keys_.erase(keys_.begin() + index);
}

}  // namespace vorn
