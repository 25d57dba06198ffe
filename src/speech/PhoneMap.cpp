/*
 * Maps espeak-ng IPA phoneme names to phone ids of the English set, and phone ids to viseme
 * numbers. One lazily built Tables object holds the symbol list, where a symbol's position plus
 * one is its phone id, and a hash from each IPA key of kIpaTable to its phone ids; PhoneId,
 * PhoneSymbol and PhonesForIpa all read it. PhonesForIpa tries a name whole first, then strips
 * modifiers and matches the longest known pieces from the left.
 */
#include "PhoneMap.h"

#include <QHash>

namespace vorn::phones {

namespace {

// IPA name -> phone symbols (space separated). Keys are looked up as given first, then with
// the length mark and diacritics removed, then piece by piece (longest key first).
struct IpaEntry {
    const char16_t* ipa;
    const char* phones;
};

// Keys of several characters matter for the piecewise reading: with the longest match tried first,
// "tʃ" gives ch and not t followed by sh.
constexpr IpaEntry kIpaTable[] = {
    // Consonants.
    {u"p", "p"}, {u"b", "b"}, {u"t", "t"}, {u"d", "d"}, {u"k", "k"}, {u"g", "g"},
    {u"ɡ", "g"}, {u"f", "f"}, {u"v", "v"}, {u"s", "s"}, {u"z", "z"}, {u"h", "h"},
    {u"m", "m"}, {u"n", "n"}, {u"l", "l"}, {u"w", "w"}, {u"ɹ", "r"}, {u"r", "r"},
    {u"ʁ", "r"}, {u"ʀ", "r"}, {u"ɻ", "r"}, {u"j", "y"}, {u"θ", "th"}, {u"ð", "dh"},
    {u"ʃ", "sh"}, {u"ʒ", "zh"}, {u"tʃ", "ch"}, {u"dʒ", "jh"}, {u"ŋ", "ng"}, {u"ɾ", "t"},
    {u"ʔ", "t"}, {u"x", "k"}, {u"χ", "k"}, {u"ç", "h"}, {u"ɫ", "l"},
    // Consonants of other languages, to the nearest English phone.
    {u"β", "b"}, {u"ɣ", "g"}, {u"ʎ", "y"}, {u"ɲ", "n y"}, {u"ɟ", "g"}, {u"c", "k"},
    {u"q", "k"}, {u"ɦ", "h"}, {u"ħ", "h"}, {u"ʕ", "h"}, {u"ʋ", "v"}, {u"ɱ", "m"},
    {u"ɕ", "sh"}, {u"ʑ", "zh"}, {u"ʂ", "sh"}, {u"ʐ", "zh"}, {u"ɬ", "l"}, {u"ɮ", "l"},
    {u"ɭ", "l"}, {u"ɳ", "n"}, {u"ɴ", "ng"}, {u"ʈ", "t"}, {u"ɖ", "d"}, {u"ɰ", "w"},
    {u"ɥ", "w"}, {u"ʍ", "w"}, {u"ɸ", "f"}, {u"ʝ", "y"},
    // Syllabic consonants.
    {u"n̩", "ax n"}, {u"m̩", "ax m"}, {u"l̩", "ax l"}, {u"əl", "ax l"},
    // Vowels.
    {u"ə", "ax"}, {u"ɐ", "ax"}, {u"ɘ", "ax"}, {u"ɚ", "er"}, {u"ɜ", "er"}, {u"ɝ", "er"},
    {u"æ", "ae"}, {u"a", "ae"}, {u"ɑ", "aa"}, {u"ɒ", "aa"}, {u"ʌ", "ah"}, {u"ɔ", "ao"},
    {u"oː", "ao"}, {u"o", "ow"}, {u"ɛ", "eh"}, {u"e", "ey"}, {u"ɪ", "ih"}, {u"ᵻ", "ih"},
    {u"ɨ", "ih"}, {u"i", "iy"}, {u"ʊ", "uh"}, {u"u", "uw"},
    // Vowels of other languages.
    {u"y", "uw"}, {u"ʏ", "uh"}, {u"ʉ", "uw"}, {u"ø", "ow"}, {u"œ", "ao"}, {u"ɵ", "ow"},
    {u"ɯ", "ih"}, {u"ɤ", "ah"}, {u"ɞ", "ah"}, {u"ɶ", "ae"},
    // Diphthongs and r-coloured vowels.
    {u"eɪ", "ey"}, {u"aɪ", "ay"}, {u"aʊ", "aw"}, {u"ɔɪ", "oy"}, {u"ɔø", "oy"}, {u"oʊ", "ow"},
    {u"əʊ", "ow"}, {u"iə", "iy ax"}, {u"eə", "eh r"}, {u"ʊə", "uh r"}, {u"aɪə", "ay er"},
    {u"aɪɚ", "ay er"}, {u"aʊə", "aw er"}, {u"aʊɚ", "aw er"}, {u"oːɹ", "ao r"},
};

struct Tables {
    // The order is the phone numbering: "aa" at position 9 is id 10 (kFirstSound) and "zh" at
    // position 48 is id 49 (kLastPhone).
    QStringList symbols{"-",  "!",  "&",  ",",  ".",  "?",  "_",  "1",  "2",  "aa",
                        "ae", "ah", "ao", "aw", "ax", "ay", "b",  "ch", "d",  "dh",
                        "eh", "er", "ey", "f",  "g",  "h",  "ih", "iy", "jh", "k",
                        "l",  "m",  "n",  "ng", "ow", "oy", "p",  "r",  "s",  "sh",
                        "t",  "th", "uh", "uw", "v",  "w",  "y",  "z",  "zh"};
    QHash<QString, QList<int>> ipa;
    // Longest key in UTF-16 units, 3 here ("aɪə", "oːɹ"); it caps the piece length PhonesForIpa
    // tries.
    int longestKey = 0;

