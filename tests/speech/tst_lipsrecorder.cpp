#include <QtTest>

#include "LipsRecorder.h"

using namespace vorn;
using lips::Replay;

namespace {
QStringList Recorded(const QList<int>& visemes, QStringList lines = {""}) {
    for (int v : visemes) lips::Record(&lines, v);
    return lines;
}
}  // namespace

class TestLipsRecorder : public QObject {
    Q_OBJECT
private slots:
    void recording_data() {
        QTest::addColumn<QList<int>>("visemes");
        QTest::addColumn<QStringList>("lines");
        // the memo starts with one empty line, kept until the first silence
        QTest::newRow("first word") << QList<int>{12, 1, 14, 8, 0}
                                    << QStringList{"", "12", "1", "14", "8", "0"};
        QTest::newRow("a second word replaces the first")
            << QList<int>{12, 1, 0, 21, 4, 20, 0} << QStringList{"21", "4", "20", "0"};
        QTest::newRow("silences in a row: the last one stays")
            << QList<int>{7, 0, 0, 0} << QStringList{"0"};
        QTest::newRow("no silence yet") << QList<int>{3, 5} << QStringList{"", "3", "5"};
    }
    void recording() {
        QFETCH(QList<int>, visemes);
        QTEST(Recorded(visemes), "lines");
    }

    void memoLines() {
        QCOMPARE(lips::MemoLines(""), QStringList{""});
        QCOMPARE(lips::MemoLines("1\n0"), (QStringList{"1", "0"}));
    }

    // The timer starts on; its first tick finds nothing to replay and switches it off.
    void firstTickStopsTheTimer() {
        Replay r;
        QVERIFY(r.TimerOn);
        const Replay::Step s = r.Tick({"", "3"});
        QVERIFY(!s.frame);
        QVERIFY(!r.TimerOn);
    }

    void playPauseStop() {
        const QStringList lines{"12", "1", "14", "8", "0"};
        Replay r;
        r.Tick(lines);
        r.Play(int(lines.size()));
        QVERIFY(r.TimerOn);
        QList<int> shown;
        for (int i = 0; i < 2; ++i) shown << r.Tick(lines).viseme;
        r.Pause();
        QVERIFY(!r.TimerOn);
        QVERIFY(!r.Tick(lines).frame);  // a tick while paused changes nothing
        r.Play(int(lines.size()));      // continues where it paused
        for (int i = 0; i < 3; ++i) shown << r.Tick(lines).viseme;
        QCOMPARE(shown, (QList<int>{12, 1, 14, 8, 0}));
        QVERIFY(r.TimerOn);
        QVERIFY(!r.Tick(lines).frame);  // past the last line: off
        QVERIFY(!r.TimerOn);

        // Stop: the next tick switches the timer off; Play starts from the first frame again.
        r.Play(int(lines.size()));
        QCOMPARE(r.Tick(lines).viseme, 12);
        r.Stop();
        QVERIFY(!r.Tick(lines).frame);
        QVERIFY(!r.TimerOn);
        r.Play(int(lines.size()));
        QCOMPARE(r.Tick(lines).viseme, 12);
    }

    // The memo can be edited: what is not a viseme id is passed over.
    void linesThatAreNotVisemes() {
        const QStringList lines{"", "x", " 7 ", "22", "-1", "3"};
        Replay r;
        r.Play(int(lines.size()));
        const Replay::Step first = r.Tick(lines);
        QCOMPARE(first.viseme, 7);
        QCOMPARE(first.line, QString("7"));
        QCOMPARE(r.Tick(lines).viseme, 3);
        QVERIFY(!r.Tick(lines).frame);
        QVERIFY(!r.TimerOn);
    }

    void placement_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QPoint>("lips");
        QTest::addColumn<QPoint>("mainAfter");
        QTest::newRow("room on the right") << QRect(100, 50, 800, 600) << QPoint(900, 380)
                                           << QPoint(100, 50);
        // the lips window would end 220 pixels past the right edge: both move left
        QTest::newRow("main window at the right edge") << QRect(380, 50, 900, 600)
                                                       << QPoint(1060, 380) << QPoint(160, 50);
        QTest::newRow("main window moves to 0 at most") << QRect(100, 0, 1180, 700)
                                                        << QPoint(1060, 430) << QPoint(0, 0);
    }
    void placement() {
        QFETCH(QRect, main);
        // work area 1280 x 760, lips window 220 x 190
        const lips::Placement p = lips::PlaceBeside(main, QSize(220, 190), QRect(0, 0, 1280, 760));
        QTEST(p.lips, "lips");
        QTEST(p.main, "mainAfter");
    }
};

QTEST_GUILESS_MAIN(TestLipsRecorder)
#include "tst_lipsrecorder.moc"
