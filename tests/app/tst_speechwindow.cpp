// The main window's speech side with the scripted engine: start-up, voice list, rate and volume,
// Play / Pause / Stop, the event displays of the Words and Phonetic pages, the page guard.
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QPushButton>

#include "AppFixture.h"
#include "PhoneMap.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;
using E = SpeechEvent;

namespace {

QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QString Panel(const Window& w, int i) { return w->StatusPanel(i)->text(); }

// The format of the character at pos.
QTextCharFormat At(const QTextEdit* e, int pos) {
    QTextCursor c(e->document());
    c.setPosition(pos + 1);
    return c.charFormat();
}

void Drain(Window& w) {
    QTRY_VERIFY(w.speech.pendingEventCount() == 0);
    QVERIFY(!w->G.SpeechStreamActive);
}

int Id(const char* symbol) { return phones::PhoneId(QString::fromLatin1(symbol)); }

E Phone(const char* symbol) { return E::make(E::Phoneme, 50, 0, 0, Id(symbol), QString()); }

QByteArray Words(const QByteArray& lines) { return "en2tr\t\t01.01.2001\t0\t0\r\n" + lines; }

}  // namespace

class TestSpeechWindow : public QObject {
    Q_OBJECT
private slots:
    void startUp_data() {
        QTest::addColumn<QList<VoiceToken>>("voices");
        QTest::newRow("three voices")
            << QList<VoiceToken>{ScriptedEngine::makeVoice("Anna", "409"),
                                 ScriptedEngine::makeVoice("Bora", "41F", "Male"),
                                 ScriptedEngine::makeVoice("Carl", "407")};
        QTest::newRow("no voice") << QList<VoiceToken>{};
    }
    void startUp() {
        QFETCH(QList<VoiceToken>, voices);
        ProgramFolder folder;
        Window w(folder, true, voices);
        QCOMPARE(Items(w->lstProgress).mid(0, 4),
                 (QStringList{"About to enumerate voices", "Enumerated voices",
                              "About to check attributes", "Checked attributes"}));
        QCOMPARE(w->cbVoices->count(), voices.size());
        if (voices.isEmpty()) {
            QCOMPARE(w->cbVoices->currentIndex(), -1);
            QCOMPARE(w->lstEngineInfo->count(), 0);
            return;
        }
        QCOMPARE(w->cbVoices->itemText(1), QString("Bora"));
        QCOMPARE(w->cbVoices->currentIndex(), 0);
        QCOMPARE(Items(w->lstEngineInfo),
                 (QStringList{"Speaker : Anna ", "Vendor : Scripted ", "Version : 1.0 ",
                              "Age : Adult ", "Gender : Female ", "Language : 409 ",
                              "Reg key : scripted:Anna "}));
        QCOMPARE(w->lbDescription->text(), QString("Speaker : Anna    "));
        QCOMPARE(w.speech.voice().description, QString("Anna"));
        QCOMPARE(w->tbRate->value(), 0);
        QCOMPARE(w->tbVolume->value(), 100);

        // choosing another voice in the list
        w->cbVoices->setCurrentIndex(2);
        emit w->cbVoices->activated(2);
        QCOMPARE(w.speech.voice().description, QString("Carl"));
        QCOMPARE(w->lstEngineInfo->item(5)->text(), QString("Language : 407 "));
        QCOMPARE(w->lbDescription->text(), QString("Speaker : Carl    "));
    }

    void rateAndVolume() {
        ProgramFolder folder;
        Window w(folder);
        w->bRate->setValue(-4);
        QCOMPARE(w.speech.rate(), -4);
        QCOMPARE(w->tbRate->value(), -4);
        w->tbRate->setValue(8);
        QCOMPARE(w.speech.rate(), 8);
        QCOMPARE(w->bRate->value(), -4);  // the small bar stays
        w->tbVolume->setValue(40);
        QCOMPARE(w.speech.volume(), 40);
    }

