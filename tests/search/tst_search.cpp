/*
 * Checks the search helpers: trimming trailing signs, preparing clipboard text, the shared-start
 * measure, the best-row ranking, Turkish case keys, dictionary file names, the phonetic table and
 * saving text. Ranking cases go through best, which asks both SearchRows, holding a key per row,
 * and FindBest, given keys made per call, and returns -2 when they differ, so each case also
 * checks that the two agree. A third, plain ranking written in the test is compared with them on
 * random rows, and SearchRows is also run through a view that reorders and hides records.
 */
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "QivGlobals.h"
#include "QivSozlUtils.h"
#include "TextFile.h"
#include "WordSearch.h"

using namespace vorn;

namespace {
// The best row for text among words (all shown), searching from lastRow; the search over kept
// keys and filters and the one that computes them row by row must agree.
int best(const QStringList& words, const QString& text, int lastRow = -1,
         CaseRules rules = CaseRules::General) {
    // SearchRows keeps each word with an upper-case key made under the given rules; the identity
    // callback makes view row i record i.
    SearchRows rows(rules);
    for (const QString& w : words) rows.append(w);
    const int kept = rows.findBest(text, rows.size(), lastRow, [](int i) { return i; });
    // FindBest gets the text, its key, the row count, the start row and a callback giving each
    // row's text and key, so keys are made afresh on every call.
    const int computed = FindBest(text, UpperKey(text, rules), int(words.size()), lastRow, [&](int i) {
        return std::pair<QString, QString>(words[i], UpperKey(words[i], rules));
    });
    if (kept != computed) qWarning() << "kept keys found" << kept << "computed keys found" << computed;
    // -2 is never a real answer, so any disagreement also fails the caller's comparison besides
    // the warning.
    return kept == computed ? kept : -2;
}
}  // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void trimTrailingSigns_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("comma and blank") << "Hello, " << "Hello";
        // Only the end is trimmed: the closing parenthesis goes, the opening one stays.
        QTest::newRow("parentheses") << "(word)" << "(word";
        QTest::newRow("three dots") << "..." << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("single letter") << "a" << "a";
        QTest::newRow("signs inside stay") << "e-mail's!" << "e-mail's";
        QTest::newRow("umlaut sign and tilde") << QString::fromUtf8("ab\u00A8~") << "ab";
        QTest::newRow("apostrophe and at") << "x@'" << "x";
        // Hyphen and tab are not signs, so nothing is cut.
        QTest::newRow("hyphen is no sign") << "well-" << "well-";
        QTest::newRow("tab is no sign") << "a\t" << "a\t";
    }
    void trimTrailingSigns() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(TrimTrailingSigns(in), out);
    }

    void trailingSignsAreTheThirtyThree() {
        const QString signs = QString::fromUtf8("\"!^+%&/()=?_#${[]}\\|*@\u00A8~;,:.<>| '");
        QCOMPARE(signs.size(), 33);
        int count = 0;
        // Every code point below 0x300 is tested, so no character in that range outside the list
        // counts as a sign.
        for (int u = 0; u < 0x300; ++u) count += IsTrailingSign(QChar(u)) ? 1 : 0;
        QCOMPARE(count, 32);  // 33 entries, the vertical bar twice
    }

    void prepareClipText_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << "Hello," << "Hello";
        QTest::newRow("blanks and controls") << "\t\r\n  house \r\n" << "house";
        // Cutting comes first: 38 a's plus bc fill the 40, ", d" falls beyond, and trimming then
        // finds nothing to remove.
        QTest::newRow("cut to 40 before trimming")
            << QString(38, 'a') + "bc, d" << QString(38, 'a') + "bc";
        QTest::newRow("forty-first character dropped") << QString(40, 'x') + "yz" << QString(40, 'x');
        QTest::newRow("signs only") << "..." << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a single control character") << "\x01" << "";
        // Each character outside the code page turns into '?', as the emoji row shows; here both
        // become question marks, which are trailing signs and trim away.
        QTest::newRow("outside code page 1254") << "日本" << "";
        QTest::newRow("emoji counts once") << "😀word" << "?word";
        QTest::newRow("turkish kept") << "  Çiğdem. " << "Çiğdem";
        QTest::newRow("megabyte") << QString(1 << 20, 'k') << QString(40, 'k');
    }
    void prepareClipText() {
        QFETCH(QString, clip);
        QFETCH(QString, text);
        QCOMPARE(PrepareClipText(clip), text);
    }

    void prefixRemainder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("r");
        // The result is what is left of b after the start it shares with a, 99 when they share
        // none: abc and abd share ab, leaving 1 of abd.
        QTest::newRow("abc abd") << "abc" << "abd" << 1;
        QTest::newRow("abc xbc") << "abc" << "xbc" << 99;
        QTest::newRow("empty a") << "" << "a" << 99;
        QTest::newRow("empty b") << "a" << "" << 99;
        QTest::newRow("abc ab") << "abc" << "ab" << 0;
        QTest::newRow("ab abcd") << "ab" << "abcd" << 2;
        QTest::newRow("case matters") << "Abc" << "abc" << 99;
        QTest::newRow("equal") << "house" << "house" << 0;
    }
    void prefixRemainder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, r);
        QCOMPARE(PrefixRemainder(a, b), r);
    }

    void findBest_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        const QStringList house{"house", "housing"};
        QTest::newRow("exact ignoring case") << house << "HOUSE" << 0;
        QTest::newRow("contained, distance 1") << house << "houses" << 0;
        // The shared start ab leaves 4 of the 6 text characters, more than half, so no row; with
        // abcd 2 of 4 are left, just half, and row 0 counts.
        QTest::newRow("shared start too short") << QStringList{"abXYZ"} << "abcdef" << -1;
        QTest::newRow("shared start half") << QStringList{"abXYZ"} << "abcd" << 0;
        QTest::newRow("exact further down wins")
            << QStringList{"hous", "houses", "housex", "house"} << "house" << 3;
        // Each row is contained with 5 characters left over, more than half of 8, so the distance
        // is kept but no row becomes best.
        QTest::newRow("contained but more than half left over")
            << QStringList{"cat", "dog", "ats"} << "catsdogs" << -1;
        // Equal distances among contained rows go to the lower row; equal shared-start remainders,
        // in the next case, keep the upper one.
        QTest::newRow("contained tie at distance 1: lower row")
            << QStringList{"book", "ooks"} << "books" << 1;
        QTest::newRow("shared start tie: upper row")
            << QStringList{"abcx", "abcy"} << "abcd" << 0;
        // ab against axyz shares a, leaving 1 of 2, just half, so row 0 counts; c shares nothing
        // and is not contained.
        QTest::newRow("only the first character shared")
            << QStringList{"axyz", "c"} << "ab" << 0;
        QTest::newRow("first character shared, too short")
            << QStringList{"axyz"} << "abcd" << -1;
        QTest::newRow("shared start is case-sensitive") << QStringList{"abd"} << "Abc" << -1;
        QTest::newRow("exact beats case") << QStringList{"abd", "abc"} << "Abc" << 1;
        // walking shares walk with walked, leaving 2; walk is contained at distance 2, and the
        // no-larger rule lets the later row take the tie.
        QTest::newRow("contained beats longer shared start")
            << QStringList{"walking", "walk"} << "walked" << 1;
        QTest::newRow("closer contained later wins")
            << QStringList{"wa", "walke"} << "walked" << 1;
        QTest::newRow("closer shared start later wins")
            << QStringList{"walx", "walkex"} << "walked" << 1;
        QTest::newRow("contained needs ≤ earlier contained")
            << QStringList{"work", "wor"} << "works" << 0;
        QTest::newRow("empty text finds nothing") << QStringList{"a", "b"} << "" << -1;
        // Only an exact key match can hit with empty text: containment skips empty keys and an
        // empty text shares no start.
        QTest::newRow("empty text finds an empty word") << QStringList{"a", ""} << "" << 1;
        QTest::newRow("empty cell never contained") << QStringList{"", "x"} << "ab" << -1;
        QTest::newRow("no rows") << QStringList{} << "a" << -1;
    }
    void findBest() {
        QFETCH(QStringList, words);
        QFETCH(QString, text);
        QFETCH(int, row);
        QCOMPARE(best(words, text), row);
    }

    // The ranking written out plainly, row by row with no filters, against the search on random
    // rows and texts over a small alphabet (so that equal, contained and shared-start rows abound).
    void findBestAgreesWithThePlainRanking() {
        const auto plain = [](const QStringList& rows, const QString& s, int lastRow) {
            // Keys are upper-cased, but the shared start below compares row and text as given,
            // which makes that part case-sensitive.
            const QString sKey = s.toUpper();
            int best = -1;
            qsizetype c = 99;
            // The scan starts at lastRow, or at 0 when none is given.
            for (int i = lastRow < 0 ? 0 : lastRow; i < rows.size(); ++i) {
                const QString key = rows[i].toUpper();
                // An exact key returns at once, unless it is lastRow itself.
                if (key == sKey) {
                    if (i != lastRow) return i;
                    continue;
                }
                // c holds the best distance so far for both kinds; a contained row needs a
                // non-empty key and takes c when its leftover is no larger, but becomes best only
                // if that leftover is at most half the text.
                if (!key.isEmpty() && sKey.contains(key)) {
                    const qsizetype d = s.size() - rows[i].size();
                    if (d <= c) c = d, best = s.size() / 2 >= d ? i : best;
                    continue;
                }
                const qsizetype r = PrefixRemainder(rows[i], s);
                // A shared start must be strictly closer, so ties keep the earlier row.
                if (r < c) c = r, best = s.size() / 2 >= r ? i : best;
            }
            return best;
        };
        // A fixed seed makes every run check the same 400 cases.
        QRandomGenerator rng(7);
        const QString letters = QStringLiteral("abAB");
        const auto word = [&](int maxLength) {
            QString w;
            for (int n = int(rng.bounded(maxLength + 1)); n > 0; --n) w += letters[rng.bounded(4)];
            return w;
        };
        for (int round = 0; round < 400; ++round) {
            QStringList rows;
            // Up to 29 rows of up to 6 letters, empty rows included.
            for (int n = int(rng.bounded(30)); n > 0; --n) rows << word(6);
            const QString s = word(round % 50 == 0 ? 60 : 8);  // now and then a long text
            // lastRow runs from -1, meaning no start row, to the last row.
            const int lastRow = int(rng.bounded(rows.size() + 1)) - 1;
            QCOMPARE(best(rows, s, lastRow), plain(rows, s, lastRow));
        }
    }

    void findBestFromLastRow() {
        const QStringList words{"go", "go", "goes", "go"};
        QCOMPARE(best(words, "go", 0), 1);   // the row at LastRow itself is skipped
        // goes, at row 2, becomes best by its shared start, but the exact go at row 3 returns at
        // once.
        QCOMPARE(best(words, "go", 1), 3);
        QCOMPARE(best(words, "go", 3), -1);  // only LastRow matched exactly
        QCOMPARE(best(words, "go", 4), -1);  // beyond the last row
    }

    // Rows shown in another order than the records (a filtered, sorted view) and rows changed
    // after the keys were made.
    void searchRowsFollowTheViewAndChanges() {
        SearchRows rows;
        for (const char* w : {"house", "hidden", "housing", "book"}) rows.append(w);
        const std::vector<int> view{3, 2, 0};  // record 1 is not shown
        // View row i shows record view[i]; findBest takes view rows and returns a view row.
        const auto rec = [&](int i) { return view[size_t(i)]; };
        QCOMPARE(rows.findBest("HIDDEN", 3, -1, rec), -1);
        // house, record 0, is view row 2 and is contained in houses at distance 1.
        QCOMPARE(rows.findBest("houses", 3, -1, rec), 2);
        rows.set(0, "mouse");
        QCOMPARE(rows.findBest("houses", 3, -1, rec), 1);  // housing, by its shared start
        // Inserting at 0 and removing record 1, mouse, leaves houses as record 0 and the others
        // where they were.
        rows.insert(0, "houses");
        rows.remove(1);
        QCOMPARE(rows.text(0), QString("houses"));
        QCOMPARE(rows.findBest("HOUSES", 3, -1, rec), 2);  // view row 2 is record 0 again
        // Clearing takes the new case rules, so ılık gets the key ILIK and matches.
        rows.clear(CaseRules::Turkish);
        rows.append("ılık");
        QCOMPARE(rows.findBest("ILIK", 1, -1, [](int i) { return i; }), 0);
    }

    void turkishCaseRules() {
        // tr2en takes the Turkish rules, en2tr the general ones.
        QCOMPARE(CaseRulesFor(u"tr2en"), CaseRules::Turkish);
        QCOMPARE(CaseRulesFor(u"en2tr"), CaseRules::General);
        QCOMPARE(UpperKey(u"ılık", CaseRules::Turkish), QString("ILIK"));
        QCOMPARE(UpperKey(u"ilik", CaseRules::Turkish), QString("İLİK"));
        QCOMPARE(UpperKey(u"interesting", CaseRules::General), QString("INTERESTING"));
        // ılık and ilik are different Turkish words; an English search treats i and I alike.
        QCOMPARE(best({"ılık", "ilik"}, "İLİK", -1, CaseRules::Turkish), 1);
        QCOMPARE(best({"ılık", "ilik"}, "ILIK", -1, CaseRules::Turkish), 0);
        QCOMPARE(best({"big", "interesting"}, "INTERESTING"), 1);
    }

    void dictionaryNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("direction code") << "en2tr" << true;
        QTest::newRow("other plain") << "my words" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("slash") << "../etc/passwd" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("control") << "en\n2tr" << false;
        QTest::newRow("nul") << QString::fromLatin1("en\0tr", 5) << false;
    }
    void dictionaryNames() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        Globals g;
        // A valid first name sets the fields that the refused names must leave as they are.
        g.SetFileNames("en2tr").message();
        const Status s = g.SetFileNames(name);
        QCOMPARE(s.ok(), plain);
        if (plain) {
            QCOMPARE(g.LexiconFileName, "LexiconData/" + name + ".txt");
            QCOMPARE(g.HistoryFileName, "History/hist_" + name + ".txt");
            // The ini path does not depend on the dictionary name.
            QCOMPARE(g.LanguagesIniName, QString("Localization/LanguagesANSI.ini"));
        } else {
            QVERIFY(s.message().contains("not a plain name"));
            QCOMPARE(g.DictionaryName, QString("en2tr"));  // nothing changed
            QCOMPARE(g.LexiconFileName, QString("LexiconData/en2tr.txt"));
        }
    }

    void directionCodes() {
        QCOMPARE(int(DirectionCodes.size()), 10);
        QVERIFY(IsDirectionCode(u"sp2en"));
        // Codes match only as written, in lower case and in full.
        QVERIFY(!IsDirectionCode(u"EN2TR"));
        QVERIFY(!IsDirectionCode(u"en2t"));
    }

    void ipaTable() {
        // The ids in the comments start at 1 and the table at 0, so id n sits at t[n-1], id 10 at
        // t[9].
        const TWStringArray t = BuildIpaTable();
        QCOMPARE(t.size(), 49);
        QCOMPARE(t[0], QString("-"));
        QCOMPARE(t[9], QString("ɒ"));          // id 10
        QCOMPARE(t[13], QString("aʊ"));        // id 14
        QCOMPARE(t[27], QString("ɪə"));        // id 28: two characters, not a long i
        QCOMPARE(t[28], QString("dʒ"));        // id 29
        QCOMPARE(t[34], QString("oʊ"));        // id 35
        QCOMPARE(t[42], QString("ʊ"));         // id 43
        QCOMPARE(t[48], QString("ʒ"));         // id 49
    }

    void saveTextToFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("WordShot_house.txt");
        // The bare \r inside stays, a CR LF ends the file, and each Turkish letter is written as a
        // single byte.
        QVERIFY(SaveTextToFile(path, QStringLiteral("house : \rev, ığ")).ok());
        QByteArray got;
        QVERIFY(textfile::readAll(path, &got).ok());
        QCOMPARE(got, QByteArray("house : \rev, \xFD\xF0\r\n"));
        // A folder that does not exist gives a failed status.
        QVERIFY(!SaveTextToFile(dir.filePath("no/such/folder.txt"), "x").ok());
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
