/*
 * Checks the phone map in three layers: the numeric id of each phone symbol and the reverse
 * lookup, the conversion of espeak-ng IPA phoneme names into one or more phone ids, and the viseme
 * (mouth shape) of each phone id. Each data-driven slot reads its rows from the matching _data
 * table. The ids helper turns space-separated phone names into id lists, so expected results can
 * be written as phones. The last test chains IPA to phones to visemes for whole words.
 */
#include <QtTest>

#include "PhoneMap.h"

using namespace vorn;
using namespace vorn::phones;

namespace {

// "b uh k" -> the ids of those phone symbols.
QList<int> ids(const QString& symbols) {
    QList<int> out;
    // Splitting with SkipEmptyParts makes an empty string give an empty list, which is also what
    // PhonesForIpa returns when nothing fits. An unknown name becomes whatever PhoneId returns for
    // it, which is 0 per unknownIds.
    for (const QString& s : symbols.split(' ', Qt::SkipEmptyParts)) out.append(PhoneId(s));
    return out;
}

}  // namespace

class TestPhoneMap : public QObject {
    Q_OBJECT
private slots:
    // The ids are positions in the American English phone set; the window's symbol tables are
    // indexed with them, so every position matters.
    void phoneIds_data() {
        // Ids are 1-based: "-" is 1 and "zh" is 49, so 0 and 50 are the nearest ids outside the
        // set.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("first") << 1 << "-";
        QTest::newRow("comma") << 4 << ",";
        QTest::newRow("silence") << 7 << "_";
        QTest::newRow("aa") << 10 << "aa";
        QTest::newRow("ax") << 15 << "ax";
        QTest::newRow("b") << 17 << "b";
        QTest::newRow("ih") << 27 << "ih";
        QTest::newRow("iy") << 28 << "iy";
        QTest::newRow("k") << 30 << "k";
        QTest::newRow("uh") << 43 << "uh";
        QTest::newRow("last") << 49 << "zh";
    }
    void phoneIds() {
        QFETCH(int, id);
        QFETCH(QString, symbol);
        // The size is checked on every row, so inserting or removing a symbol anywhere fails the
        // test even when the sampled rows still match.
        QCOMPARE(PhoneSymbols().size(), 49);
        // Both directions are compared, so id and symbol must round-trip.
        QCOMPARE(PhoneSymbol(id), symbol);
        QCOMPARE(PhoneId(symbol), id);
    }

    void unknownIds() {
        // An unknown symbol gives 0, and an id outside 1..49 gives an empty string rather than
        // failing.
        QCOMPARE(PhoneId(u"xx"), 0);
        QCOMPARE(PhoneSymbol(0), QString());
        QCOMPARE(PhoneSymbol(50), QString());
    }

    // espeak-ng IPA names (as its phoneme events carry them) and the phones they become.
    void ipaToPhones_data() {
        QTest::addColumn<QString>("ipa");
        // The flag changes how some symbols are read. For example, ɾ becomes t with true (the
        // English flap) and r with false.
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("phones");
        // English, one to one and renamed.
        QTest::newRow("b") << "b" << true << "b";
        QTest::newRow("ʊ book") << "ʊ" << true << "uh";
        QTest::newRow("ɡ script g") << "ɡ" << true << "g";
        QTest::newRow("ɹ") << "ɹ" << true << "r";
        QTest::newRow("j") << "j" << true << "y";
        QTest::newRow("θ") << "θ" << true << "th";
        QTest::newRow("ð") << "ð" << true << "dh";
        QTest::newRow("ʃ") << "ʃ" << true << "sh";
        QTest::newRow("ʒ") << "ʒ" << true << "zh";
        QTest::newRow("tʃ") << "tʃ" << true << "ch";
        QTest::newRow("dʒ") << "dʒ" << true << "jh";
        QTest::newRow("ŋ") << "ŋ" << true << "ng";
        QTest::newRow("flap") << "ɾ" << true << "t";
        QTest::newRow("glottal stop") << "ʔ" << true << "t";
        // Vowels, long and short.
        QTest::newRow("ə") << "ə" << true << "ax";
        QTest::newRow("ɐ") << "ɐ" << true << "ax";
        QTest::newRow("ɚ") << "ɚ" << true << "er";
        QTest::newRow("ɜː") << "ɜː" << true << "er";
        QTest::newRow("æ") << "æ" << true << "ae";
        QTest::newRow("a (British)") << "a" << true << "ae";
        QTest::newRow("ɑː") << "ɑː" << true << "aa";
        QTest::newRow("ɒ") << "ɒ" << true << "aa";
        QTest::newRow("ʌ") << "ʌ" << true << "ah";
        QTest::newRow("ɔː") << "ɔː" << true << "ao";
        QTest::newRow("ɛ") << "ɛ" << true << "eh";
        QTest::newRow("eɪ") << "eɪ" << true << "ey";
        QTest::newRow("ᵻ") << "ᵻ" << true << "ih";
        QTest::newRow("iː") << "iː" << true << "iy";
        QTest::newRow("i") << "i" << true << "iy";
        QTest::newRow("uː") << "uː" << true << "uw";
        QTest::newRow("oʊ") << "oʊ" << true << "ow";
        QTest::newRow("əʊ (British)") << "əʊ" << true << "ow";
        QTest::newRow("aʊ") << "aʊ" << true << "aw";
        QTest::newRow("aɪ") << "aɪ" << true << "ay";
        QTest::newRow("ɔɪ") << "ɔɪ" << true << "oy";
        // One phoneme, several phones.
        QTest::newRow("syllabic n") << "n̩" << true << "ax n";
        QTest::newRow("əl") << "əl" << true << "ax l";
        QTest::newRow("ɑːɹ car") << "ɑːɹ" << true << "aa r";
        QTest::newRow("ɔːɹ") << "ɔːɹ" << true << "ao r";
        QTest::newRow("oːɹ") << "oːɹ" << true << "ao r";
        QTest::newRow("iə") << "iə" << true << "iy ax";
        QTest::newRow("eə") << "eə" << true << "eh r";
        QTest::newRow("ʊə") << "ʊə" << true << "uh r";
        QTest::newRow("aɪə fire") << "aɪə" << true << "ay er";
        QTest::newRow("aɪɚ") << "aɪɚ" << true << "ay er";
        QTest::newRow("ɪɹ") << "ɪɹ" << true << "ih r";
        // Other languages: nearest phone; the tap is an r there.
        QTest::newRow("tr ɫ") << "ɫ" << false << "l";
        QTest::newRow("tr ɯ") << "ɯ" << false << "ih";
        QTest::newRow("tr y") << "y" << false << "uw";
        QTest::newRow("tr œ") << "œ" << false << "ao";
        QTest::newRow("tr ɾ") << "ɾ" << false << "r";
        QTest::newRow("de ç") << "ç" << false << "h";
        QTest::newRow("de x") << "x" << false << "k";
        QTest::newRow("de ts") << "ts" << false << "t s";
        QTest::newRow("de pf") << "pf" << false << "p f";
        QTest::newRow("de øː") << "øː" << false << "ow";
        QTest::newRow("es β") << "β" << false << "b";
        QTest::newRow("es ɲ") << "ɲ" << false << "n y";
        // A nasalised vowel still maps to the plain vowel's phone, even with the English flag set.
        QTest::newRow("nasal vowel") << "ɑ̃" << true << "aa";
        // Nothing fits.
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("unknown symbol") << "ʘ" << true << "";
    }
    void ipaToPhones() {
        QFETCH(QString, ipa);
        QFETCH(bool, english);
        QFETCH(QString, phones);
        QCOMPARE(PhonesForIpa(ipa, english), ids(phones));
    }

