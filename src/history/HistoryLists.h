#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace vorn {

// "Remove duplicates" over the alphabetical list: walking it from the top, a word equal (letter
// case counts) to the word before it is a copy (an empty word at the top counts as one, compared
// with the empty text before the first word). A run of copies goes in one pass. Gives the
// positions to remove, in walk order, each as it stands when its turn comes.
QList<int> DuplicateRemovals(const QStringList& sorted);

// The language whose alphabet orders a dictionary's history: the first language of its name
// ("tr" for "tr2en"), lower case; empty when the name has no two-letter language in front.
QString CollationLanguageOf(const QString& dictionaryName);

// The order of the alphabetical history list: the collation of a language by ICU (Turkish:
// abajur, ağaç, Amerikalı, çay, ılık, İngiltere, üzüm, zeytin). Words the collation holds equal
// but that differ in their characters are ordered by their UTF-16 code units, so the order is
// total and copies of one word always stand side by side (which "Remove duplicates" needs).
// An empty or unknown language orders by ICU's root collation.
class HistoryCollation {
public:
    explicit HistoryCollation(const QString& language = {});

    // The language asked for ("" for the root collation).
    QString language() const { return language_; }

    // <0, 0 or >0 as a sorts before, with or after b.
    int compare(const QString& a, const QString& b) const;
    bool lessThan(const QString& a, const QString& b) const { return compare(a, b) < 0; }

    // The words in this order (stable for equal words).
    QStringList sorted(const QStringList& words) const;

    // Where a new word goes in a list of count words in this order, at(i) the i-th: after every
    // word that sorts before or with it.
    int insertPosition(int count, const std::function<QString(int)>& at, const QString& word) const;

private:
    QString language_;
    std::shared_ptr<void> collator_;  // a UCollator, closed with its last copy
};

}  // namespace vorn
