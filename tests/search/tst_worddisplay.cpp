/*
 * Checks the plain helpers behind the word display and menus: colour marks for the focused word in
 * a meaning text, splitting long meanings into pieces, clipping marks to a range, which side of a
 * dictionary a language code is, finding the checked dictionary in menu bars and the navigator's
 * target row. Each test feeds plain values and compares the result, so no window is made and
 * QTEST_APPLESS_MAIN runs them without an application object.
 */
#include <QtTest>

#include "MenuTree.h"
#include "WordDisplay.h"

using namespace vorn;

using Marks = QList<TextMark>;
// Lets TextMark, and lists of it, travel in QTest data columns.
Q_DECLARE_METATYPE(TextMark)

namespace {
// Marks are built as start, length, colour.
TextMark red(int s, int n) { return {s, n, MarkColor::Red}; }
TextMark blue(int s, int n) { return {s, n, MarkColor::Blue}; }
TextMark maroon(int s, int n) { return {s, n, MarkColor::Maroon}; }

// A button's second value is its name in capitals, which the checked-item search returns with the
// name; down marks it checked.
MenuNode button(const QString& name, bool down) { return {name, name.toUpper(), false, down, {}}; }
MenuNode sub(const QString& name, QList<MenuNode> items) {
    return {name, name, true, false, std::move(items)};
}
}  // namespace

