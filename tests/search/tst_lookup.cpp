/*
 * Checks three lookup helpers: the typed text of each teach step, the type-ahead search over rows
 * with per-row case rules, and the clipboard watch that turns each read into a word to look up.
 * TypeAheadSearch keeps the typed text between calls, so Search starts a search, Next goes on from
 * the focused row and Cancel ends it. ClipboardWatch keeps ClipText and LastWord; LookedUp sets
 * the last word, and Tick compares each new read with both.
 */
#include <QtTest>

#include "Lookup.h"

using namespace vorn;

class TestLookup : public QObject {
    Q_OBJECT
private slots:
    // Steps 0 to 40 are collected in one pass so the whole script can be checked: the text grows
    // one letter per step, goes empty between words and stays empty after the last word.
    void teachTypesTheWordsLetterByLetter() {
        QStringList typed;
        QList<int> starts;
        for (int step = 0; step <= 40; ++step) {
            typed << TeachTypedText(step);
            if (TeachWordBegins(step)) starts << step;
        }
        QCOMPARE(typed.mid(0, 9), QStringList({"", "p", "pe", "pee", "peer", "", "", "", "a"}));
        QCOMPARE(typed[15], QString("allocate"));
        QCOMPARE(typed[16], QString());
        QCOMPARE(typed[29], QString("interesting"));
        QCOMPARE(typed[36], QString("mail"));
        QCOMPARE(typed[39], QString());
        QCOMPARE(typed[40], QString());
        QCOMPARE(starts, QList<int>({8, 19, 33}));  // "peer" starts the demonstration itself
    }

    void typeAheadFromTheFocusedRowWrapping() {
        const QStringList words{"apple", "Peer", "pear", "zebra", "peach"};
        // Rows are made on demand from the index the search asks for, with only the text given.
        const auto at = [&](int r) { return TypeAheadSearch::Row{words[r]}; };
        TypeAheadSearch s;
        QVERIFY(!s.Active());
        // From row 0, apple does not match, so the first match below it is row 1.
        QCOMPARE(s.Search("pe", 5, 0, at), 1);  // ignoring case
        QVERIFY(s.Active());
        QCOMPARE(s.Text(), QString("pe"));
        // Next starts after the given row and returns the following match.
        QCOMPARE(s.Next(5, 1, at), 2);
        QCOMPARE(s.Next(5, 2, at), 4);
        QCOMPARE(s.Next(5, 4, at), 1);  // wraps to the top
        QCOMPARE(s.Search("pea", 5, 3, at), 4);  // from the focused row down first
        // A miss returns -1 yet keeps the search active.
        QCOMPARE(s.Search("x", 5, 0, at), -1);
        QVERIFY(s.Active());
        s.Cancel();
        QVERIFY(!s.Active());
        // After Cancel, Next finds nothing although rows still match "pe".
        QCOMPARE(s.Next(5, 0, at), -1);
        QCOMPARE(s.Search("a", 0, 0, at), -1);
    }

    // Each word is matched under its own case rules: Turkish words pair i/İ and ı/I, the others
    // i/I.
    void typeAheadCaseRulesPerWord_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found");
        // rows: 0 Istanbul (en), 1 İstanbul (tr), 2 ılık (tr), 3 Ilık (tr), 4 içki (tr), 5 ink (en)
        QTest::newRow("i: an English I") << "i" << 0;
        QTest::newRow("is: the English row first") << "is" << 0;
        // İ pairs with i only under Turkish rules, so the English Istanbul row is passed over.
        QTest::newRow("İs: only the Turkish İ") << "İs" << 1;
        QTest::newRow("ıl: the Turkish dotless words") << "ıl" << 2;
        QTest::newRow("IL: Turkish I is ı") << "IL" << 2;
        QTest::newRow("iç: Turkish i is İ") << "İÇ" << 4;
        QTest::newRow("IN: English i") << "IN" << 5;
        // No Turkish row begins with ıN, and the general rules take ı as I, so only ink matches.
        QTest::newRow("ıN: an English word takes ı as I") << "ıN" << 5;
        QTest::newRow("İN: no Turkish word, no English one") << "İN" << -1;
    }
    void typeAheadCaseRulesPerWord() {
        QFETCH(QString, typed);
        QFETCH(int, found);
        const QList<TypeAheadSearch::Row> rows{
            {"Istanbul", CaseRules::General}, {"İstanbul", CaseRules::Turkish},
            {"ılık", CaseRules::Turkish},     {"Ilık", CaseRules::Turkish},
            {"içki", CaseRules::Turkish},     {"ink", CaseRules::General}};
        TypeAheadSearch s;
        // Each search starts at row 0, so where two rows match, as both Istanbul rows do for "is",
        // the upper one wins.
        QCOMPARE(s.Search(typed, int(rows.size()), 0, [&](int r) { return rows[r]; }), found);
    }

    void typeAheadTurkishOnly() {
        // In a Turkish list "i" reaches İstanbul and "I" reaches ılık.
        const QList<TypeAheadSearch::Row> rows{{"ayna", CaseRules::Turkish},
                                               {"İstanbul", CaseRules::Turkish},
                                               {"ılık", CaseRules::Turkish},
                                               {"straße", CaseRules::General}};
        const auto at = [&](int r) { return rows[r]; };
        TypeAheadSearch s;
        QCOMPARE(s.Search("i", 4, 0, at), 1);
        QCOMPARE(s.Search("I", 4, 0, at), 2);
        // Under the general rules ß and SS are matched alike, so both spellings reach straße.
        QCOMPARE(s.Search("STRASS", 4, 0, at), 3);
        QCOMPARE(s.Search("straß", 4, 0, at), 3);
    }

    void clipboardTicks() {
        ClipboardWatch w;
        // Tick takes whether the read worked, whether it was a password and the text, and returns
        // the trimmed word to look up, or empty when nothing new came.
        QCOMPARE(w.Tick({true, false, "Hello,"}), QString("Hello"));
        w.LookedUp("Hello");
        QCOMPARE(w.Tick({true, false, "Hello,"}), QString());  // the same text again
        QCOMPARE(w.Tick({true, false, "Hello"}), QString());
        QCOMPARE(w.Tick({true, false, "..."}), QString());     // only signs
        // Text of signs only still replaces ClipText, here with empty.
        QCOMPARE(w.ClipText, QString());
        QCOMPARE(w.Tick({true, false, "world"}), QString("world"));
        w.LookedUp("world");
        // Only the previous text is compared, so Hello counts as new again after world.
        QCOMPARE(w.Tick({true, false, "Hello"}), QString("Hello"));  // the first again
        w.LookedUp("Hello");
        QCOMPARE(w.Tick({true, false, QString(45, 'a')}), QString(40, 'a'));
        // A failed read changes nothing.
        QCOMPARE(w.Tick({false, false, "ignored"}), QString());
        QCOMPARE(w.ClipText, QString(40, 'a'));
        // A password is neither looked up nor kept anywhere.
        QCOMPARE(w.Tick({true, true, "hunter2"}), QString());
        QCOMPARE(w.ClipText, QString(40, 'a'));
        // LastWord changes only through LookedUp, which the 40-letter clip never reached.
        QCOMPARE(w.LastWord, QString("Hello"));
    }
};

QTEST_GUILESS_MAIN(TestLookup)
#include "tst_lookup.moc"