    void visemes_data() {
        QTest::addColumn<QString>("phones");
        QTest::addColumn<int>("viseme");
        QTest::newRow("0 silence") << "_" << 0;
        QTest::newRow("1") << "ae ax ah" << 1;
        QTest::newRow("2") << "aa" << 2;
        QTest::newRow("3") << "ao" << 3;
        QTest::newRow("4") << "ey eh uh" << 4;
        QTest::newRow("5") << "er" << 5;
        QTest::newRow("6") << "y iy ih" << 6;
        QTest::newRow("7") << "w uw" << 7;
        QTest::newRow("8") << "ow" << 8;
        QTest::newRow("9") << "aw" << 9;
        QTest::newRow("10") << "oy" << 10;
        QTest::newRow("11") << "ay" << 11;
        QTest::newRow("12") << "h" << 12;
        QTest::newRow("13") << "r" << 13;
        QTest::newRow("14") << "l" << 14;
        QTest::newRow("15") << "s z" << 15;
        QTest::newRow("16") << "sh ch jh zh" << 16;
        QTest::newRow("17") << "th dh" << 17;
        QTest::newRow("18") << "f v" << 18;
        QTest::newRow("19") << "d t n" << 19;
        QTest::newRow("20") << "k g ng" << 20;
        QTest::newRow("21") << "p b m" << 21;
        // Punctuation, the stress digits and the other markers all share viseme 0 with silence.
        QTest::newRow("markers are silence") << "- ! & , . ? 1 2" << 0;
    }
    void visemes() {
        QFETCH(QString, phones);
        QFETCH(int, viseme);
        // Every phone listed in a row is checked, so one row gathers all the phones that share a
        // viseme.
        for (int id : ids(phones)) QCOMPARE(VisemeForPhone(id), viseme);
    }

    // Every sound of the set has a mouth shape other than silence.
    void everySoundHasAViseme() {
        // Only ids from kFirstSound to kLastPhone are covered, so markers below kFirstSound may
        // stay at 0. On failure, the message names the symbol.
        for (int id = kFirstSound; id <= kLastPhone; ++id)
            QVERIFY2(VisemeForPhone(id) > 0, qPrintable(PhoneSymbol(id)));
        QCOMPARE(VisemeForPhone(0), 0);
        QCOMPARE(VisemeForPhone(50), 0);
    }

    // Whole words: hello = h ax l ow (visemes 12 1 14 8), water = w ao t er (7 3 19 5).
    void wordsToVisemes_data() {
        QTest::addColumn<QStringList>("ipa");
        QTest::addColumn<QList<int>>("visemes");
        // Traced: h→h→12, ə→ax→1, l→l→14, oʊ→ow→8. For water, ɾ with the English flag gives t→19
        // and ɚ→er→5.
        QTest::newRow("hello") << QStringList{"h", "ə", "l", "oʊ"} << QList<int>{12, 1, 14, 8};
        QTest::newRow("water") << QStringList{"w", "ɔː", "ɾ", "ɚ"} << QList<int>{7, 3, 19, 5};
    }
    void wordsToVisemes() {
        QFETCH(QStringList, ipa);
        QFETCH(QList<int>, visemes);
        QList<int> got;
        for (const QString& p : ipa)
            for (int id : PhonesForIpa(p, true)) got.append(VisemeForPhone(id));
        QCOMPARE(got, visemes);
    }
};

QTEST_GUILESS_MAIN(TestPhoneMap)
#include "tst_phonemap.moc"