class TestWordDisplay : public QObject {
    Q_OBJECT
private slots:
    void focusedWordMarks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<Marks>("marks");
        QTest::newRow("book: matching start red, ending blue, nothing else")
            << "book" << "\rkitap\rbooks: kitaplar" << Marks{red(7, 4), blue(11, 1)};
        QTest::newRow("only the first of three letters matches: nothing")
            << "cat" << "\rcoat c" << Marks{};
        QTest::newRow("exactly half is not coloured") << "abcd" << "abxx" << Marks{};
        QTest::newRow("more than half is") << "abcde" << "abcxx" << Marks{red(0, 3), blue(3, 2)};
        QTest::newRow("letter case of A to Z is ignored")
            << "Book" << "BOOKS" << Marks{red(0, 4), blue(4, 1)};
        QTest::newRow("every match, searching on after the coloured run")
            << "go" << "go go" << Marks{red(0, 2), red(3, 2)};
        // Red covers 0 to 2, the run goes on to 3 in blue, and the search resumes after the run,
        // so the match at 1 is not coloured again.
        QTest::newRow("the run may take the next match's letters")
            << "aa" << "aaa" << Marks{red(0, 2), blue(2, 1)};
        // The run after pag is e12, so blue covers 3 to 6; 12 and the lone 3 are maroon all the
        // same.
        QTest::newRow("digits are maroon, also inside a blue run")
            << "pag" << "page12 x 3" << Marks{red(0, 3), blue(3, 3), maroon(4, 2), maroon(9, 1)};
        QTest::newRow("empty head word: only the digits")
            << "" << "a1 22" << Marks{maroon(1, 1), maroon(3, 2)};
        // The run test looks at the low byte of each character: dotless i (U+0131) counts
        // as the digit 1, the s with cedilla (U+015F) as '_' ends the run.
        QTest::newRow("low-byte letter test")
            << "kitap" << u"kitapları şu"_qs << Marks{red(0, 5), blue(5, 4)};
        // The capitals İLK are not lowered and do not match ilk, so only the second word, at 4, is
        // red.
        QTest::newRow("Turkish capitals are not lowered")
            << "ilk" << u"İLK ilk"_qs << Marks{red(4, 3)};
    }
    void focusedWordMarks() {
        QFETCH(QString, name);
        QFETCH(QString, memo);
        QFETCH(Marks, marks);
        QCOMPARE(FocusedWordMarks(name, memo), marks);
    }

    void makeRedBlueReturnsWhereToGoOn() {
        Marks marks;
        // MakeRedBlue returns where the next search should begin: from 1, ab is shared, two of
        // four letters, so nothing is coloured and 3 comes back.
        QCOMPARE(MakeRedBlue(u"abcd", u"xabxx", 1, &marks), 3);  // two shared, nothing coloured
        QVERIFY(marks.isEmpty());
        // abc is shared in full, red from 1; the run goes on through de to 6, which is returned.
        QCOMPARE(MakeRedBlue(u"abc", u"xabcde f", 1, &marks), 6);
        QCOMPARE(marks, (Marks{red(1, 3), blue(4, 2)}));
    }

    // Where a piece of a long meaning ends: the whole rest when short, else at a line end in the
    // piece's second half, else after the piece, never inside a surrogate pair.
    void meaningPieceEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("end");
        QTest::newRow("short: all") << "abc\ndef" << 0 << 10 << 7;
        // From 4 the rest is 6 long, no more than the piece, so it ends at the text's end.
        QTest::newRow("rest fits") << "abcdefghij" << 4 << 6 << 10;
        // The line end at 6 lies in the piece's second half, 5 to 9, so the piece ends just after
        // it, at 7.
        QTest::newRow("line end in the second half") << "abcdef\nghijklmnop" << 0 << 10 << 7;
        // At 2 the line end lies in the first half, so the piece runs its full 10.
        QTest::newRow("line end too early") << "ab\ncdefghijklmnop" << 0 << 10 << 10;
        QTest::newRow("no line end") << "abcdefghijklmnop" << 3 << 10 << 13;
        QTest::newRow("surrogate pair kept whole")
            << QString("abcdefghi") + QChar(0xD83D) + QChar(0xDE00) + "xyz" << 0 << 10 << 9;
        // A start past the end gives the text's length.
        QTest::newRow("from beyond the end") << "abc" << 9 << 10 << 3;
    }
    void meaningPieceEnd() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, piece);
        QTEST(int(MeaningPieceEnd(text, from, piece)), "end");
    }

    void marksWithin() {
        const QList<TextMark> marks = {{0, 4, MarkColor::Red}, {4, 3, MarkColor::Blue},
                                       {10, 2, MarkColor::Maroon}, {20, 1, MarkColor::Maroon}};
        // Marks are cut to 2 up to 11, not including 11: red loses its first two, maroon at 10
        // keeps one, the one at 20 drops out.
        QCOMPARE(MarksWithin(marks, 2, 11),
                 (QList<TextMark>{{2, 2, MarkColor::Red}, {4, 3, MarkColor::Blue}, {10, 1, MarkColor::Maroon}}));
        // Nothing lies from 12 up to 20, and the end is not included, so the mark at 20 stays out.
        QCOMPARE(MarksWithin(marks, 12, 20), QList<TextMark>());
        QCOMPARE(MarksWithin(marks, 0, 100), marks);
    }

    void wordSide_data() {
        QTest::addColumn<QString>("translang");
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<int>("side");
        QTest::newRow("primary") << "en2tr" << "en2tr" << int(WordSide::Primary);
        // The dictionary's code reversed is its secondary side; the match is case-sensitive, as
        // EN2tr shows.
        QTest::newRow("secondary") << "tr2en" << "en2tr" << int(WordSide::Secondary);
        QTest::newRow("neither") << "sp2en" << "en2tr" << int(WordSide::Neither);
        QTest::newRow("before the first section") << "" << "en2tr" << int(WordSide::Neither);
        QTest::newRow("case counts") << "EN2tr" << "en2tr" << int(WordSide::Neither);
    }
    void wordSide() {
        QFETCH(QString, translang);
        QFETCH(QString, dictionary);
        QFETCH(int, side);
        QCOMPARE(int(WordSideOf(translang, dictionary)), side);
    }

    void findCheckedMenuItem_data() {
        QTest::addColumn<QList<QList<MenuNode>>>("bars");
        QTest::addColumn<QStringList>("found");
        const QList<MenuNode> file{sub("File", {button("miExit", false)})};
        QTest::newRow("the checked entry")
            << QList<QList<MenuNode>>{file + QList<MenuNode>{sub("Dictionaries",
                   {button("en2tr", false), button("tr2en", true)})}}
            << QStringList{"tr2en", "TR2EN"};
        QTest::newRow("nothing checked")
            << QList<QList<MenuNode>>{{sub("Dictionaries", {button("en2tr", false)})}}
            << QStringList{};
        QTest::newRow("no such sub-menu")
            << QList<QList<MenuNode>>{{sub("Other", {button("en2tr", true)})}} << QStringList{};
        QTest::newRow("a checked button ends the scan of its sub-menu")
            << QList<QList<MenuNode>>{{sub("Dictionaries",
                   {button("a", true), button("b", true)})}}
            << QStringList{"a", "A"};
        QTest::newRow("a nested find is overwritten by a later one")
            << QList<QList<MenuNode>>{{sub("Dictionaries",
                   {sub("more", {button("inner", true)}), button("outer", true)})}}
            << QStringList{"outer", "OUTER"};
        QTest::newRow("a nested find stands when nothing follows")
            << QList<QList<MenuNode>>{{sub("Dictionaries",
                   {button("x", false), sub("more", {button("inner", true)})})}}
            << QStringList{"inner", "INNER"};
        QTest::newRow("a later menu bar wins")
            << QList<QList<MenuNode>>{{sub("Dictionaries", {button("first", true)})},
                                      {sub("Dictionaries", {button("second", true)})}}
            << QStringList{"second", "SECOND"};
        QTest::newRow("only top-level items are looked at")
            << QList<QList<MenuNode>>{{sub("File", {sub("Dictionaries", {button("x", true)})})}}
            << QStringList{};
    }
    void findCheckedMenuItem() {
        QFETCH(QList<QList<MenuNode>>, bars);
        QFETCH(QStringList, found);
        // The answer is the checked button's name and capital name, empty when none is found in a
        // top-level sub-menu of that name.
        QCOMPARE(FindCheckedMenuItem(bars, "Dictionaries"), found);
    }

    void navigatorTarget_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("target");
        QTest::newRow("first") << int(NavButton::First) << 30 << 25 << 0;
        // A page is 20 rows: from the top item 30 prior page goes to 10, and next page from 10
        // goes to 30.
        QTest::newRow("prior page from the top item moves 20 up")
            << int(NavButton::PriorPage) << 30 << 30 << 10;
        // Away from the top item, prior page only goes up to that item.
        QTest::newRow("prior page elsewhere goes to the top item")
            << int(NavButton::PriorPage) << 30 << 25 << 25;
        // 5 minus 20 is before row 0, so no row.
        QTest::newRow("prior page above the start selects nothing")
            << int(NavButton::PriorPage) << 5 << 5 << -1;
        QTest::newRow("prior") << int(NavButton::Prior) << 30 << 25 << 29;
        QTest::newRow("prior from the first") << int(NavButton::Prior) << 0 << 0 << -1;
        QTest::newRow("next") << int(NavButton::Next) << 30 << 25 << 31;
        QTest::newRow("next without a selection") << int(NavButton::Next) << -1 << 0 << 0;
        QTest::newRow("next from the last") << int(NavButton::Next) << 49 << 40 << -1;
        QTest::newRow("next page") << int(NavButton::NextPage) << 10 << 5 << 30;
        // 35 plus 20 is past row 49, so no row.
        QTest::newRow("next page past the end") << int(NavButton::NextPage) << 35 << 30 << -1;
        QTest::newRow("last") << int(NavButton::Last) << 3 << 0 << 49;
    }
    void navigatorTarget() {
        QFETCH(int, button);
        QFETCH(int, selected);
        QFETCH(int, top);
        QFETCH(int, target);
        // Each case uses a list of 50 rows.
        QCOMPARE(NavigatorTarget(NavButton(button), selected, top, /*count=*/50), target);
    }
    void navigatorTargetOnEmptyList() {
        // An empty list has no first or last row.
        QCOMPARE(NavigatorTarget(NavButton::First, -1, -1, 0), -1);
        QCOMPARE(NavigatorTarget(NavButton::Last, -1, -1, 0), -1);
    }
};

QTEST_APPLESS_MAIN(TestWordDisplay)
#include "tst_worddisplay.moc"
