// What a clipboard tick does with copied text: prepare it and look it up among a few words,
// under both case rules.
#include <QString>
#include <cstdint>

#include "FuzzCheck.h"
#include "QivSozlUtils.h"
#include "WordSearch.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString clip = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = PrepareClipText(clip);
    FUZZ_CHECK(text.size() <= 40);
    static const QStringList words = {"", "a", "house", "housing", "ılık", "İlik", "çiçek", "ß", "STRASSE"};
    for (CaseRules rules : {CaseRules::General, CaseRules::Turkish}) {
        QStringList keys;
        for (const QString& w : words) keys << UpperKey(w, rules);
        const QString key = UpperKey(text, rules);
        for (int last : {-1, 0, 3, int(words.size())}) {
            const int row = FindBest(text, key, int(words.size()), last, [&](int i) {
                return std::pair<QStringView, QStringView>(words[i], keys[i]);
            });
            FUZZ_CHECK(row >= -1 && row < int(words.size()));
        }
    }
    return 0;
}
