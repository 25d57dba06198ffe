// The "Review" page: ten words looked up, reviewed with the keys, the program started again on a
// later day (the window's clock is the test's), the files it leaves; screenshots in English and
// Turkish.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "AppFixture.h"
#include "ReviewStore.h"

using namespace vorn;
using namespace vorn::test;

namespace {
const char* const kTen[] = {"apple", "bread", "chair", "door", "earth",
                            "field", "glass", "horse", "island", "juice"};

QByteArray TenWordFile() {
    QByteArray data = "en2tr\t\t01.01.2001\t0\t0\r\n";
    for (const char* w : kTen) data += QByteArray(w) + "\tmeaning of " + w + "\t01.01.2001\t0\t0\r\n";
    return data;
}

struct ClockWindow : Window {
    static TWindowEnv Env(QDateTime* clock) {
        TWindowEnv env;
        env.clock = [clock] { return *clock; };
        return env;
    }
    ClockWindow(const ProgramFolder& folder, QDateTime* clock)
        : Window(folder, true, RecordingSpeech::FixtureVoices(), Env(clock)) {}
    TReviewPage* page() const { return w->tsReview; }
    void OpenReview() {
        w->cxPageControl1->setCurrentWidget(w->tsReview);
        QCoreApplication::processEvents();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : page();
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    QStringList Waits() const {
        QStringList waits;
        for (QLabel* l : page()->lbRateWait) waits << l->text();
        return waits;
    }
};

void SaveShot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("VORN_SCREENSHOT_DIR", QStringLiteral(VORN_BINARY_DIR "/screenshots"));
    QDir().mkpath(dir);
    QVERIFY(window->grab().save(dir + "/" + name + ".png"));
}
}  // namespace

