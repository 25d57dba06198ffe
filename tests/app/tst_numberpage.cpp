// The "Read number" page: the number in words in the word label, spoken with the first voice
// that fits the language; the reading limit and the conversion error.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include "AppFixture.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;

namespace {

QList<VoiceToken> Voices(bool german = true) {
    QList<VoiceToken> v{ScriptedEngine::makeVoice("Brit", "809"), ScriptedEngine::makeVoice("Us", "409"),
                        ScriptedEngine::makeVoice("Tr", "41F"), ScriptedEngine::makeVoice("Es", "C0A"),
                        ScriptedEngine::makeVoice("Mx", "80A")};
    if (german) v.insert(2, ScriptedEngine::makeVoice("De", "407"));
    return v;
}

QString LastSpoken(const Window& w) {
    if (w.speech.requests().isEmpty()) return {};
    const ScriptedEngine::Request& r = w.speech.requests().last();
    return r.voice.attribute("Name") + "|" + r.text;
}

}  // namespace

class TestNumberPage : public QObject {
    Q_OBJECT
private slots:
    void read_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("voice");
        QTest::newRow("English") << 0 << 2023.0 << "     Two Thousand Twenty Three   " << "Us";
        QTest::newRow("Turkish") << 1 << 2023.0 << "     İkiBin YirmiÜç  " << "Tr";
        QTest::newRow("German") << 2 << 2023.0 << "     ZweiTausend DreiundZwanzig  " << "De";
        QTest::newRow("Spanish: 80A, not C0A") << 3 << 2023.0 << "     dos mil veintitrés  " << "Mx";
        QTest::newRow("a fraction") << 0 << 12.5 << "     Twelve   Fifty    " << "Us";
        QTest::newRow("15 digits")
            << 0 << 999999999999999.0
            << "     Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred "
               "Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine   "
            << "Us";
    }
    void read() {
        QFETCH(int, language);
        QFETCH(double, value);
        QFETCH(QString, label);
        QFETCH(QString, voice);
        ProgramFolder folder;
        Window w(folder, true, Voices());
        w.Show();
        w->G.WordLabelMode = false;
        const qsizetype before = w.speech.requests().size();
        w->NumType->setCurrentIndex(language);
        QCOMPARE(w.speech.requests().size(), before);  // choosing a language does not read
        w->edNumber->setValue(value);  // a change of the number does, once the typing pauses
        QCOMPARE(w.speech.requests().size(), before);
        QTRY_COMPARE(w.speech.requests().size(), before + 1);
        QCOMPARE(w->lbWord->text(), label);
        QCOMPARE(LastSpoken(w), voice + "|" + label);
        QCOMPARE(w->StatusPanel(6)->text(), "Acted voice : + " + voice + " ");
        QVERIFY(w->G.WordLabelMode);
        QCOMPARE(w.speech.voice().attribute("Name"), voice);  // the fitting voice stays
        w->btnNumRead->click();                                 // and so does the button
        QCOMPARE(w.speech.requests().size(), before + 2);
    }

    // The number and its language come back at start; nothing is read until the user asks.
    void restoredNumberIsNotRead() {
        ProgramFolder folder;
        QDir(folder.dir.path()).mkpath("IniSozluk/FormViews/Tf_VornSozluk_00_0");
        folder.Write("IniSozluk/FormViews/Tf_VornSozluk_00_0/ViewProps.ini",
                     "[edNumber]\nValue=42\n[NumType]\nItemIndex=2\n");
        Window w(folder, true, Voices());
        w.Show();
        QVERIFY2(w.dialogs->errors.isEmpty(), qPrintable(w.dialogs->errors.join('\n')));
        QCOMPARE(w->edNumber->value(), 42.0);
        QCOMPARE(w->NumType->currentIndex(), 2);
        QCOMPARE(LastSpoken(w), QString());
        w->btnNumRead->click();
        QCOMPARE(LastSpoken(w), QString("De|     ZweiundVierzig  "));
    }

    void refused_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        QTest::addColumn<double>("after");
        QTest::newRow("10^15") << 1e15 << "Max. digit number can not excede 14 and must be smaller "
                                          "then Quadrillion (10e15)"
                               << "" << 0.0;
        QTest::newRow("negative") << -7.0 << "" << "'-' is not a valid integer value" << -7.0;
    }
    void refused() {
        QFETCH(double, value);
        QFETCH(double, after);
        ProgramFolder folder;
        Window w(folder, true, Voices());
        w.Show();
        w->lbWord->setText("before");
        const qsizetype before = w.speech.requests().size();
        w->edNumber->setValue(value);
        QTRY_VERIFY(!w->NumberPauseTimer()->isActive());
        QTEST(w.dialogs->messages.join("|"), "message");
        QTEST(w.dialogs->errors.join("|"), "error");
        QCOMPARE(w->edNumber->value(), after);
        QCOMPARE(w->lbWord->text(), QString("before"));
        QCOMPARE(w.speech.requests().size(), before);  // the reset to 0 is not read either
        QTest::qWait(Tf_VornSozluk_00::kNumberPauseMs + 100);
        QCOMPARE(w.speech.requests().size(), before);
    }

    // Typing a number reads it once, when the typing pauses; Enter reads at once; a value typed
    // while a reading waits behind another replaces it.
    void readOnceTypingPauses() {
        ProgramFolder folder;
        Window w(folder, true, Voices());
        w.Show();
        w->edNumber->setFocus();
        w->edNumber->selectAll();
        const qsizetype before = w.speech.requests().size();
        for (const char* key : {"1", "2", "3", "4"}) {
            QTest::keyClicks(w->edNumber, key);
            QTest::qWait(Tf_VornSozluk_00::kNumberPauseMs / 4);  // a quick typist
        }
        QCOMPARE(w->edNumber->value(), 1234.0);
        QCOMPARE(w.speech.requests().size(), before);
        QTRY_COMPARE(w.speech.requests().size(), before + 1);
        QCOMPARE(LastSpoken(w), "Us|     One Thousand Two Hundred Thirty Four   ");
        QTest::qWait(Tf_VornSozluk_00::kNumberPauseMs + 100);
        QCOMPARE(w.speech.requests().size(), before + 1);  // once

        // Enter reads at once.
        w.speech.setManualDelivery(true);  // the readings stay where they are
        w->edNumber->selectAll();
        QTest::keyClicks(w->edNumber, "7");
        QTest::keyClick(w->edNumber, Qt::Key_Return);
        QCOMPARE(w.speech.requests().size(), before + 2);
        QCOMPARE(w.speech.calls().count("skip"), 0);
        // That reading has not started yet: the next value replaces it.
        w->edNumber->selectAll();
        QTest::keyClicks(w->edNumber, "8");
        QTest::keyClick(w->edNumber, Qt::Key_Return);
        QCOMPARE(w.speech.requests().size(), before + 3);
        QCOMPARE(w.speech.calls().count("skip"), 1);
        QCOMPARE(LastSpoken(w), "Us|     Eight   ");
        QTest::qWait(Tf_VornSozluk_00::kNumberPauseMs + 100);
        QCOMPARE(w.speech.requests().size(), before + 3);
    }

    // The longest reading and its phonetic symbols wrap in the labels: the word display (and so
    // the window) needs no more width than before, and the window keeps its width.
    void longReadingKeepsTheWindowWidth() {
        ProgramFolder folder;
        Window w(folder, true, Voices());
        w->resize(1000, 700);
        w.Show();
        QWidget* display = w->lbWord->parentWidget();
        const int minimum = display->minimumSizeHint().width();
        w->edNumber->setValue(999999999999999.0);
        w->btnNumRead->click();
        QVERIFY(w->lbWord->text().size() > 150);
        w->LbIPA->setText("/ " + QString("nˈaɪn hˈʌndɹɪd nˈaɪnti nˈaɪn tɹˈɪljən ").repeated(5) + "/");
        QCoreApplication::processEvents();
        const QString figures = QString("window %1 px, word display needs %2 px (was %3)")
                                    .arg(w->width())
                                    .arg(display->minimumSizeHint().width())
                                    .arg(minimum);
        QVERIFY2(display->minimumSizeHint().width() <= minimum, qPrintable(figures));
        QVERIFY2(w->width() == 1000, qPrintable(figures));
        // all of it shown, on several lines
        QVERIFY2(w->lbWord->height() > 2 * w->lbWord->fontMetrics().height(), qPrintable(figures));
    }

    void noFittingVoice() {
        ProgramFolder folder;
        Window w(folder, true, Voices(false));
        w.Show();
        w->NumType->setCurrentIndex(2);
        const qsizetype before = w.speech.requests().size();
        w->btnNumRead->click();
        QCOMPARE(w.dialogs->messages, QStringList{"Voice not found for : 407 "});
        QCOMPARE(w->lbWord->text(), QString("     Eins  "));  // the label shows the words
        QCOMPARE(w.speech.requests().size(), before);
    }
};

QTEST_MAIN(TestNumberPage)
#include "tst_numberpage.moc"