    Tables() {
        for (const IpaEntry& e : kIpaTable) {
            QList<int> ids;
            for (const QString& s : QString::fromLatin1(e.phones).split(' '))
                ids.append(int(symbols.indexOf(s)) + 1);
            const QString key = QString::fromUtf16(e.ipa);
            ipa.insert(key, ids);
            longestKey = std::max(longestKey, int(key.size()));
        }
    }
};

const Tables& tables() {
    // Built on first use; C++ runs the initialisation of a function-local static only once, even
    // when several threads call this.
    static const Tables t;
    return t;
}

// The length marks and combining diacritics that do not change which phone fits.
bool isModifier(QChar c) {
    const char16_t u = c.unicode();
    if (u == u'ː' || u == u'ˑ' || u == u'ˈ' || u == u'ˌ' || u == u'ʰ' || u == u'ʲ' ||
        u == u'ʷ' || u == u'ˠ' || u == u'ˤ' || u == u'ⁿ' || u == u'ˡ' || u == u'‿')
        return true;
    const QChar::Category cat = c.category();
    // Besides the listed marks, any Unicode combining mark counts, such as the syllabic mark under
    // n̩; that is why n̩ has to be found by the whole-name lookup before stripping.
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

}  // namespace

const QStringList& PhoneSymbols() { return tables().symbols; }

int PhoneId(QStringView symbol) {
    const qsizetype i = tables().symbols.indexOf(symbol.toString());
    return i < 0 ? 0 : int(i) + 1;
}

QString PhoneSymbol(int id) {
    return id >= 1 && id <= kLastPhone ? tables().symbols.at(id - 1) : QString();
}

QList<int> PhonesForIpa(QStringView ipa, bool english) {
    const Tables& t = tables();
    // The whole-name lookup would give t for ɾ, so the non-English reading is tested before it.
    if (!english && ipa == u"ɾ") return {PhoneId(u"r")};
    if (auto it = t.ipa.constFind(ipa.toString()); it != t.ipa.constEnd()) return *it;

    QString plain;
    for (QChar c : ipa)
        if (!isModifier(c)) plain.append(c);
    QList<int> out;
    for (qsizetype i = 0; i < plain.size();) {
        // Tries pieces from the longest possible length down to one character; a found piece ends
        // the inner loop with n still above 0.
        qsizetype n = std::min<qsizetype>(t.longestKey, plain.size() - i);
        for (; n > 0; --n) {
            const QStringView piece = QStringView(plain).mid(i, n);
            if (!english && piece == u"ɾ") {
                out.append(PhoneId(u"r"));
                break;
            }
            if (auto it = t.ipa.constFind(piece.toString()); it != t.ipa.constEnd()) {
                out.append(*it);
                break;
            }
        }
        i += n > 0 ? n : 1;  // an unknown symbol is passed over
    }
    // "ɑːɹ" read piece by piece must not give r twice when an entry already ends in r.
    for (qsizetype i = out.size() - 1; i > 0; --i)
        if (out[i] == PhoneId(u"r") && out[i - 1] == out[i]) out.removeAt(i);
    // Example of the merge above: "eəɹ" reads "eə" as eh r and "ɹ" as r, giving eh r r, and the
    // second r is removed. Only r is merged; other repeated phones stay.
    return out;
}

int VisemeForPhone(int phoneId) {
    // Built once on the first call; the position in groups is the viseme number, and entry 0 is
    // empty because silence has no phones.
    static const QHash<QString, int> kVisemes = [] {
        QHash<QString, int> v;
        const char* groups[] = {"",      "ae ax ah", "aa",       "ao",   "ey eh uh", "er",
                                "y iy ih", "w uw",   "ow",       "aw",   "oy",       "ay",
                                "h",     "r",        "l",        "s z",  "sh ch jh zh",
                                "th dh", "f v",      "d t n",    "k g ng", "p b m"};
        for (int viseme = 1; viseme < 22; ++viseme)
            for (const QString& s : QString::fromLatin1(groups[viseme]).split(' '))
                v.insert(s, viseme);
        return v;
    }();
    // Ids below kFirstSound, silence (7) included, are boundaries, stress or silence and give
    // viseme 0. Example: "t" is id 41 and lies in group 19.
    if (phoneId < kFirstSound || phoneId > kLastPhone) return 0;
    return kVisemes.value(PhoneSymbol(phoneId), 0);
}

}  // namespace vorn::phones