class TestReviewWindow : public QObject {
    Q_OBJECT
private slots:
    void tenWordsOverTwoDays() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", TenWordFile());
        QDateTime clock = QDateTime(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC);
        {
            ClockWindow w(folder, &clock);
            w.Show();
            QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
            for (const char* word : kTen) {
                QVERIFY(w.Focus(word));
                w->HistKayit();
            }
            QCOMPARE(w->cxPageControl1->count(), 4);
            QCOMPARE(w->cxPageControl1->tabText(3), QString("Review"));
            w->AktifBekle->setChecked(true);
            w.OpenReview();
            QVERIFY(!w->Timer_clip->isActive());  // the watch stays on "Words" only
            QCOMPARE(w.page()->lbReviewCounts->text(), QString("New: 10     Learning: 0     Due: 0"));
            // The oldest look-up first; its row is the grid's focused one.
            QCOMPARE(w.page()->lbReviewWord->text(), QString("apple"));
            QCOMPARE(w->FocusedRecord()->NAME(), QString("apple"));
            QCOMPARE(w.Waits(), (QStringList{"1m", "6m", "10m", "8d"}));
            QVERIFY(!w.page()->btnRate[2]->isEnabled());
            SaveShot(w.w.get(), "review-question-en");
            w.Key(Qt::Key_Space);
            QVERIFY(w.page()->btnRate[2]->isEnabled());
            QVERIFY(w->isVisible() && !w->isMinimized());  // Space elsewhere sends the window away
            // The transcription from espeak-ng in the dictionary's English voice, then the meanings.
            QCOMPARE(w.page()->ReviewAnswer->toPlainText(), QString("/ˈæpəl/\n\nmeaning of apple"));
            QVERIFY(w.speech.spoken.isEmpty());  // found without speaking
            SaveShot(w.w.get(), "review-answer-en");
            // The voice button speaks the word in the dictionary's primary voice, recording nothing.
            const int kez = w.Record("apple")->KEZ;
            QTest::mouseClick(w.page()->btnReviewSpeak, Qt::LeftButton);
            QCOMPARE(w.speech.spoken.last(), QString("en2tr-pr|apple"));
            QCOMPARE(w.Record("apple")->KEZ, kez);
            // Good on every new card: each goes to its second step, ten minutes.
            w.Key(Qt::Key_3);
            for (int i = 1; i < 10; ++i) {
                QCOMPARE(w.page()->lbReviewWord->text(), QString(kTen[i]));
                w.Key(Qt::Key_Return);
                w.Key(Qt::Key_3);
            }
            QCOMPARE(w.page()->lbReviewCounts->text(), QString("New: 0     Learning: 0     Due: 0"));
            QVERIFY(w.page()->ReviewAnswer->toPlainText().startsWith("Nothing is due now."));
            // Ctrl+Z takes the last rating back: "juice" is new again.
            w.Key(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.page()->lbReviewWord->text(), QString("juice"));
            QCOMPARE(w.page()->Session().store().log().size(), 9);
            w.Key(Qt::Key_Space);
            w.Key(Qt::Key_3);
            // Ten minutes later: learning cards; Good now waits days, Easy more.
            clock = clock.addSecs(600);
            w.page()->ShowNext();
            QCOMPARE(w.page()->lbReviewCounts->text(), QString("New: 0     Learning: 10     Due: 0"));
            QCOMPARE(w.Waits(), (QStringList{"1m", "6m", "2d", "4d"}));
            for (int i = 0; i < 10; ++i) {
                w.Key(Qt::Key_Space);
                w.Key(i == 0 ? Qt::Key_1 : Qt::Key_3);  // "apple" forgotten: back to the first step
            }
            QCOMPARE(w.page()->lbReviewWord->text(), QString());
            QTest::mouseClick(w->bt_saveHist, Qt::LeftButton);
            QCOMPARE(folder.Read("History/hist_en2tr.txt").count("\r\n"), 10);
        }
        // Two days later the program starts again: the nine graduated cards are due, "apple"
        // (still learning, due long ago) first; the intervals grow (ts-fsrs gives the same: 8, 11, 19 days).
        clock = clock.addDays(2);
        ClockWindow w(folder, &clock);
        w.Show();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        w.OpenReview();
        QCOMPARE(w.page()->lbReviewCounts->text(), QString("New: 0     Learning: 1     Due: 9"));
        QCOMPARE(w.page()->lbReviewWord->text(), QString("apple"));
        w.Key(Qt::Key_Space);
        w.Key(Qt::Key_3);
        QCOMPARE(w.page()->lbReviewWord->text(), QString("bread"));
        QCOMPARE(w.Waits(), (QStringList{"10m", "8d", "11d", "19d"}));
        // The files: every rating in the log, the cards in their states.
        review::ReviewStore store;
        QVERIFY(store.Load(folder.Path("History"), "en2tr").ok());
        QCOMPARE(store.log().size(), 21);
        QCOMPARE(store.Find("bread")->state, review::CardState::Review);
        QCOMPARE(store.Find("apple")->state, review::CardState::Learning);
        QVERIFY(store.problems().isEmpty());
        SaveShot(w.w.get(), "review-second-day-en");
    }

    // The page's options are kept by the window's view file from one run to the next, and a
    // restored step field is the one the scheduler uses.
    void optionsKeptAcrossRuns() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", TenWordFile());
        folder.Write("History/hist_en2tr.txt", "bread\r\napple\r\n");
        QDateTime clock = QDateTime(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC);
        {
            ClockWindow w(folder, &clock);
            w.Show();
            w.OpenReview();
            w.page()->seRetention->setValue(0.85);
            w.page()->seNewPerDay->setValue(7);
            w.page()->edLearningSteps->setText("2m 20m");
            emit w.page()->edLearningSteps->editingFinished();
            w.page()->edRelearningSteps->setText("30m");
            emit w.page()->edRelearningSteps->editingFinished();
            w.dialogs->closeAnswers << true;
            w->close();
        }
        ClockWindow w(folder, &clock);
        w.Show();
        w.OpenReview();
        QCOMPARE(w.page()->seRetention->value(), 0.85);
        QCOMPARE(w.page()->seNewPerDay->value(), 7);
        QCOMPARE(w.page()->edLearningSteps->text(), QString("2m 20m"));
        QCOMPARE(w.page()->edRelearningSteps->text(), QString("30m"));
        QCOMPARE(w.page()->Session().settings().learningSteps, (QList<int>{2, 20}));
        QCOMPARE(w.page()->Session().settings().relearningSteps, (QList<int>{30}));
        QCOMPARE(w.Waits().first(), QString("2m"));
    }

    // The page in Turkish: every text translated, the counts too.
    void turkish() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt", TenWordFile());
        folder.Write("History/hist_en2tr.txt", "bread\r\napple\r\n");
        QDateTime clock = QDateTime(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC);
        TWindowEnv env = ClockWindow::Env(&clock);
        env.systemLanguageId = 1055;
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        w.Show();
        w->cxPageControl1->setCurrentWidget(w->tsReview);
        QCoreApplication::processEvents();
        QVERIFY(w->cxPageControl1->tabText(3) != "Review");
        QVERIFY(!w->tsReview->lbReviewCounts->text().startsWith("New:"));
        QVERIFY(w->tsReview->btnShowAnswer->text() != "Show answer");
        QTest::mouseClick(w->tsReview->btnShowAnswer, Qt::LeftButton);
        SaveShot(w.w.get(), "review-answer-tr");
        // Both rated Easy: the next card's time in the interface language's form.
        QTest::mouseClick(w->tsReview->btnRate[3], Qt::LeftButton);
        QTest::mouseClick(w->tsReview->btnShowAnswer, Qt::LeftButton);
        QTest::mouseClick(w->tsReview->btnRate[3], Qt::LeftButton);
        const QString next = w->tsReview->ReviewAnswer->toPlainText();
        QVERIFY2(next.contains("11.03.2025 09:00") && !next.startsWith("Nothing"), qPrintable(next));
    }
};

QTEST_MAIN(TestReviewWindow)
#include "tst_review_window.moc"
