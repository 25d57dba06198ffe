#include <QtTest>
#include <functional>

#include "HistoryLists.h"
#include "HistoryReading.h"

using namespace vorn;

namespace {

// A history list whose words are also the grid's words, each with its REVISED.
struct FakeHost : THistReadHost {
    QStringList list;
    QHash<QString, int> revised;
    int selected = -1;
    QString focused;
    QStringList read;    // words read, in order
    QStringList labels;  // the counter label after each reading
    int ticksFocused = 0;
    std::function<void(FakeHost&)> onRead;  // what recording does to the list

    explicit FakeHost(int words) {
        for (int i = 1; i <= words; ++i) list << QStringLiteral("w%1").arg(i);
    }
    int ListCount() const override { return int(list.size()); }
    bool FocusListWord(int pos) override {
        ++ticksFocused;
        selected = pos;
        focused = list[pos];
        return true;
    }
    int FocusedRevised() const override { return revised.value(focused); }
    void ReadFocused(int pos, int readCount) override {
        ++revised[focused];
        read << focused;
        labels << HistReadSayText(pos, ListCount(), readCount);
        if (onRead) onRead(*this);
    }
    int SelectedPosition() const override { return selected; }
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
        s.Start(3, 2, 3, 5);  // from the sixth word
        QCOMPARE(RunSession(s, host), 3);
        QCOMPARE(host.read, (QStringList{"w6", "w8", "w10"}));
        QCOMPARE(s.FReadCount, 3);
    }

    // Recording a word that was not yet in the history puts it at the top of the list: the next
    // word is counted from its new place.
    void recordingMovesTheSelection() {
        FakeHost host(6);
        host.onRead = [](FakeHost& h) {
            if (h.read.size() != 1) return;
            h.list.insert(0, "w2-longer");
            h.selected = 0;
        };
        THistReadSession s;
        s.Start(30, 2, 3, 1);
        QCOMPARE(HistReadTick(s, host), HistTick::Wait);
        QCOMPARE(s.FReadNext, 2);
        QCOMPARE(HistReadTick(s, host), HistTick::Wait);
        QCOMPARE(host.read.last(), QString("w2"));  // the old second word, now third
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
