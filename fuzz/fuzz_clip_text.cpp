// What a clipboard tick does with copied text: prepare it and look it up among a few words,
// under both case rules.
#include <QString>
#include <cstdint>

#include "FuzzCheck.h"
#include "QivSozlUtils.h"
#include "WordSearch.h"

using namespace vorn;

namespace {
// The ranking written out plainly, row by row, to hold the filtered search to.
int plainFindBest(const QString& s, const QString& sKey, const QStringList& words,
                  const QStringList& keys, int lastRow) {
    const qsizetype half = s.size() / 2;
    int best = -1;
    qsizetype c = 99;
    int i = lastRow < 0 ? 0 : lastRow;
    if (i >= words.size()) return -1;
    for (; i < words.size(); ++i) {
        if (keys[i] == sKey) {
            if (i != lastRow) return i;
            continue;
        }
        if (!keys[i].isEmpty() && sKey.contains(keys[i])) {
            const qsizetype d = s.size() - words[i].size();
            if (d <= c) {
                c = d;
                if (half >= d) best = i;
            }
            continue;
        }
        const qsizetype r = PrefixRemainder(words[i], s);
        if (r < c) {
            c = r;
            if (half >= r) best = i;
        }
    }
    return best;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString clip = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = PrepareClipText(clip);
    FUZZ_CHECK(text.size() <= 40);
    // The words: a few fixed ones, and pieces of the input itself so that matches happen.
    QStringList words = {"", "a", "house", "housing", "ılık", "İlik", "çiçek", "ß", "STRASSE"};
    for (qsizetype p = 0; p + 1 < text.size(); p += 3) words << text.mid(p, 1 + p % 7);
    for (CaseRules rules : {CaseRules::General, CaseRules::Turkish}) {
        SearchRows rows(rules);
        QStringList keys;
        for (const QString& w : words) {
            rows.append(w);
            keys << UpperKey(w, rules);
        }
        const QString key = UpperKey(text, rules);
        for (int last : {-1, 0, 3, int(words.size())}) {
            const int row = rows.findBest(text, rows.size(), last, [](int i) { return i; });
            FUZZ_CHECK(row >= -1 && row < int(words.size()));
            FUZZ_CHECK(row == plainFindBest(text, key, words, keys, last));
        }
    }
    return 0;
}
