#include <QtTest>
#include <functional>

#include "HistoryLists.h"
#include "HistoryReading.h"

using namespace vorn;

namespace {

// A history list and the grid's words behind it: each list word finds the grid word rows gives
// (itself when not named there; an empty word for none), each grid word with its REVISED.
// Recording adds a grid word the list lacks: at the top (the chronological list) or in its
// alphabetical place.
struct FakeHost : THistReadHost {
    QStringList list;
    QHash<QString, QString> rows;
    QHash<QString, int> revised;
    bool sortedList = false;
    QString focused;
    QStringList read;    // grid words read, in order
    QStringList labels;  // the counter label after each reading
    QList<int> noRow;    // positions passed over for want of a row
    int ticksFocused = 0;

    explicit FakeHost(int words) {
        for (int i = 1; i <= words; ++i) list << QStringLiteral("w%1").arg(i);
    }
    explicit FakeHost(const QStringList& words) : list(words) {}
    int ListCount() const override { return int(list.size()); }
    QString ListWord(int pos) const override { return list[pos]; }
    bool FocusListWord(int pos) override {
        ++ticksFocused;
        const QString row = rows.value(list[pos], list[pos]);
        if (row.isEmpty()) return false;
        focused = row;
        return true;
    }
    QString FocusedWord() const override { return focused; }
    int FocusedRevised() const override { return revised.value(focused); }
    void ReadFocused(int pos, int readCount) override {
        ++revised[focused];
        read << focused;
        labels << HistReadSayText(pos, ListCount(), readCount);
        if (list.contains(focused)) return;
        if (!sortedList) {
            list.insert(0, focused);
            return;
        }
        list << focused;
        list.sort();
    }
    void NoRow(int pos) override { noRow << pos; }
};

// Runs ticks until the session ends; gives the number of ticks.
int RunSession(THistReadSession& s, FakeHost& host) {
    int ticks = 1;
    while (HistReadTick(s, host) == HistTick::Wait) {
        if (++ticks > 1000) return -1;
    }
    return ticks;
}

}  // namespace

class TestHistoryReading : public QObject {
    Q_OBJECT
private slots:
    void tenWordsStepThree() {
        FakeHost host(10);
        THistReadSession s;
        s.Start(30, 3, 3, 0);
        QCOMPARE(RunSession(s, host), 4);  // one word a tick
        QCOMPARE(host.read, (QStringList{"w1", "w4", "w7", "w10"}));
        QCOMPARE(host.labels.last(), QString("10 / 10   [ tot. read : 4 ]"));
        QCOMPARE(host.labels.first(), QString("1 / 10   [ tot. read : 1 ]"));
        for (const QString& w : host.read) QCOMPARE(host.revised[w], 1);
        QCOMPARE(host.revised.value("w2"), 0);
    }

