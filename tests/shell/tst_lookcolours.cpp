// The looks' colours: the WCAG contrast ratio itself, and every main pair of every look and of
// the fixed colours of its variant held to 4.5:1 for text and 3:1 for outlines.
#include <QtTest>

#include "LookColours.h"

using namespace vorn::look;

class TestLookColours : public QObject {
    Q_OBJECT
private slots:
    void contrastRatio_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<double>("ratio");
        // Values of WCAG 2.1's definition, as contrast checkers report them.
        QTest::newRow("black on white") << "#000000" << "#ffffff" << 21.0;
        QTest::newRow("same colour") << "#3a3d42" << "#3a3d42" << 1.0;
        QTest::newRow("order does not matter") << "#ffffff" << "#000000" << 21.0;
        QTest::newRow("grey 77 just fails text") << "#777777" << "#ffffff" << 4.48;
        QTest::newRow("pure red on white") << "#ff0000" << "#ffffff" << 4.0;
        QTest::newRow("pure blue on dark grey") << "#0000ff" << "#1e1f22" << 1.92;
        QTest::newRow("black on dark grey") << "#000000" << "#43464c" << 2.22;
    }
    void contrastRatio() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, ratio);
        const double got = ContrastRatio(Rgb::Hex(qPrintable(a)), Rgb::Hex(qPrintable(b)));
        QVERIFY2(std::abs(got - ratio) < 0.01, qPrintable(QString::number(got)));
        QCOMPARE(Rgb::Hex(qPrintable(a)).Name(), a);
    }

    // The platform's own palettes are made readable by moving a colour away from its partner.
    void withContrast_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("against");
        QTest::addColumn<bool>("changes");
        QTest::newRow("Qt's blue selection under white text") << "#308cc6" << "#ffffff" << true;
        QTest::newRow("already readable") << "#2f6bb8" << "#ffffff" << false;
        QTest::newRow("grey on a dark window") << "#3c3f44" << "#2b2d31" << true;
        QTest::newRow("white against white") << "#ffffff" << "#ffffff" << true;
    }
    void withContrast() {
        QFETCH(QString, colour);
        QFETCH(QString, against);
        QFETCH(bool, changes);
        const Rgb c = Rgb::Hex(qPrintable(colour)), a = Rgb::Hex(qPrintable(against));
        const Rgb got = WithContrast(c, a, kTextContrast);
        QVERIFY2(ContrastRatio(got, a) >= kTextContrast, qPrintable(got.Name()));
        QCOMPARE(got != c, changes);
        // moved away from the partner: darker on a light one, lighter on a dark one
        if (changes) QCOMPARE(RelativeLuminance(got) < RelativeLuminance(c), !IsDark(a));
    }

    void everyLookIsReadable() {
        std::vector<LookPalette> looks = SkinPalettes();
        looks.push_back(FlatPalette());
        looks.push_back(UltraFlatPalette());
        looks.push_back(Office11Palette());
        QStringList failing;
        int pairs = 0;
        for (const LookPalette& look : looks)
            for (const ColourPair& p : MainPairs(look)) {
                ++pairs;
                const double r = ContrastRatio(p.foreground, p.background);
                if (r < p.needed)
                    failing << QString("%1: %2 on %3 is %4:1, needs %5:1")
                                   .arg(p.what, p.foreground.Name(), p.background.Name())
                                   .arg(r, 0, 'f', 2)
                                   .arg(p.needed);
            }
        QCOMPARE(pairs, int(looks.size()) * 18);
        QVERIFY2(failing.isEmpty(), qPrintable(failing.join('\n')));
    }

    // The dark skin takes the dark variant of the fixed colours, every other look the light one.
    void darkVariantWhereTheLookIsDark() {
        for (const LookPalette& look : SkinPalettes())
            QCOMPARE(IsDark(look.window), QByteArray(look.name) == "Dark");
        QVERIFY(!IsDark(FlatPalette().window) && !IsDark(Office11Palette().window));
        const FixedColours& dark = FixedColoursFor(true);
        const FixedColours& light = FixedColoursFor(false);
        for (Rgb back : {dark.histRow, dark.histAltRow, dark.histFocus, dark.descBack, dark.rowBack, dark.helpBack})
            QVERIFY(IsDark(back));
        for (Rgb back : {light.histRow, light.descBack, light.rowBack, light.helpBack}) QVERIFY(!IsDark(back));
        // the dark meaning marks keep the three colours apart
        QVERIFY(dark.markRed != dark.markBlue && dark.markBlue != dark.markMaroon && dark.markRed != dark.markMaroon);
    }
};

QTEST_GUILESS_MAIN(TestLookColours)
#include "tst_lookcolours.moc"
