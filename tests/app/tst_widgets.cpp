// Widgets.h on its own: it is included first here, with nothing before it, and built with
// warnings as errors, so a header it needs but does not include fails the build. Then the
// navigator bar it makes: the buttons in a row without gaps, a click passing its value.
#include "Widgets.h"

#include <QHBoxLayout>
#include <QtTest>

using namespace vorn;

namespace {
enum class Way { Back, Forth };
}

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void navigatorBar() {
        QWidget window;
        QList<Way> clicked;
        QWidget* bar = NavigatorBar<Way>(&window, "navTest",
                                         {{Way::Back, "navBack", "<", "Back"},
                                          {Way::Forth, "navForth", ">", "Forth"}},
                                         [&](Way w) { clicked << w; });
        QCOMPARE(bar->objectName(), QString("navTest"));
        auto* row = qobject_cast<QHBoxLayout*>(bar->layout());
        QVERIFY(row);
        QCOMPARE(row->count(), 2);
        QCOMPARE(row->spacing(), 0);
        auto* forth = bar->findChild<QToolButton*>("navForth");
        QVERIFY(forth);
        QCOMPARE(row->indexOf(forth), 1);
        QCOMPARE(forth->toolTip(), QString("Forth"));
        forth->click();
        bar->findChild<QToolButton*>("navBack")->click();
        QCOMPARE(clicked, (QList<Way>{Way::Forth, Way::Back}));
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
