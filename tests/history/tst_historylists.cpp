// The order of the alphabetical history list: each language's collation (Turkish, English,
// German, Spanish), ties, inserting a new word in its place, the language of a dictionary.
#include <QtTest>

#include "HistoryLists.h"

using namespace vorn;

class TestHistoryLists : public QObject {
    Q_OBJECT
private slots:
    void collationOfTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        // Turkish: capitals among their letters, ç after c, ğ after g, ı before i, İ with i,
        // ü after u.
        QTest::newRow("tr") << "tr"
                            << QStringList{"abajur", "ağaç", "Amerikalı", "çay", "ılık",
                                           "İngiltere", "üzüm", "zeytin"};
        // Elsewhere ı is a letter after i, and the accents do not make letters of their own.
        QTest::newRow("en") << "en"
                            << QStringList{"abajur", "ağaç", "Amerikalı", "çay", "İngiltere",
                                           "ılık", "üzüm", "zeytin"};
        QTest::newRow("en-case") << "en"
                                 << QStringList{"apple", "Apple", "Banana", "cherry", "Cherry"};
        // German: umlauts with their vowel, ß as ss.
        QTest::newRow("de") << "de"
                            << QStringList{"Apfel", "Äpfel", "Bach", "Maße", "Masse2", "Öl",
                                           "Ozean", "Straße", "Übel", "Zebra"};
        // Spanish: ñ a letter after n.
        QTest::newRow("es") << "es"
                            << QStringList{"árbol", "cama", "chico", "dedo", "nube", "ñandú",
                                           "oso"};
    }
    void collationOfTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        const HistoryCollation collation(language);
        QCOMPARE(collation.language(), language);
        // From the order of character codes, and from its reverse.
        QStringList byCode = expected;
        std::sort(byCode.begin(), byCode.end());
        QVERIFY2(byCode != expected, "the case shows nothing the code order would not");
        QCOMPARE(collation.sorted(byCode), expected);
        QStringList reversed(expected.rbegin(), expected.rend());
        QCOMPARE(collation.sorted(reversed), expected);
        // Inserting one word at a time gives the same order.
        QStringList built;
        for (const QString& w : byCode)
            built.insert(collation.insertPosition(int(built.size()),
                                                  [&](int i) { return built[i]; }, w),
                         w);
        QCOMPARE(built, expected);
    }

    // Words the collation holds equal (the same letters composed and decomposed) still sort in a
    // total order: copies of each stand side by side, so one pass removes every copy.
    void copiesStandTogether() {
        const QString composed = QStringLiteral("\u00E7ay");        // çay
        const QString decomposed = QStringLiteral("c\u0327ay");     // c + combining cedilla
        const HistoryCollation tr(QStringLiteral("tr"));
        QCOMPARE(tr.compare(composed, composed), 0);
        QVERIFY(tr.compare(composed, decomposed) != 0);
        const QStringList words{composed, decomposed, composed, QStringLiteral("zeytin"),
                                decomposed, QStringLiteral("abajur"), QString()};
        const QStringList sorted = tr.sorted(words);
        QCOMPARE(sorted.first(), QString());
        QStringList left = sorted;
        for (int pos : DuplicateRemovals(sorted)) left.removeAt(pos);
        QCOMPARE(left.size(), 4);  // abajur, the two forms of çay, zeytin
        QCOMPARE(QSet<QString>(left.begin(), left.end()).size(), 4);
        // A new copy goes after the words it equals, beside its kind.
        const int at = tr.insertPosition(int(sorted.size()), [&](int i) { return sorted[i]; },
                                         decomposed);
        QCOMPARE(sorted[at - 1], decomposed);
    }

    void unknownLanguageUsesTheRootOrder() {
        for (const QString& language : {QString(), QStringLiteral("qq"), QStringLiteral("zz")}) {
            const HistoryCollation c(language);
            QCOMPARE(c.sorted({"zeytin", "Amerikalı", "abajur", "çay"}),
                     (QStringList{"abajur", "Amerikalı", "çay", "zeytin"}));
        }
    }

    void languageOfTheDictionary() {
        QCOMPARE(CollationLanguageOf("tr2en"), QString("tr"));
        QCOMPARE(CollationLanguageOf("DE2tr"), QString("de"));
        QCOMPARE(CollationLanguageOf("x"), QString());
        QCOMPARE(CollationLanguageOf("1x2en"), QString());
        QCOMPARE(CollationLanguageOf(""), QString());
    }
};

QTEST_GUILESS_MAIN(TestHistoryLists)
#include "tst_historylists.moc"