    // Words revised more often than the limit are passed over within the same tick.
    void revisedLimit_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("revised");  // REVISED of w1..w5
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<int>("ticks");
        QTest::newRow("4 over limit 3") << 3 << QList<int>{4, 0, 4, 4, 1} << QStringList{"w2", "w5"} << 2;
        QTest::newRow("4 within limit 4") << 4 << QList<int>{4, 5, 0, 0, 0}
                                          << QStringList{"w1", "w3", "w4", "w5"} << 4;
        QTest::newRow("limit 0: never revised only") << 0 << QList<int>{1, 0, 2, 0, 0}
                                                     << QStringList{"w2", "w4", "w5"} << 3;
        QTest::newRow("all passed over") << 0 << QList<int>{1, 1, 1, 1, 1} << QStringList{} << 1;
    }
    void revisedLimit() {
        QFETCH(int, limit);
        QFETCH(QList<int>, revised);
        QFETCH(QStringList, read);
        QFETCH(int, ticks);
        FakeHost host(5);
        for (int i = 0; i < 5; ++i) host.revised[host.list[i]] = revised[i];
        THistReadSession s;
        s.Start(30, 1, limit, 0);
        QCOMPARE(RunSession(s, host), ticks);
        QCOMPARE(host.read, read);
        if (limit == 4) QCOMPARE(host.revised["w1"], 5);
    }

    void totalEndsTheSession() {
        FakeHost host(20);
        THistReadSession s;
        s.FUserPicked = true;
        s.Start(3, 2, 3, 5);  // from the sixth word, chosen by the user
        QCOMPARE(RunSession(s, host), 3);
        QCOMPARE(host.read, (QStringList{"w6", "w8", "w10"}));
        QCOMPARE(s.FReadCount, 3);
    }

    // Each list word is taken once per pass, and the position always moves on: recording a grid
    // word the list lacked (found for a list word that only begins it) adds it above or below,
    // and a list word without a row is passed over in a tick of its own, not counted as read.
    void oncePerPass_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("rows");  // list word, grid word found; "" for none
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QList<int>>("noRow");
        QTest::addColumn<int>("ticks");
        QTest::newRow("each word its own row") << QStringList{"catalog", "cat", "apple", "dog"}
                                               << QStringList{} << false << 1
                                               << QStringList{"catalog", "cat", "apple", "dog"}
                                               << QList<int>{} << 4;
        QTest::newRow("found word added at the top")
            << QStringList{"ant", "cat", "dog", "eel"} << QStringList{"cat", "catalog"} << false << 1
            << QStringList{"ant", "catalog", "dog", "eel"} << QList<int>{} << 4;
        QTest::newRow("found word added at the top, step 2")
            << QStringList{"w1", "w2", "w3", "w4", "w5", "w6"} << QStringList{"w3", "w3x"} << false
            << 2 << QStringList{"w1", "w3x", "w5"} << QList<int>{} << 3;
        QTest::newRow("found word added below, sorted list")
            << QStringList{"ant", "cat", "dog"} << QStringList{"cat", "cattle"} << true << 1
            << QStringList{"ant", "cattle", "dog"} << QList<int>{} << 3;
        QTest::newRow("found word added above, sorted list")
            << QStringList{"ant", "cat", "dog"} << QStringList{"dog", "bee"} << true << 1
            << QStringList{"ant", "cat", "bee"} << QList<int>{} << 3;
        QTest::newRow("a word without a row") << QStringList{"ant", "zzz", "cat"}
                                              << QStringList{"zzz", ""} << false << 1
                                              << QStringList{"ant", "cat"} << QList<int>{1} << 3;
        QTest::newRow("the last word without a row") << QStringList{"ant", "zzz"}
                                                     << QStringList{"zzz", ""} << false << 1
                                                     << QStringList{"ant"} << QList<int>{1} << 2;
    }
    void oncePerPass() {
        QFETCH(QStringList, list);
        QFETCH(QStringList, rows);
        QFETCH(bool, sorted);
        QFETCH(int, step);
        QFETCH(QStringList, read);
        QFETCH(QList<int>, noRow);
        QFETCH(int, ticks);
        FakeHost host(list);
        for (int i = 0; i + 1 < rows.size(); i += 2) host.rows[rows[i]] = rows[i + 1];
        host.sortedList = sorted;
        THistReadSession s;
        s.Start(30, step, 3, -1);
        QCOMPARE(RunSession(s, host), ticks);
        QCOMPARE(host.read, read);
        QCOMPARE(host.noRow, noRow);
        QCOMPARE(s.FReadCount, int(read.size()));
    }

    // A session starts at the top, or at the word the user chose since the last session.
    void startPosition_data() {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("from");
        QTest::newRow("nothing chosen") << false << 4 << 0;
        QTest::newRow("a word chosen") << true << 4 << 4;
        QTest::newRow("chosen, then unselected") << true << -1 << 0;
    }
    void startPosition() {
        QFETCH(bool, picked);
        QFETCH(int, selected);
        QFETCH(int, from);
        THistReadSession s;
        s.FUserPicked = picked;
        s.Start(30, 1, 3, selected);
        QCOMPARE(s.FReadNext, from);
        QVERIFY(!s.FUserPicked);  // the next session starts at the top again
        s.Start(30, 1, 3, selected);
        QCOMPARE(s.FReadNext, 0);
    }

    // Words deleted, or a list emptied, under a running session: it ends without reading.
    void listChangedUnderTheSession_data() {
        QTest::addColumn<int>("keep");
        QTest::newRow("next beyond the end") << 3;
        QTest::newRow("empty list") << 0;
    }
    void listChangedUnderTheSession() {
        QFETCH(int, keep);
        FakeHost host(10);
        THistReadSession s;
        s.Start(30, 3, 3, 0);
        QCOMPARE(HistReadTick(s, host), HistTick::Wait);
        QCOMPARE(HistReadTick(s, host), HistTick::Wait);  // next is position 6
        host.list = host.list.mid(0, keep);
        const int focusedBefore = host.ticksFocused;
        QCOMPARE(HistReadTick(s, host), HistTick::End);
        QCOMPARE(host.ticksFocused, focusedBefore);
        QCOMPARE(host.read.size(), 2);
    }

    void spreadStep_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("step");
        QTest::newRow("120 / 30") << 120 << 30 << 4;
        QTest::newRow("20 / 30") << 20 << 30 << 1;
        QTest::newRow("rounded down") << 119 << 30 << 3;
        QTest::newRow("at most 100") << 100000 << 30 << 100;
        QTest::newRow("empty history") << 0 << 30 << 1;
    }
    void spreadStep() {
        QFETCH(int, words);
        QFETCH(int, total);
        QFETCH(int, step);
        QCOMPARE(SpreadStep(words, total), step);
    }

    void duplicateWalk_data() {
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QList<int>>("removals");
        QTest::newRow("none") << QStringList{"a", "b"} << QList<int>{};
        QTest::newRow("a pair") << QStringList{"a", "b", "b", "c"} << QList<int>{2};
        QTest::newRow("a run of three in one pass") << QStringList{"a", "a", "a", "b", "b"}
                                                    << QList<int>{1, 1, 2};
        QTest::newRow("empty word at the top") << QStringList{"", "a"} << QList<int>{0};
        QTest::newRow("letter case counts") << QStringList{"Apple", "apple"} << QList<int>{};
        QTest::newRow("last word removed") << QStringList{"x", "x"} << QList<int>{1};
    }
    void duplicateWalk() {
        QFETCH(QStringList, sorted);
        QFETCH(QList<int>, removals);
        QCOMPARE(DuplicateRemovals(sorted), removals);
    }
};

QTEST_GUILESS_MAIN(TestHistoryReading)
#include "tst_historyreading.moc"
