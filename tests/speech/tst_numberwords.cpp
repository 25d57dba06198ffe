/*
 * Tests the number-to-words converters for English, Turkish, German and Spanish, their per-group
 * helpers, the page's limit check and the parser for typed numbers. converter and groupWords turn
 * a language code into a function pointer, so each data-driven slot can run the same rows in every
 * language in kLanguages. A converter takes a value, a separator after the integer words, a
 * separator for the cents and an optional Status pointer. Many slots seed that Status with a
 * failure to show that a successful call overwrites it, and some pass nullptr to show that no
 * status is needed. ParseNumber feeds CheckNumberLimit, which applies the page's fifteen-digit
 * limit; the converters themselves refuse only 10^18 and above, infinity and NaN.
 */
#include <QtTest>
#include <cmath>
#include <limits>

#include "QivSayiTL.h"

using namespace vorn;

namespace {

using Converter = QString (*)(double, const QString&, const QString&, Status*);
using GroupWords = QString (*)(const QString&, int, Status*);

// Any code other than TR, DE or ES selects English, so a mistyped language code in a row quietly
// tests the English converter.
Converter converter(const QString& lang) {
    if (lang == u"TR") return NumberToWordsTR;
    if (lang == u"DE") return NumberToWordsDE;
    if (lang == u"ES") return NumberToWordsES;
    return NumberToWordsEN;
}

// Uses the same fallback to English as converter. The int argument is the group index, where 0 is
// the last, units group and 5 is the group of the last group name.
GroupWords groupWords(const QString& lang) {
    if (lang == u"TR") return GroupWordsTR;
    if (lang == u"DE") return GroupWordsDE;
    if (lang == u"ES") return GroupWordsES;
    return GroupWordsEN;
}

// The slots that check refusals loop over this list, so every refusal must hold in all four
// languages.
const QStringList kLanguages{"EN", "TR", "DE", "ES"};
// Compared character for character with what CheckNumberLimit and NumberLabelText report.
const QString kLimitMessage =
    "Max. digit number can not excede 14 and must be smaller then Quadrillion (10e15)";
// The group helpers report this when a '-' reaches their digit check, which is why negative values
// fail with it.
const QString kMinusMessage = "'-' is not a valid integer value";

}  // namespace

