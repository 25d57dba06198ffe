/*
 * Checks two width-sharing rules through data-driven rows. DefaultColumnWidths sizes grid columns
 * from two widths each and may hand spare room to one filling column. ShareWidth splits a width
 * among panels, using a floor of 40 and an optional index that takes any leftover space.
 */
#include <QtTest>

#include "LayoutRules.h"

using namespace vorn;

class TestLayoutRules : public QObject {
    Q_OBJECT
private slots:
    void defaultColumnWidths_data() {
        QTest::addColumn<QList<ColumnNeed>>("columns");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        // Each non-filling column gets the larger of its two values (50, 60, 40), and the filling
        // third column needs 100, so the four together need 250.
        const QList<ColumnNeed> grid{{20, 50}, {60, 30}, {70, 100, true}, {40, 16}};
        QTest::newRow("room to spare goes to the filling column") << grid << 400 << QList<int>{50, 60, 250, 40};
        QTest::newRow("exactly enough") << grid << 250 << QList<int>{50, 60, 100, 40};
        // With 100 available, less than 250, only the filling column shrinks, down to its first
        // value, 70.
        QTest::newRow("too narrow: the filling column keeps its caption") << grid << 100 << QList<int>{50, 60, 70, 40};
        QTest::newRow("width not known yet: its content") << grid << 0 << QList<int>{50, 60, 100, 40};
        // Without a filling column the spare 450 goes to no column.
        QTest::newRow("no filling column") << QList<ColumnNeed>{{10, 20}, {30, 5}} << 500 << QList<int>{20, 30};
    }
    void defaultColumnWidths() {
        QFETCH(QList<ColumnNeed>, columns);
        QFETCH(int, available);
        QFETCH(QList<int>, widths);
        QCOMPARE(DefaultColumnWidths(columns, available), widths);
    }

    void shareWidth_data() {
        QTest::addColumn<QList<int>>("wants");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("rest");
        QTest::addColumn<QList<int>>("widths");
        // The wants total 230, so the spare 70 goes to index 2: 80 + 70 = 150.
        QTest::newRow("all fit, the rest to the last") << QList<int>{100, 50, 80} << 300 << 2 << QList<int>{100, 50, 150};
        QTest::newRow("all fit, no panel takes the rest") << QList<int>{100, 50} << 300 << -1 << QList<int>{100, 50};
        // 60 and 50 fit whole, which leaves 300 for the two wide panels, 150 each.
        QTest::newRow("narrow panels whole, wide ones share")
            << QList<int>{400, 60, 300, 50} << 410 << -1 << QList<int>{150, 60, 150, 50};
        QTest::newRow("never below the least") << QList<int>{200, 200, 200} << 90 << -1 << QList<int>{40, 40, 40};
        // The first panel keeps its 10; the second would get the remaining 20 but is raised to the
        // least, 40.
        QTest::newRow("a panel wanting less than the least") << QList<int>{10, 500} << 30 << -1 << QList<int>{10, 40};
    }
    void shareWidth() {
        QFETCH(QList<int>, wants);
        QFETCH(int, available);
        QFETCH(int, rest);
        QFETCH(QList<int>, widths);
        QCOMPARE(ShareWidth(wants, available, 40, rest), widths);
    }
};

QTEST_MAIN(TestLayoutRules)
#include "tst_layoutrules.moc"
