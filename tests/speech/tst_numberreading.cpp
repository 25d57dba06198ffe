/*
 * Tests NumberLabelText, which takes a language index and a value, writes the word label's text
 * through an out pointer and returns a Status. The rows cover language indices 0 to 3, zero, the
 * largest fifteen-digit value, and three refusals: 10^15 hits the page's limit, a negative value
 * fails on its minus sign, and index 4 names no language. A refused call must leave the output
 * string as it was.
 */
#include <QtTest>

#include "SpeechTexts.h"

using namespace vorn;

// The word label's text of the "Read number" page.
class TestNumberReading : public QObject {
    Q_OBJECT
private slots:
    void labelText_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Each expected text is five blanks followed by exactly what the converter gives with " "
        // for both separators; compare "Two Thousand Twenty Three   " in the number-words test.
        QTest::newRow("English 2023") << 0 << 2023.0 << "     Two Thousand Twenty Three   " << "";
        QTest::newRow("Turkish 2023") << 1 << 2023.0 << "     İkiBin YirmiÜç  " << "";
        QTest::newRow("German 2023") << 2 << 2023.0 << "     ZweiTausend DreiundZwanzig  " << "";
        QTest::newRow("Spanish 2023") << 3 << 2023.0 << "     dos mil veintitrés  " << "";
        QTest::newRow("English 0") << 0 << 0.0 << "     Zero " << "";
        // An empty expected text tells labelText to check only the opening words, because the full
        // fifteen-digit reading is long.
        QTest::newRow("15 digits") << 0 << 999999999999999.0 << "" << "";
        QTest::newRow("10^15 refused") << 0 << 1e15 << ""
            << "Max. digit number can not excede 14 and must be smaller then Quadrillion (10e15)";
        QTest::newRow("negative") << 0 << -5.0 << "" << "'-' is not a valid integer value";
        QTest::newRow("no language") << 4 << 1.0 << "" << "No number language with index 4";
    }
    void labelText() {
        QFETCH(int, language);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // The marker text lets the test prove that a failing call never writes to the output.
        QString out = "unchanged";
        const Status s = NumberLabelText(language, value, &out);
        QCOMPARE(s.message(), error);
        if (!error.isEmpty()) QCOMPARE(out, QString("unchanged"));
        else if (!text.isEmpty()) QCOMPARE(out, text);
        else QVERIFY(out.startsWith("     Nine Hundred Ninety Nine Trillion"));
    }
};

QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_numberreading.moc"