class TestNumberWords : public QObject {
    Q_OBJECT
private slots:
    // Read with " " for both separators, as the "Read number" page does. Blanks are exact:
    // each group adds its name and one blank, then comes the separator.
    void readNumber_data() {
        // Each row gives a language code, the value to read and the exact expected words, trailing
        // blanks included.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("words");

        // Zero gets its own word followed directly by Sep1; with " " as Sep1 that yields "Zero ".
        QTest::newRow("EN 0") << "EN" << 0.0 << "Zero ";
        // -0.0 compares equal to 0.0, so it takes the zero path and never meets the minus check
        // that refuses -5.
        QTest::newRow("EN -0.0 is zero") << "EN" << -0.0 << "Zero ";
        // The integer part is read first, then the cents; 12.5 gives 12 and 50 cents, read
        // "Twelve" and "Fifty" with their padding between.
        QTest::newRow("EN 12.5") << "EN" << 12.5 << "Twelve   Fifty    ";
        // The integer part 0 gives only blanks and no zero word, since the value itself is not 0;
        // the cents 50 follow.
        QTest::newRow("EN 0.5") << "EN" << 0.5 << "    Fifty    ";
        // A group of three zeros is skipped completely: 1 000 005 has no "Thousand".
        QTest::newRow("EN 1 000 005") << "EN" << 1000005.0 << "One Million Five   ";
        // The thousands group 050 reads "Fifty" and then takes its group name "Thousand".
        QTest::newRow("EN 1 050 000") << "EN" << 1050000.0 << "One Million Fifty  Thousand    ";
        // "and" appears only in the last group: 105 as a whole number reads "One Hundred and
        // Five".
        QTest::newRow("EN 105") << "EN" << 105.0 << "One Hundred and Five   ";
        // In the thousands group, 105 leaves a double blank where the last group would put "and".
        QTest::newRow("EN 105 000") << "EN" << 105000.0 << "One Hundred  Five Thousand    ";
        QTest::newRow("EN 123") << "EN" << 123.0 << "One Hundred Twenty Three   ";
        QTest::newRow("EN 23") << "EN" << 23.0 << "Twenty Three   ";
        QTest::newRow("EN 1000") << "EN" << 1000.0 << "One Thousand    ";
        QTest::newRow("EN 2023") << "EN" << 2023.0 << "Two Thousand Twenty Three   ";
        // Blank counts depend on the word: "Ten" ends with four blanks where "Twenty Three" ends
        // with three.
        QTest::newRow("EN 10") << "EN" << 10.0 << "Ten    ";
        QTest::newRow("EN 100") << "EN" << 100.0 << "One Hundred   ";
        QTest::newRow("EN 110") << "EN" << 110.0 << "One Hundred Ten    ";
        QTest::newRow("EN 115") << "EN" << 115.0 << "One Hundred Fifteen   ";
        // A teen before a group name gets no blank, unlike "Fifty  Thousand" for 1 050 000.
        QTest::newRow("EN 17 000, teen without blank")
            << "EN" << 17000.0 << "SeventeenThousand    ";
        QTest::newRow("EN 999 999 999 999 999")
            << "EN" << 999999999999999.0
            << "Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion "
               "Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine Thousand "
               "Nine Hundred Ninety Nine   ";
        // 10^15 is one in the sixth group, the group with the last group name, which
        // CheckNumberLimit refuses but the converter still reads.
        QTest::newRow("EN 10^15, last group name") << "EN" << 1e15 << "One Quadrillion    ";
        // 999999999999999872 is the largest double below 10^18; its digits are read exactly as the
        // double holds them, ending in 872, not 999.
        QTest::newRow("EN largest double below 10^18, exact digits")
            << "EN" << 999999999999999872.0
            << "Nine Hundred Ninety Nine Quadrillion Nine Hundred Ninety Nine Trillion "
               "Nine Hundred Ninety Nine Billion Nine Hundred Ninety Nine Million "
               "Nine Hundred Ninety Nine Thousand Eight Hundred Seventy Two   ";
        // Cents: the fraction times 100, rounded to nearest with halves to even.
        QTest::newRow("EN 0.125, half down to even") << "EN" << 0.125 << "    Twelve  ";
        // 0.375 × 100 = 37.5, also an exact tie; the even neighbour is 38.
        QTest::newRow("EN 0.375, half up to even") << "EN" << 0.375 << "    Thirty Eight   ";
        // 0.999 × 100 = 99.9 rounds to 100 cents, which are read as "One Hundred" and not carried
        // into the integer part.
        QTest::newRow("EN 0.999, cents round to 100") << "EN" << 0.999 << "    One Hundred   ";
        // 7.004 × 100 is about 0.4, which rounds to 0, so the cents are left out.
        QTest::newRow("EN 7.004, cents round to 0") << "EN" << 7.004 << "Seven   ";

        // Turkish joins the words of a group without blanks and puts one blank between groups.
        QTest::newRow("TR 0") << "TR" << 0.0 << "Sıfır ";
        QTest::newRow("TR 12.5") << "TR" << 12.5 << "Onİki   Elli  ";
        QTest::newRow("TR 0.5") << "TR" << 0.5 << "   Elli  ";
        // A lone 1 is read "Bir" before Milyon but dropped before Bin, as in "Bin" for 1000.
        QTest::newRow("TR 1 000 005") << "TR" << 1000005.0 << "BirMilyon Beş  ";
        QTest::newRow("TR 1 050 000") << "TR" << 1050000.0 << "BirMilyon ElliBin   ";
        QTest::newRow("TR 105") << "TR" << 105.0 << "YüzBeş  ";
        QTest::newRow("TR 105 000") << "TR" << 105000.0 << "YüzBeşBin   ";
        QTest::newRow("TR 123") << "TR" << 123.0 << "YüzYirmiÜç  ";
        QTest::newRow("TR 23") << "TR" << 23.0 << "YirmiÜç  ";
        QTest::newRow("TR 1000") << "TR" << 1000.0 << "Bin   ";
        QTest::newRow("TR 2023") << "TR" << 2023.0 << "İkiBin YirmiÜç  ";
        QTest::newRow("TR 1 000 000") << "TR" << 1000000.0 << "BirMilyon   ";
        QTest::newRow("TR 1") << "TR" << 1.0 << "Bir  ";
        // The thousands group 001 reads as a bare "Bin" even after a higher group.
        QTest::newRow("TR 1 001 000") << "TR" << 1001000.0 << "BirMilyon Bin   ";
        // Only a lone 1 loses its word: the thousands group 11 still reads "OnBir".
        QTest::newRow("TR 11 000") << "TR" << 11000.0 << "OnBirBin   ";
        QTest::newRow("TR 999 999 999 999 999")
            << "TR" << 999999999999999.0
            << "DokuzYüzDoksanDokuzTrilyon DokuzYüzDoksanDokuzMilyar "
               "DokuzYüzDoksanDokuzMilyon DokuzYüzDoksanDokuzBin DokuzYüzDoksanDokuz  ";
        QTest::newRow("TR 10^15") << "TR" << 1e15 << "BirKatrilyon   ";

        // German reads a lone 1 as "Eins" in the last group, "Ein" before Tausend, Hundert and
        // Million, and "Eine" before Milliarde and larger names.
        QTest::newRow("DE 0") << "DE" << 0.0 << "Null ";
        QTest::newRow("DE 12.5") << "DE" << 12.5 << "Zwölf   Fünfzig  ";
        QTest::newRow("DE 0.5") << "DE" << 0.5 << "   Fünfzig  ";
        QTest::newRow("DE 1 000 005") << "DE" << 1000005.0 << "EinMillion Fünf  ";
        QTest::newRow("DE 1 050 000") << "DE" << 1050000.0 << "EinMillion FünfzigTausend   ";
        QTest::newRow("DE 105") << "DE" << 105.0 << "EinHundert Fünf  ";
        QTest::newRow("DE 105 000") << "DE" << 105000.0 << "EinHundert FünfTausend   ";
        QTest::newRow("DE 123") << "DE" << 123.0 << "EinHundert DreiundZwanzig  ";
        QTest::newRow("DE 23") << "DE" << 23.0 << "DreiundZwanzig  ";
        QTest::newRow("DE 1000") << "DE" << 1000.0 << "EinTausend   ";
        QTest::newRow("DE 2023") << "DE" << 2023.0 << "ZweiTausend DreiundZwanzig  ";
        // 101 in the last group ends "Eins"; in the thousands group it ends "Ein", as in 101 000.
        QTest::newRow("DE 101") << "DE" << 101.0 << "EinHundert Eins  ";
        QTest::newRow("DE 101 000") << "DE" << 101000.0 << "EinHundert EinTausend   ";
        QTest::newRow("DE 121") << "DE" << 121.0 << "EinHundert EinundZwanzig  ";
        // A group of exactly 1 takes the singular name; 2 000 000 reads "ZweiMillionen" with the
        // plural.
        QTest::newRow("DE 1 000 000 000") << "DE" << 1e9 << "EineMilliarde   ";
        QTest::newRow("DE 2 000 000") << "DE" << 2e6 << "ZweiMillionen   ";
        QTest::newRow("DE 1") << "DE" << 1.0 << "Eins  ";
        QTest::newRow("DE 1 000 000") << "DE" << 1e6 << "EinMillion   ";
        QTest::newRow("DE 1 001 000 000") << "DE" << 1001000000.0 << "EineMilliarde EinMillion   ";
        QTest::newRow("DE 10^12") << "DE" << 1e12 << "EineBillion   ";
        QTest::newRow("DE 10^15") << "DE" << 1e15 << "EineTrillion   ";
        QTest::newRow("DE 21 000") << "DE" << 21000.0 << "EinundZwanzigTausend   ";
        QTest::newRow("DE 100") << "DE" << 100.0 << "EinHundert  ";
        // The thousands group 100 keeps a blank before "Tausend", unlike "EinTausend" for 1000.
        QTest::newRow("DE 100 000") << "DE" << 100000.0 << "EinHundert Tausend   ";
        QTest::newRow("DE 110") << "DE" << 110.0 << "EinHundert Zehn  ";
        QTest::newRow("DE 115") << "DE" << 115.0 << "EinHundert Fünfzehn  ";
        QTest::newRow("DE 999 999 999 999 999")
            << "DE" << 999999999999999.0
            << "NeunHundert NeunundNeunzigBillionen NeunHundert NeunundNeunzigMilliarden "
               "NeunHundert NeunundNeunzigMillionen NeunHundert NeunundNeunzigTausend "
               "NeunHundert NeunundNeunzig  ";

        // Spanish writes words in lower case except the zero word "Cero".
        QTest::newRow("ES 0") << "ES" << 0.0 << "Cero ";
        QTest::newRow("ES 12.5") << "ES" << 12.5 << "doce   cincuenta  ";
        QTest::newRow("ES 0.5") << "ES" << 0.5 << "    cincuenta  ";
        // A lone 1 before millón, and also before mil in 1 000 and 1 001 000, has no word of its
        // own.
        QTest::newRow("ES 1 000 005") << "ES" << 1000005.0 << "millón cinco   ";
        QTest::newRow("ES 1 050 000") << "ES" << 1050000.0 << "millón cincuentamil    ";
        QTest::newRow("ES 105") << "ES" << 105.0 << "ciento cinco   ";
        QTest::newRow("ES 105 000") << "ES" << 105000.0 << "ciento cinco mil    ";
        QTest::newRow("ES 123") << "ES" << 123.0 << "ciento veintitrés   ";
        QTest::newRow("ES 23") << "ES" << 23.0 << "veintitrés  ";
        QTest::newRow("ES 1000") << "ES" << 1000.0 << "mil    ";
        QTest::newRow("ES 2023") << "ES" << 2023.0 << "dos mil veintitrés  ";
        // 31 to 99 put "y" between tens and units, while 21 to 29 are single words such as
        // "veintitrés".
        QTest::newRow("ES 35") << "ES" << 35.0 << "treinta y cinco   ";
        QTest::newRow("ES 125") << "ES" << 125.0 << "ciento veinticinco   ";
        QTest::newRow("ES 2 000 000") << "ES" << 2e6 << "dos millón    ";
        QTest::newRow("ES 130") << "ES" << 130.0 << "ciento treinta   ";
        QTest::newRow("ES 110") << "ES" << 110.0 << "ciento diez   ";
        // 1 100 reads the thousands word alone, then "ciento" for the last group.
        QTest::newRow("ES 1 100") << "ES" << 1100.0 << "mil ciento   ";
        QTest::newRow("ES 1") << "ES" << 1.0 << "uno   ";
        QTest::newRow("ES 20") << "ES" << 20.0 << "veinte  ";
        QTest::newRow("ES 100") << "ES" << 100.0 << "ciento   ";
        // In the thousands group 101 reads "ciento uno" before "mil", unlike a lone 1.
        QTest::newRow("ES 101 000") << "ES" << 101000.0 << "ciento uno mil    ";
        QTest::newRow("ES 1 001 000") << "ES" << 1001000.0 << "millón mil    ";
        QTest::newRow("ES 999 999 999 999 999")
            << "ES" << 999999999999999.0
            << "novecientos noventa y nueve billón novecientos noventa y nueve millardo "
               "novecientos noventa y nueve millón novecientos noventa y nueve mil "
               "novecientos noventa y nueve   ";
        QTest::newRow("ES 10^15") << "ES" << 1e15 << "trillón    ";
    }
    // The seeded failure must be replaced by an ok status on success; if it is not, the failure
    // prints the message the converter left.
    void readNumber() {
        QFETCH(QString, lang);
        QFETCH(double, value);
        QFETCH(QString, words);
        Status error = Status::Fail("left over from an earlier call");
        QCOMPARE(converter(lang)(value, " ", " ", &error), words);
        QVERIFY2(error.ok(), qPrintable(error.message()));
    }

