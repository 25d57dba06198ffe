#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vorn {

// The engine's American English phone set (ids 1 to 49) and its mouth shapes (visemes 0 to 21),
// and the way espeak-ng's phonemes are turned into them.
//
// Phone ids: entry k of PhoneSymbols() is the symbol of phone id k+1:
//   1 "-" syllable boundary, 2 "!", 3 "&" word boundary, 4 ",", 5 ".", 6 "?", 7 "_" silence,
//   8 "1" primary stress, 9 "2" secondary stress, 10 aa ... 49 zh.
// Only 7 and the sounds 10 to 49 are ever produced by the engine; stress travels in the
// phoneme's feature bits instead.
//
// espeak-ng reports each phoneme by its IPA name (stress marks stripped, a pause as an empty
// name). PhonesForIpa turns one such name into one or more phone ids:
//   pause ""                 -> _ (the caller decides first whether an empty name is a pause,
//                               see EspeakEngine: inside a word it is a glide and dropped)
//   p b t d k g f v s z h m n l w   one to one; ɹ r ʁ ʀ -> r; j -> y
//   θ th, ð dh, ʃ sh, ʒ zh, tʃ ch, dʒ jh, ŋ ng; ɾ ʔ -> t (the English flap and glottal stop;
//   ɾ is r for every other language); x χ -> k; ç -> h; ɫ -> l
//   n̩ m̩ l̩ əl -> ax + n / m / l (syllabic consonants)
//   ə ɐ ɘ -> ax; ɚ ɜ ɝ -> er; æ a -> ae; ɑ ɒ -> aa; ʌ -> ah; ɔ oː -> ao; o oʊ əʊ -> ow;
//   ɛ -> eh; e eɪ -> ey; ɪ ᵻ ɨ -> ih; i -> iy; ʊ -> uh; u -> uw; aʊ -> aw; aɪ -> ay; ɔɪ -> oy
//   iə -> iy ax; eə -> eh r; ʊə -> uh r; aɪə aɪɚ -> ay er; aʊə aʊɚ -> aw er; oːɹ -> ao r
//   then, for what is still unknown: the length mark ː and combining diacritics are dropped
//   and the rest is read from the left, longest known symbol first (ɑːɹ -> aa r, ts -> t s).
// Sounds of other languages map to the nearest English phone (y -> uw, ø -> ow, ɯ -> ih,
// β -> b, ɣ -> g, ɲ -> n y, ...), which is good enough for the mouth pictures; the engine reports
// phone ids to listeners for English voices only.
//
// Visemes from phones (the numbering of the mouth pictures): 0 silence; 1 ae ax ah; 2 aa;
// 3 ao; 4 ey eh uh; 5 er; 6 y iy ih; 7 w uw; 8 ow; 9 aw; 10 oy; 11 ay; 12 h; 13 r; 14 l; 15 s z;
// 16 sh ch jh zh; 17 th dh; 18 f v; 19 d t n; 20 k g ng; 21 p b m.
namespace phones {

constexpr int kSilence = 7;
constexpr int kFirstSound = 10;  // aa
constexpr int kLastPhone = 49;   // zh

// The 49 phone symbols, "-" to "zh".
const QStringList& PhoneSymbols();

// The id (1..49) of a phone symbol such as "uh", or 0 when it is not one.
int PhoneId(QStringView symbol);

// The symbol of a phone id, or "" outside 1..49.
QString PhoneSymbol(int id);

// The phone ids for one espeak-ng phoneme given by its IPA name; empty when nothing fits.
// english selects the English reading of the few symbols whose best phone differs (ɾ).
QList<int> PhonesForIpa(QStringView ipa, bool english);

// The viseme (0..21) of a phone id; 0 (silence) for ids that are not sounds.
int VisemeForPhone(int phoneId);

}  // namespace phones
}  // namespace vorn