    void pauseStopPlay() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("dog"));
        const auto callsSince = [&w](qsizetype from) { return w.speech.calls().mid(from); };

        qsizetype from = w.speech.calls().size();
        w->btnPause->click();
        w->btnPause->click();  // paused already: nothing more
        QVERIFY(w->VoicePaused);
        w->btnStop->click();   // resumes and skips
        QVERIFY(!w->VoicePaused);
        w->btnPlay->click();   // speaks anew
        QCOMPARE(callsSince(from), (QStringList{"pause", "resume", "skip", "speak"}));
        QCOMPARE(w.speech.requests().last().text, QString("dog"));

        from = w.speech.calls().size();
        w->btnStop->click();   // not paused: only skips
        w->btnPause->click();
        w->btnPlay->click();   // paused: only resumes
        QCOMPARE(callsSince(from), (QStringList{"skip", "pause", "resume"}));
        Drain(w);
    }

    // What Play speaks, by page and speech target.
    void play_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("samplePage");
        QTest::addColumn<bool>("meaningText");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("spoken");  // "" : the whole sample list
        QTest::newRow("Words, word label") << 0 << 0 << false << "en2tr-pr" << "dog";
        QTest::newRow("Words, meaning text") << 0 << 0 << true << "en2tr-sr" << "\nköpek";
        QTest::newRow("Phonetic, IPA list") << 1 << 0 << false << "en2tr-pr" << "";
        QTest::newRow("Phonetic, Oxford list") << 1 << 1 << false << "en2tr-pr" << "";
        QTest::newRow("Localization: the sample list too") << 2 << 1 << false << "en2tr-pr" << "";
    }
    void play() {
        QFETCH(int, page);
        QFETCH(int, samplePage);
        QFETCH(bool, meaningText);
        QFETCH(QString, voice);
        QFETCH(QString, spoken);
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("dog"));
        w->lbWordClick();  // the word in its voice (the engine keeps it)
        if (meaningText) w->v_raTextClick();
        Drain(w);
        w->cxPageControl1->setCurrentIndex(page);
        w->cxPageControl3->setCurrentIndex(samplePage);
        w->btnPlay->click();
        const ScriptedEngine::Request r = w.speech.requests().last();
        QCOMPARE(r.voice.attribute("Name"), voice);
        if (spoken.isEmpty()) {
            QTextEdit* list = samplePage == 1 ? w->roText : w->rbText;
            QCOMPARE(w->SampleList, list);
            QCOMPARE(r.text, list->toPlainText());
            QCOMPARE(r.text.count('\n'), 43);  // 44 lines
            QCOMPARE(Panel(w, 6), "Acted voice : + " + voice + " ");
        } else {
            QCOMPARE(r.text, spoken);
            QVERIFY(!w->SampleList);
        }
        Drain(w);
    }

    // Word mode on the Words page: "/ ", the phonetic symbols of the words, " /"; the red light
    // blinks with each word.
    void wordLabel() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        w.speech.queueScript({E::make(E::Sentence, 0, 4), E::make(E::Word, 0, 4), Phone("b"),
                              Phone("uh"), Phone("k"), Phone("_"),
                              E::make(E::AudioLevel, 70)});
        const QColor red = w->FIndicators->Color(3);
        w->lbWordClick();
        Drain(w);
        const QStringList& ipa = w->G.IpaSymbols;
        QCOMPARE(w->LbIPA->text(), "/  " + ipa[Id("b") - 1] + ipa[Id("uh") - 1] + ipa[Id("k") - 1] + " /");
        QCOMPARE(w->FIndicators->Color(3), QColor());  // one word: off
        QVERIFY(red.isValid());
        QCOMPARE(w->ProgressBar->value(), 70);
        QCOMPARE(w->cxProgressBar1->value(), 70);
        QVERIFY(w->MemoIPA->toPlainText().isEmpty());
    }

    // Text mode on the Words page, event by event: the word being spoken green (red where it
    // holds the focused word), its sentence italic, the transcription one line per sentence.
    void meaningTextMarking() {
        ProgramFolder folder;
        folder.Write("LexiconData/en2tr.txt",
                     Words("book\tthe books. a cat here\t01.01.2001\t0\t0\r\n"));
        Window w(folder);
        w.Show();
        QVERIFY(w.Focus("book"));
        w.speech.setManualDelivery(true);
        // the meaning text starts with a line break, as every meaning does
        w.speech.queueScript({E::make(E::StartStream), E::make(E::Sentence, 1, 10),
                              E::make(E::Word, 1, 3), Phone("dh"), E::make(E::Word, 5, 5),
                              Phone("b"), E::make(E::Sentence, 12, 10), E::make(E::Word, 12, 1),
                              E::make(E::Word, 14, 3), Phone("k"), E::make(E::EndStream)});
        w->v_raText->click();
        QVERIFY(!w->G.WordLabelMode);
        QCOMPARE(w.speech.requests().last().text, QString("\nthe books. a cat here"));
        QCOMPARE(w.speech.requests().last().voice.attribute("Name"), QString("en2tr-sr"));
        QVERIFY(w->MemoIPA->toPlainText().contains(" --- Fonetik okunuş --- "));
        const QTextEdit* t = w->RaText;
        const auto step = [&w](int n) {
            for (int i = 0; i < n; ++i) QVERIFY(w.speech.deliverNext());
        };
        step(3);  // start, first sentence, "the"
        QVERIFY(w->G.SpeechStreamActive);
        QVERIFY(!w->MemoIPA->toPlainText().contains("Fonetik"));  // gone with the stream start
        QCOMPARE(At(t, 1).foreground().color(), QColor(0, 128, 0));
        QVERIFY(At(t, 10).fontItalic());
        QVERIFY(!At(t, 12).fontItalic());
        step(2);  // dh, "books": holds "book"
        QCOMPARE(At(t, 6).foreground().color(), QColor(208, 0, 0));  // the readable red of light looks
        step(2);  // b, second sentence
        QVERIFY(!At(t, 1).fontItalic());
        QVERIFY(At(t, 12).fontItalic());
        step(4);  // "a", "cat", k, end
        QCOMPARE(At(t, 15).foreground().color(), QColor(0, 128, 0));
        QVERIFY(!At(t, 12).fontItalic());  // the last sentence is un-marked at the end
        QVERIFY(!w->G.SpeechStreamActive);
        const QStringList& ipa = w->G.IpaSymbols;
        QCOMPARE(w->MemoIPA->toPlainText(),
                 " " + ipa[Id("dh") - 1] + " " + ipa[Id("b") - 1] + "\n  " + ipa[Id("k") - 1]);
        QCOMPARE(w->LbIPA->text(), QString("/  /"));
    }

    // Nothing to speak in the translation's language: the heading stays in the memo.
    void meaningTextWithoutVoice() {
        ProgramFolder folder;
        Window w(folder, true, {ScriptedEngine::makeVoice("en2tr-pr", "409")});
        w.Show();
        QVERIFY(w.Focus("dog"));
        const int before = int(w.speech.requests().size());
        w->v_raTextClick();
        QCOMPARE(w.speech.requests().size(), before);
        QCOMPARE(Panel(w, 6), QString("No Voice : - en2tr-sr "));
        QTest::qWait(20);
        QCOMPARE(w->MemoIPA->toPlainText(), QString("\n --- Fonetik okunuş --- \n"));
    }

    // The Phonetic page: the sample list's lines turn italic one after the other; the phone
    // symbols and the phonetic symbols arrive one line per sample line.
    void phoneticPage() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w->cxPageControl1->setCurrentIndex(1);
        // before any Play there is no sample list to mark: the memos still fill
        w.speech.queueScript({E::make(E::Sentence, 0, 3), E::make(E::Word, 0, 3), Phone("k")});
        w.speech.speak("cat");
        Drain(w);
        QCOMPARE(w->PhonENG->toPlainText(), QString("k "));

        w->cxPageControl3->setCurrentIndex(1);  // "Oxford": "see." "sit." ...
        w.speech.setManualDelivery(true);
        w.speech.queueScript({E::make(E::StartStream), E::make(E::Sentence, 0, 4),
                              E::make(E::Word, 0, 3), Phone("s"), Phone("iy"),
                              E::make(E::Sentence, 5, 4), E::make(E::Word, 5, 3), Phone("s"),
                              Phone("ih"), Phone("t"), E::make(E::EndStream)});
        w->btnPlay->click();
        QVERIFY(w->PhonENG->toPlainText() == "k ");  // nothing before the stream starts
        for (int i = 0; i < 3; ++i) QVERIFY(w.speech.deliverNext());
        QVERIFY(At(w->roText, 2).fontItalic());
        QCOMPARE(At(w->roText, 1).foreground().color(), QColor(0, 128, 0));
        while (w.speech.deliverNext()) {}
        QCOMPARE(w->PhonENG->toPlainText(), QString("s iy \ns ih t "));
        const QStringList& ipa = w->G.IpaSymbols;
        QCOMPARE(w->PhonIPA->toPlainText(), " " + ipa[Id("s") - 1] + ipa[Id("iy") - 1] + "\n " +
                                                ipa[Id("s") - 1] + ipa[Id("ih") - 1] + ipa[Id("t") - 1]);
        QVERIFY(!At(w->roText, 6).fontItalic());
        // Played again: nothing is green before its words are spoken anew.
        w.speech.queueScript({E::make(E::StartStream), E::make(E::Sentence, 0, 4),
                              E::make(E::Word, 0, 3), E::make(E::EndStream)});
        w->btnPlay->click();
        QVERIFY(w.speech.deliverNext());
        for (int pos : {1, 6})
            QVERIFY2(At(w->roText, pos).foreground().style() == Qt::NoBrush, qPrintable(QString::number(pos)));
        while (w.speech.deliverNext()) {}
        QCOMPARE(At(w->roText, 1).foreground().color(), QColor(0, 128, 0));
        QVERIFY(At(w->roText, 6).foreground().style() == Qt::NoBrush);
        const QStringList log = Items(w->lstProgress);
        QVERIFY(log.contains(QString("OnStartStream: stream %1, position: 0").arg(w.speech.requests().last().stream)));
        QCOMPARE(log.filter("OnSentence").size(), 2 + 1 + 1);  // with those of "cat" and the second Play
        QCOMPARE(w->lstProgress->currentRow(), w->lstProgress->count() - 1);  // newest line in view

        QTest::mouseDClick(w->lstProgress->viewport(), Qt::LeftButton);
        QCOMPARE(w->lstProgress->count(), 0);
    }

    // No page change while a stream is spoken or a reading session runs; the refused change
    // leaves the clipboard watch as it was.
    void pageGuard() {
        ProgramFolder folder;
        Window w(folder);
        w.Show();
        w.speech.setManualDelivery(true);
        w.speech.speak("one two");
        w.speech.speak("three");
        QVERIFY(w.speech.deliverNext());  // the first stream starts
        QVERIFY(w->G.SpeechStreamActive);
        w->cxPageControl1->setCurrentIndex(1);
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        QTest::mouseClick(w->cxPageControl1->tabBar(), Qt::LeftButton, {},
                          w->cxPageControl1->tabBar()->tabRect(2).center());
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        QVERIFY(w->Timer_clip->isActive());
        w->cxPageControl3->setCurrentIndex(1);
        QCOMPARE(w->cxPageControl3->currentIndex(), 0);
        w->lbDescriptionClick();
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        // the second stream is spoken after the first: still no change
        while (w.speech.pendingEventCount() > 1) QVERIFY(w.speech.deliverNext());
        w->cxPageControl1->setCurrentIndex(2);
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        QVERIFY(w.speech.deliverNext());
        QVERIFY(!w->G.SpeechStreamActive);

        QTest::mouseClick(w->lbDescription, Qt::LeftButton);  // to the voice list
        QCOMPARE(w->cxPageControl1->currentIndex(), 1);
        w->cbVoices->hidePopup();
        QVERIFY(!w->Timer_clip->isActive());
        w->cxPageControl3->setCurrentIndex(1);
        QCOMPARE(w->cxPageControl3->currentIndex(), 1);
        w->Timer_hist->start();
        w->cxPageControl1->setCurrentIndex(0);
        QCOMPARE(w->cxPageControl1->currentIndex(), 1);
        w->Timer_hist->stop();
        w->cxPageControl1->setCurrentIndex(0);
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
        QVERIFY(w->Timer_clip->isActive());
    }
};

QTEST_MAIN(TestSpeechWindow)
#include "tst_speechwindow.moc"