    // Sep1 follows the integer words; the cents are read with Sep2 as both of their
    // separators, and are left out when Sep2 is empty.
    void separators_data() {
        // Each row gives the language, the value, both separators and the exact text expected.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("sep1");
        QTest::addColumn<QString>("sep2");
        QTest::addColumn<QString>("words");
        // Sep1 follows the integer words and Sep2 follows the cents words; 12.5 gives 12 and 50
        // cents.
        QTest::newRow("EN with cents") << "EN" << 12.5 << "Dollars"
                                       << "Cents"
                                       << "Twelve Dollars Fifty   Cents";
        // With no cents there is nothing after Sep1: no cents blanks and no Sep2.
        QTest::newRow("EN no cents") << "EN" << 12.0 << "Dollars"
                                     << "Cents"
                                     << "Twelve Dollars";
        // An empty Sep2 drops the cents even when the value has some.
        QTest::newRow("EN empty Sep2 drops cents") << "EN" << 12.5 << "Dollars"
                                                   << ""
                                                   << "Twelve Dollars";
        // With an integer part of 0 the text starts with the zero group's blanks and no zero word,
        // then Sep1.
        QTest::newRow("EN only cents") << "EN" << 0.5 << "Dollars"
                                       << "Cents"
                                       << "  Dollars Fifty   Cents";
        QTest::newRow("TR 2023.05") << "TR" << 2023.05 << "Lira"
                                    << "Kuruş"
                                    << "İkiBin YirmiÜç Lira Beş Kuruş";
        // One cent is read like a lone 1 in the last group: "Eins".
        QTest::newRow("DE 1.01") << "DE" << 1.01 << "Euro"
                                 << "Cent"
                                 << "Eins Euro Eins Cent";
        // The zero word is joined directly to Sep1, which is why readNumber's "Cero " ends with
        // its " " separator.
        QTest::newRow("ES zero word has no blank") << "ES" << 0.0 << "pesos"
                                                   << "centavos"
                                                   << "Ceropesos";
    }
    void separators() {
        QFETCH(QString, lang);
        QFETCH(double, value);
        QFETCH(QString, sep1);
        QFETCH(QString, sep2);
        QFETCH(QString, words);
        // nullptr for the status must be accepted when the call succeeds.
        QCOMPARE(converter(lang)(value, sep1, sep2, nullptr), words);
    }

