// The lips window driven by the main window's viseme events: the pictures, the recording since
// the last silence, the slow replay, "Info frames", showing and placing it.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "AppFixture.h"
#include "DlgImage.h"

using namespace vorn;
using namespace vorn::test;
using E = SpeechEvent;

namespace {

void CopyPictures(const ProgramFolder& folder, int count = 22) {
    QDir().mkpath(folder.Path("LipsMovs"));
    for (int n = 0; n < count; ++n) {
        const QString name = QString("LipsMovs/viseme_%1.jpg").arg(n);
        QVERIFY(QFile::copy(QString(VORN_SOURCE_DIR "/data/") + name, folder.Path(name)));
    }
}

QList<E> Visemes(const QList<int>& ids) {
    QList<E> script;
    for (int id : ids) script << E::make(E::Viseme, 80, 0, 0, id);
    return script;
}

QStringList Memo(const Tf_dlg_Image& lips) { return lips.Memo1->toPlainText().split('\n'); }

struct Lips {
    ProgramFolder folder;
    std::unique_ptr<Window> w;
    std::unique_ptr<Tf_dlg_Image> lips;
    Status created;
    explicit Lips(int pictures = 22) {
        CopyPictures(folder, pictures);
        w = std::make_unique<Window>(folder);
        lips = std::make_unique<Tf_dlg_Image>(w->w.get());
        created = lips->FormCreate();
        (*w)->SetLipsWindow(lips.get());
    }
    ~Lips() { lips.reset(); }
    void Speak(const QList<int>& visemes) {
        w->speech.queueScript(Visemes(visemes));
        w->speech.speak("x");
        QTRY_VERIFY(w->speech.pendingEventCount() == 0);
    }
};

}  // namespace

class TestLips : public QObject {
    Q_OBJECT
private slots:
    void recordingSinceTheLastSilence() {
        Lips l;
        QVERIFY2(l.created.ok(), qPrintable(l.created.message()));
        QVERIFY(l.lips->isHidden());
        QVERIFY(l.lips->Timer1->isActive());
        // the first second: the pictures follow, nothing is recorded
        l.Speak({12, 1, 0});
        QCOMPARE(l.lips->CurrentViseme(), 0);
        QCOMPARE(Memo(*l.lips), QStringList{""});
        l.lips->Timer1Timer();  // the first tick finds nothing to replay
        QVERIFY(!l.lips->Timer1->isActive());

        l.Speak({12, 1, 14, 8, 0});  // "hello"
        QCOMPARE(Memo(*l.lips), (QStringList{"", "12", "1", "14", "8", "0"}));
        QCOMPARE(l.lips->windowTitle(), QString("LipsMovs/viseme_0.jpg"));
        QVERIFY(!l.lips->cxImage1->pixmap().isNull());
        l.Speak({21, 4, 20, 0});  // a second word replaces the recording
        QCOMPARE(Memo(*l.lips), (QStringList{"21", "4", "20", "0"}));
        QVERIFY(l.lips->isHidden());  // all of it while the window is hidden
    }

    void replay() {
        Lips l;
        l.lips->Timer1Timer();
        l.Speak({7, 3, 19, 0});
        const QColor red = l.lips->BlinkIndicator->Color();
        QVERIFY(red.isValid());
        const auto tick = [&l] {
            l.lips->Timer1Timer();
            return l.lips->CurrentViseme();
        };
        l.lips->btnPlay->click();
        QVERIFY(l.lips->Timer1->isActive());
        QCOMPARE(l.lips->Timer1->interval(), 1000);
        QCOMPARE(tick(), 7);
        QCOMPARE(l.lips->BlinkIndicator->Color(), QColor());  // blinks with each frame
        QCOMPARE(tick(), 3);
        QCOMPARE(l.lips->BlinkIndicator->Color(), red);
        l.lips->btnPause->click();
        QVERIFY(!l.lips->Timer1->isActive());
        l.lips->btnPlay->click();  // continues where it paused
        QCOMPARE(tick(), 19);
        QCOMPARE(Memo(*l.lips), (QStringList{"", "7", "3", "19", "0"}));  // replay records nothing
        l.lips->btnStop->click();
        tick();
        QVERIFY(!l.lips->Timer1->isActive());
        l.lips->btnPlay->click();  // from the first frame again
        QCOMPARE(tick(), 7);
        for (int i = 0; i < 4; ++i) tick();
        QVERIFY(!l.lips->Timer1->isActive());  // the end of the lines
        QCOMPARE(l.lips->CurrentViseme(), 0);

        QVERIFY(l.lips->Memo1->isHidden());
        l.lips->show();
        l.lips->btnInfo->click();  // "Info frames"
        QVERIFY(!l.lips->Memo1->isHidden());
        // The two-digit numbers fit, also beside the scroll bar of a long recording.
        l.lips->Memo1->setPlainText(QString("21\n").repeated(40) + "0");
        QCoreApplication::processEvents();
        const int text = l.lips->Memo1->viewport()->width() -
                         2 * int(l.lips->Memo1->document()->documentMargin());
        QVERIFY2(text >= l.lips->Memo1->fontMetrics().horizontalAdvance("21"),
                 qPrintable(QString("%1 px for the text").arg(text)));
        l.lips->btnInfo->click();
        QVERIFY(l.lips->Memo1->isHidden());
    }

