/*
 * Checks PlaceHelpBeside, which puts a help window of a given width to the right of the main
 * window inside a work area. It returns the help rectangle and the main window's new top-left
 * corner. The help window takes the main window's height, clipped to the work area.
 */
#include <QtTest>

#include "WindowPlacement.h"

using namespace vorn;

// The help window beside the main window inside a work area of 1280 x 800.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    // For example, in "one pixel over" 281+600+400 is 1281, so main moves to x 280 and help fills
    // 880 to 1280. When the two windows cannot fit side by side, main goes to x 0 and help still
    // takes the right edge.
    void placeHelpBeside_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("help");
        QTest::addColumn<QPoint>("mainMovesTo");
        const QRect m(100, 50, 600, 500);
        QTest::newRow("fits") << m << QRect(700, 50, 400, 500) << QPoint(100, 50);
        QTest::newRow("fits exactly") << QRect(280, 50, 600, 500) << QRect(880, 50, 400, 500) << QPoint(280, 50);
        QTest::newRow("one pixel over") << QRect(281, 50, 600, 500) << QRect(880, 50, 400, 500) << QPoint(280, 50);
        QTest::newRow("pushed left") << QRect(600, 10, 600, 700) << QRect(880, 10, 400, 700) << QPoint(280, 10);
        QTest::newRow("not room enough on the left")
            << QRect(100, 0, 1100, 700) << QRect(880, 0, 400, 700) << QPoint(0, 0);
        // A maximised window's frame is higher than the work area by its title bar.
        QTest::newRow("higher than the work area")
            << QRect(0, -20, 1280, 820) << QRect(880, 0, 400, 800) << QPoint(0, -20);
        QTest::newRow("bottom below the work area")
            << QRect(100, 300, 600, 700) << QRect(700, 100, 400, 700) << QPoint(100, 300);
    }
    // A help width of 900 in an area 800 wide is cut to 800 at x 0.
    void helpNeverWiderThanTheWorkArea() {
        const HelpPlacement p = PlaceHelpBeside(QRect(0, 0, 700, 500), 900, QRect(0, 0, 800, 600));
        QCOMPARE(p.help, QRect(0, 0, 800, 500));
    }
    void placeHelpBeside() {
        QFETCH(QRect, main);
        QFETCH(QRect, help);
        QFETCH(QPoint, mainMovesTo);
        // Each row uses help width 400 and a 1280 x 800 work area.
        const HelpPlacement p = PlaceHelpBeside(main, 400, QRect(0, 0, 1280, 800));
        QCOMPARE(p.help, help);
        QCOMPARE(p.mainTopLeft, mainMovesTo);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