    // Each row gives the language, the digit string of one group, the group index and the exact
    // words expected.
    void groupWords_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("words");
        // Group index 0, the last group, is the only one that puts "and" between hundreds and the
        // rest.
        QTest::newRow("EN 105 last group") << "EN"
                                           << "105" << 0 << "One Hundred and Five ";
        QTest::newRow("EN 105 thousands") << "EN"
                                          << "105" << 1 << "One Hundred  Five ";
        QTest::newRow("EN 100 last group") << "EN"
                                           << "100" << 0 << "One Hundred ";
        QTest::newRow("EN 12") << "EN"
                               << "12" << 0 << "Twelve";
        // A group of 0 gives no zero word: English returns a single blank and Turkish returns
        // nothing.
        QTest::newRow("EN 0") << "EN"
                              << "0" << 0 << " ";
        QTest::newRow("TR 1 units") << "TR"
                                    << "1" << 0 << "Bir";
        // Turkish drops a lone 1 only in the thousands group; the millions and units keep "Bir".
        QTest::newRow("TR 1 thousands") << "TR"
                                        << "1" << 1 << "";
        QTest::newRow("TR 1 millions") << "TR"
                                       << "1" << 2 << "Bir";
        QTest::newRow("TR 0") << "TR"
                              << "0" << 0 << "";
        QTest::newRow("DE 1 units") << "DE"
                                    << "1" << 0 << "Eins";
        QTest::newRow("DE 1 thousands") << "DE"
                                        << "1" << 1 << "Ein";
        QTest::newRow("DE 1 millions") << "DE"
                                       << "1" << 2 << "Ein";
        // German switches to "Eine" from group index 3 up, through the last group name at index 5.
        QTest::newRow("DE 1 milliards") << "DE"
                                        << "1" << 3 << "Eine";
        QTest::newRow("DE 1 last group name") << "DE"
                                              << "1" << 5 << "Eine";
        QTest::newRow("DE 101 units") << "DE"
                                      << "101" << 0 << "EinHundert Eins";
        QTest::newRow("DE 101 thousands") << "DE"
                                          << "101" << 1 << "EinHundert Ein";
        QTest::newRow("DE 100 units") << "DE"
                                      << "100" << 0 << "EinHundert";
        // German 100 ends with a blank outside the last group and with none inside it.
        QTest::newRow("DE 100 thousands") << "DE"
                                          << "100" << 1 << "EinHundert ";
        // Spanish gives "uno " with a blank for a lone 1 in the last group, and nothing for it in
        // the thousands and millions groups.
        QTest::newRow("ES 1 units") << "ES"
                                    << "1" << 0 << "uno ";
        QTest::newRow("ES 1 thousands") << "ES"
                                        << "1" << 1 << "";
        QTest::newRow("ES 1 millions") << "ES"
                                       << "1" << 2 << "";
        // Spanish 20 and 30 are read as single words, without "y".
        QTest::newRow("ES 20") << "ES"
                               << "20" << 0 << "veinte";
        QTest::newRow("ES 30") << "ES"
                               << "30" << 0 << "treinta";
        QTest::newRow("ES 105 thousands") << "ES"
                                          << "105" << 1 << "ciento cinco ";
    }
    void groupWords() {
        QFETCH(QString, lang);
        QFETCH(QString, digits);
        QFETCH(int, group);
        QFETCH(QString, words);
        Status error = Status::Fail("left over from an earlier call");
        // The :: is needed because the slot groupWords hides the namespace helper of the same
        // name.
        QCOMPARE(::groupWords(lang)(digits, group, &error), words);
        QVERIFY(error.ok());
    }

    // Each row is tried in all four languages.
    void groupWordsRejectsNonDigits_data() {
        // The message quotes the first character that is not a digit, quotes nothing for an empty
        // string, and quotes the whole string when all are digits but there are more than three.
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "'' is not a valid integer value";
        QTest::newRow("minus") << "-5" << kMinusMessage;
        QTest::newRow("letter") << "1a"
                                << "'a' is not a valid integer value";
        QTest::newRow("blank") << " 5"
                               << "' ' is not a valid integer value";
        QTest::newRow("point") << "1.5"
                               << "'.' is not a valid integer value";
        // Only the ASCII digits 0 to 9 are accepted; this row uses a digit from another script.
        QTest::newRow("arabic-indic digit") << "\u0663"
                                            << "'\u0663' is not a valid integer value";
        QTest::newRow("four digits") << "1234"
                                     << "'1234' is not a group of one to three digits";
    }
    void groupWordsRejectsNonDigits() {
        QFETCH(QString, digits);
        QFETCH(QString, message);
        for (const QString& lang : kLanguages) {
            // Groups 0, 1 and 5 cover the last group, the thousands and the last group name, which
            // the languages treat differently.
            for (int group : {0, 1, 5}) {
                Status error;
                QCOMPARE(::groupWords(lang)(digits, group, &error), QString());
                QCOMPARE(error.message(), message);
            }
        }
        // Called without a status argument, the helper still returns an empty string.
        QCOMPARE(GroupWordsEN(digits, 0), QString());  // no status to fill: still no crash
    }

    // The minus sign lands in the first group, whose digits do not convert.
    void negativeValuesFail_data() {
        // The minus message wins over the range check: -1e300 and -inf fail on the sign, while
        // 1e300 and inf fail as too large.
        QTest::addColumn<double>("value");
        QTest::newRow("-5") << -5.0;
        QTest::newRow("-123") << -123.0;
        QTest::newRow("-1234.5") << -1234.5;
        QTest::newRow("-1") << -1.0;
        QTest::newRow("-999 999 999 999 999") << -999999999999999.0;
        QTest::newRow("-1e300") << -1e300;
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    }
    void negativeValuesFail() {
        QFETCH(double, value);
        for (const QString& lang : kLanguages) {
            Status error;
            QCOMPARE(converter(lang)(value, " ", " ", &error), QString());
            QCOMPARE(error.message(), kMinusMessage);
        }
    }

    // Between -1 and 0 the integer part is 0: the blanks of the group "0" and no zero word (the
    // value is not 0); the negative fraction gives no cents.
    void negativeFractionsReadAsZeroGroup_data() {
        // Each value has integer part 0 and a negative fraction.
        QTest::addColumn<double>("value");
        QTest::newRow("-0.5") << -0.5;
        QTest::newRow("-0.99") << -0.99;
        QTest::newRow("-0.001") << -0.001;
    }
    void negativeFractionsReadAsZeroGroup() {
        QFETCH(double, value);
        // Each expected text is the blanks that language gives for the integer group "0", with no
        // words at all.
        const QHash<QString, QString> expected{
            {"EN", "  "}, {"TR", " "}, {"DE", " "}, {"ES", "  "}};
        for (const QString& lang : kLanguages) {
            Status error;
            // The added " " is Sep1; no cents or Sep2 follow.
            QCOMPARE(converter(lang)(value, " ", " ", &error), expected[lang] + " ");
            QVERIFY2(error.ok(), qPrintable(lang + ": " + error.message()));
        }
    }

    // Past the last group name (10^18 and above), infinity and NaN cannot be read.
    void unreadableValuesFail_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        // The value is printed in its shortest form that reads back to the same double, such as
        // 1e+18 and 1.7976931348623157e+308.
        QTest::newRow("10^18") << 1e18 << "1e+18 is too large to be read";
        QTest::newRow("1e300") << 1e300 << "1e+300 is too large to be read";
        QTest::newRow("max double") << std::numeric_limits<double>::max()
                                    << "1.7976931348623157e+308 is too large to be read";
        QTest::newRow("inf") << std::numeric_limits<double>::infinity()
                             << "inf is too large to be read";
        // NaN gets its own message rather than the too-large one.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN()
                             << "nan is not a number that can be read";
    }
    void unreadableValuesFail() {
        QFETCH(double, value);
        QFETCH(QString, message);
        for (const QString& lang : kLanguages) {
            Status error;
            QCOMPARE(converter(lang)(value, " ", " ", &error), QString());
            QCOMPARE(error.message(), message);
            // With a null status the same value still returns an empty string.
            QCOMPARE(converter(lang)(value, " ", " ", nullptr), QString());
        }
    }

    // CheckNumberLimit compares the value itself, so 999999999999999.9 passes while 1e15 fails; it
    // does not check the sign, so -5 passes, and NaN fails.
    void checkNumberLimit_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("0") << 0.0 << true;
        QTest::newRow("999 999 999 999 999") << 999999999999999.0 << true;
        QTest::newRow("just below 10^15") << 999999999999999.9 << true;
        QTest::newRow("negative") << -5.0 << true;
        QTest::newRow("10^15") << 1e15 << false;
        QTest::newRow("1e300") << 1e300 << false;
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void checkNumberLimit() {
        QFETCH(double, value);
        QFETCH(bool, ok);
        const Status status = CheckNumberLimit(value);
        QCOMPARE(status.ok(), ok);
        if (!ok) QCOMPARE(status.message(), kLimitMessage);
    }

    // Accepted forms: one optional sign, a point at either end, blanks and tabs around the number,
    // leading zeros, and any number of digits a double can hold.
    void parseNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("fraction") << "12.5" << 12.5;
        QTest::newRow("minus") << "-3" << -3.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("negative fraction") << "-0.25" << -0.25;
        QTest::newRow("blanks around") << "  42\t" << 42.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("15 digits") << "999999999999999" << 999999999999999.0;
        // 300 digits parse to the nearest double, 1e299.
        QTest::newRow("300 digits") << "1" + QString(299, u'0') << 1e299;
        // A fraction too small for a double is accepted and becomes 0.
        QTest::newRow("fraction below double range") << "0." + QString(400, u'0') + "1" << 0.0;
    }
    void parseNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        // Seeded with -1 so that a parse that never writes its output fails the comparison.
        double parsed = -1;
        const Status status = ParseNumber(text, &parsed);
        QVERIFY2(status.ok(), qPrintable(status.message()));
        QCOMPARE(parsed, value);
    }

    // Refused: empty or blank text, commas, inner blanks, exponents, repeated points or signs,
    // trailing letters, a lone point or sign, hex, inf, nan, digits from other scripts, and values
    // too large for a double.
    void parseNumberRejects_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("word") << "abc";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("thousands comma") << "1,000";
        QTest::newRow("inner blank") << "1 000";
        QTest::newRow("exponent") << "1e5";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("two signs") << "--1";
        QTest::newRow("plus minus") << "+-1";
        QTest::newRow("trailing letter") << "12a";
        QTest::newRow("point only") << ".";
        QTest::newRow("sign only") << "-";
        QTest::newRow("hex") << "0x10";
        QTest::newRow("inf") << "inf";
        QTest::newRow("nan") << "nan";
        QTest::newRow("arabic-indic digits") << "\u0661\u0662";
        QTest::newRow("too large for a double") << "1" + QString(400, u'0');
    }
    void parseNumberRejects() {
        QFETCH(QString, text);
        // Seeded with 42 to prove that a refusal leaves the output untouched; the message must
        // quote the text as it was typed.
        double parsed = 42;
        const Status status = ParseNumber(text, &parsed);
        QVERIFY(!status.ok());
        QVERIFY2(status.message().contains("'" + text + "'"), qPrintable(status.message()));
        QCOMPARE(parsed, 42.0);
    }

    // A long typed number gets the page's limit message before any reading is tried, and the
    // converters refuse it cleanly when asked anyway.
    void hugeTypedNumberIsRefused() {
        // Three hundred nines parse to about 1e300: the page's limit refuses it, and a converter
        // asked anyway reports it as too large.
        double value = 0;
        QVERIFY(ParseNumber("9" + QString(299, u'9'), &value).ok());
        const Status limit = CheckNumberLimit(value);
        QVERIFY(!limit.ok());
        QCOMPARE(limit.message(), kLimitMessage);
        for (const QString& lang : kLanguages) {
            Status error;
            QCOMPARE(converter(lang)(value, " ", " ", &error), QString());
            QVERIFY(error.message().contains("too large"));
        }

        // The limit falls exactly at 10^15: sixteen digits are refused and fifteen nines pass.
        QVERIFY(ParseNumber("1000000000000000", &value).ok());
        QCOMPARE(CheckNumberLimit(value).message(), kLimitMessage);
        QVERIFY(ParseNumber("999999999999999", &value).ok());
        QVERIFY(CheckNumberLimit(value).ok());
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestNumberWords)
#include "tst_numberwords.moc"