    // Shown beside the main window, its bottom 80 pixels above the main window's. The main
    // window is too wide for the test screen to leave room on its right: both move left, the
    // main window to 0. Unticking hides it, the pictures still change, and the next showing
    // shows the last one.
    void showAndHide() {
        Lips l;
        Window& w = *l.w;
        w->move(40, 30);
        w.Show();
        const QRect work = w->screen()->availableGeometry();
        QVERIFY(w->frameGeometry().width() + l.lips->frameGeometry().width() > work.width());
        w->cbLipsShow->click();
        QVERIFY(l.lips->isVisible());
        QVERIFY(l.lips->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect main = w->frameGeometry();
        const QRect lips = l.lips->frameGeometry();
        QCOMPARE(lips.left() + lips.width(), work.left() + work.width());
        QCOMPARE(main.left(), 0);
        QCOMPARE(lips.top() + lips.height() + 80, main.top() + main.height());
        w->cbLipsShow->click();
        QVERIFY(l.lips->isHidden());
        l.Speak({9});
        QCOMPARE(l.lips->CurrentViseme(), 9);
        w->cbLipsShow->click();
        QCOMPARE(l.lips->windowTitle(), QString("LipsMovs/viseme_9.jpg"));
    }

    // Loaded on a worker (as after the main window's first paint): the report comes on the
    // window's thread and names the pictures that could not be read, once, also when a viseme
    // needed the pictures before it came. A window whose loading nobody started loads them when
    // the first picture is needed.
    void loadedInTheBackground() {
        ProgramFolder folder;
        CopyPictures(folder, 20);
        Window w(folder);
        for (bool visemeFirst : {false, true}) {
            Tf_dlg_Image lips(w.w.get());
            QStringList reports;
            lips.LoadInBackground([&](const Status& s) { reports << s.message(); });
            if (visemeFirst) QVERIFY(lips.HasPicture(19));
            QTRY_COMPARE(reports.size(), 1);
            QVERIFY2(reports[0].contains("LipsMovs/viseme_21.jpg"), qPrintable(reports[0]));
            QVERIFY(lips.HasPicture(19));
            QVERIFY(!lips.HasPicture(21));
            QVERIFY(lips.FinishLoading().ok());
            QCoreApplication::processEvents();
            QCOMPARE(reports.size(), 1);
        }
        Tf_dlg_Image idle(w.w.get());
        QVERIFY(idle.HasPicture(3));
        QVERIFY(!idle.HasPicture(20));
    }

    // A picture that cannot be read is named; the others are loaded and shown.
    void missingPictures() {
        Lips l(20);
        QCOMPARE(l.created.message().count("LipsMovs/viseme_"), 2);
        QVERIFY(l.created.message().contains("LipsMovs/viseme_21.jpg"));
        QVERIFY(l.lips->HasPicture(19));
        QVERIFY(!l.lips->HasPicture(20));
        l.lips->UpdatePictureField(19);
        QVERIFY(!l.lips->cxImage1->pixmap().isNull());
        l.lips->UpdatePictureField(21);  // no picture: none is shown
        QVERIFY(l.lips->cxImage1->pixmap().isNull());
        l.lips->UpdatePictureField(40);
        QCOMPARE(l.lips->CurrentViseme(), 40);
    }
};

QTEST_MAIN(TestLips)
#include "tst_lips.moc"
