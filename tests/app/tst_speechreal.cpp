// The main window with espeak-ng itself (instant pacing, VORN_SPEECH_INSTANT=1): a looked-up
// English word spoken in an English voice with its phonetic symbols, its meaning in Turkish
// with the marking, the lips window following, and a number in the four languages.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "AppFixture.h"
#include "DlgImage.h"
#include "EspeakEngine.h"
#include "PhoneMap.h"
#include "Widgets.h"

using namespace vorn;
using namespace vorn::test;
using E = SpeechEvent;

namespace {

// The window over the real engine, the shipped voices of en2tr, and the lips window.
struct RealWindow {
    // Members are built in this order, so the engine exists before the recorder attaches to it.
    ProgramFolder folder;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    EspeakEngine engine;
    SpeechEventRecorder events{&engine};
    std::unique_ptr<Tf_VornSozluk_00> w;
    std::unique_ptr<Tf_dlg_Image> lips;

    // Rewrites the first row of LexiconList.dat so the primary voice is "English (America)" and
    // the secondary "Turkish", then copies viseme_0.jpg to viseme_21.jpg into LipsMovs. It builds
    // the window over the real engine with a fake tray and clipboard, and attaches the lips
    // window; a failed load, save or form creation stops the run with qFatal.
    RealWindow() {
        LexionListTable table;
        const QString dat = folder.Path("LexiconData/LexiconList.dat");
        if (!LoadLexionListDat(table, dat).ok()) qFatal("fixture table");
        table.setValue(0, u"Voice_pr_name", "English (America)");
        table.setValue(0, u"Voice_sr_name", "Turkish");
        if (!SaveLexionListDat(table, dat, true).ok()) qFatal("fixture table");
        QDir().mkpath(folder.Path("LipsMovs"));
        for (int n = 0; n < 22; ++n) {
            const QString name = QString("LipsMovs/viseme_%1.jpg").arg(n);
            QFile::copy(QString(VORN_SOURCE_DIR "/data/") + name, folder.Path(name));
        }
        TWindowEnv env;
        env.programDir = folder.dir.path();
        env.dialogs = dialogs;
        env.speech = &engine;
        env.makeTray = [](QObject* owner) { return std::make_unique<FakeTray>(true, owner); };
        env.makeClipboard = [](QObject* owner) { return std::make_unique<FakeClipboard>(owner); };
        w = TfmBaseForm::Create<Tf_VornSozluk_00>(std::move(env));
        lips = std::make_unique<Tf_dlg_Image>(w.get());
        if (!lips->FormCreate().ok()) qFatal("pictures");
        w->SetLipsWindow(lips.get());
        lips->Timer1Timer();  // as after the first second
        w->show();
        QCoreApplication::processEvents();
    }
    // lips was built with the window as its argument, so it is released first.
    ~RealWindow() {
        lips.reset();
        w.reset();
    }
    bool Focus(const QString& name) { return FocusWord(w.get(), name); }
    // Waits for the end of the last stream.
    bool Spoken() {
        const auto ended = [this] {
            return !w->G.SpeechStreamActive && !events.events().isEmpty() &&
                   events.events().last().kind == E::EndStream;
        };
        return QTest::qWaitFor(ended, 20000);
    }
};

}  // namespace

class TestSpeechReal : public QObject {
    Q_OBJECT
private slots:
    // Fails every test with the engine's error when espeak-ng is missing; the instant pacing is
    // set before any window is built.
    void initTestCase() {
        QString error;
        QVERIFY2(EspeakEngine::isAvailable(&error), qPrintable(error));
        qputenv("VORN_SPEECH_INSTANT", "1");
    }

    void englishWordThenTurkishMeaning() {
        RealWindow r;
        Tf_VornSozluk_00* w = r.w.get();
        QVERIFY(r.Focus("book"));
        w->lbWordClick();
        QCOMPARE(w->StatusPanel(6)->text(), QString("Acted voice : + English (America) "));
        QVERIFY(r.Spoken());
        const QStringList& ipa = w->G.IpaSymbols;
        // PhoneId numbers from 1, so the IPA list is read at id - 1.
        const auto sym = [&ipa](const char* s) { return ipa[phones::PhoneId(QString::fromLatin1(s)) - 1]; };
        QCOMPARE(w->LbIPA->text(), "/  " + sym("b") + sym("uh") + sym("k") + " /");
        QList<E::Kind> kinds;
        for (const E& e : r.events.events())
            if (e.kind != E::AudioLevel && e.kind != E::Phoneme && e.kind != E::Viseme) kinds << e.kind;
        QCOMPARE(kinds, (QList<E::Kind>{E::StartStream, E::Sentence, E::Word, E::EndStream}));
        QCOMPARE(w->HistChro->count(), 1);
        // the lips window followed: the mouth shapes of "book", ending with silence
        QCOMPARE(r.lips->Memo1->toPlainText().split('\n'), (QStringList{"", "21", "4", "20", "0"}));
        QCOMPARE(r.lips->CurrentViseme(), 0);

        // Cleared so the Word count below covers only the Turkish stream.
        r.events.clear();
        w->v_raTextClick();  // "kitap" ... in Turkish
        QCOMPARE(w->StatusPanel(6)->text(), QString("Acted voice : + Turkish "));
        QCOMPARE(w->lbDescription->text(), QString("Speaker : Turkish    "));
        QVERIFY(r.Spoken());
        QVERIFY(r.events.count(E::Word) >= 1);
        const QString memo = w->MemoIPA->toPlainText();
        QVERIFY2(memo.contains("kit"), qPrintable(memo));  // the synthesiser's own IPA of "kitap"
        QTextCursor c(w->RaText->document());
        // charFormat gives the format of the character just before position 2, which must carry
        // the spoken green.
        c.setPosition(2);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0, 128, 0));
        // Text mode leaves the phonetic label empty.
        QCOMPARE(w->LbIPA->text(), QString("/  /"));
    }

    // Each row gives the NumType index and the voice name the status panel must then show.
    void number2023InFourLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("voice");
        QTest::newRow("English") << 0 << "English (America)";
        QTest::newRow("Turkish") << 1 << "Turkish";
        QTest::newRow("German") << 2 << "German";
        QTest::newRow("Spanish") << 3 << "Spanish (Latin America)";
    }
    void number2023InFourLanguages() {
        QFETCH(int, language);
        QFETCH(QString, voice);
        RealWindow r;
        Tf_VornSozluk_00* w = r.w.get();
        w->NumType->setCurrentIndex(language);
        r.events.clear();
        w->edNumber->setValue(2023);
        w->btnNumRead->click();
        // No dialog message may appear for a valid number in any of the four languages.
        QVERIFY(r.dialogs->messages.isEmpty());
        QCOMPARE(w->StatusPanel(6)->text(), "Acted voice : + " + voice + " ");
        QVERIFY(r.Spoken());
        // Reading the number is one stream of at least two words.
        QCOMPARE(r.events.count(E::StartStream), 1);
        QVERIFY(r.events.count(E::Word) >= 2);
        // phonetic symbols of the words, in the synthesiser's IPA for the other languages
        QVERIFY2(w->LbIPA->text().size() > 10, qPrintable(w->LbIPA->text()));
        QVERIFY(w->LbIPA->text().endsWith(" /"));
    }
};

QTEST_MAIN(TestSpeechReal)
#include "tst_speechreal.moc"
