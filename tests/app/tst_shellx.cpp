// The shell on a real X server with a window manager: the help window pushes the main window
// left so that both fit on the screen; the window in Turkish and in the dark skin is saved as a
// picture (build/screenshots) for a person to look at.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

#include "AboutForm.h"
#include "AppFixture.h"
#include "LookAndFeel.h"
#include "WindowPlacement.h"

using namespace vorn;
using namespace vorn::test;

namespace {

void Settle(int ms = 400) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(20);
    }
}

QString Shot(const QString& name) {
    const QString dir = QStringLiteral(VORN_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    const QString file = dir + '/' + name;
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    return file;
}

// The average lightness of the window's area in a picture.
int Lightness(const QImage& image, const QRect& area) {
    qint64 sum = 0, n = 0;
    for (int y = area.top(); y < area.bottom(); y += 7)
        for (int x = area.left(); x < area.right(); x += 7) {
            sum += QColor(image.pixel(x, y)).lightness();
            ++n;
        }
    return n ? int(sum / n) : 0;
}

}  // namespace

class TestShellX : public QObject {
    Q_OBJECT
private slots:
    void helpWindowPushesTheMainWindowLeft() {
        ProgramFolder folder;
        QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/data/VornYardim.txt"), folder.Path("VornYardim.txt"));
        Window w(folder);
        w->showNormal();
        w->setGeometry(700, 80, 520, 560);
        Settle();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect before = w->frameGeometry();
        QVERIFY(before.right() + 460 > work.right());  // the help window cannot stand beside it
        w->ShowFormHelp();
        Settle(800);
        TformAbout* help = w->HelpWindow();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->redDescription->toPlainText().contains("Active waiting"));
        const QRect helpFrame = help->frameGeometry();
        const QRect after = w->frameGeometry();
        // where the rule puts both (the main window's frame may be wider than asked for)
        const HelpPlacement rule = PlaceHelpBeside(before, helpFrame.width(), work);
        QVERIFY2(after.left() < before.left(), "the main window moved left");
        QVERIFY2(qAbs(after.left() - rule.mainTopLeft.x()) <= 12, qPrintable(QString("main at %1, rule %2").arg(after.left()).arg(rule.mainTopLeft.x())));
        QVERIFY2(helpFrame.right() <= work.right() + 2,
                 qPrintable(QString("help right %1, work right %2").arg(helpFrame.right()).arg(work.right())));
        QVERIFY2(qAbs(helpFrame.left() - rule.help.left()) <= 12, "the help window stands where the rule puts it");
        QCOMPARE(helpFrame.top(), after.top());
        Shot("help_window.png");
    }

    void turkishAndDarkScreenshots() {
        ProgramFolder folder;
        TWindowEnv env;
        env.systemLanguageId = 1055;
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        TcxLookAndFeelController::Instance().ApplyTag(int(TcxLookAndFeelKind::lfOffice11));
        w->showNormal();
        w->setGeometry(20, 40, 1200, 720);
        Settle(800);
        QVERIFY(w->AktifBekle->text() != "Active waiting");  // Turkish from the system language
        const QString turkish = Shot("window_turkish.png");
        const QRect area = w->geometry();
        const int light = Lightness(QImage(turkish), area);
        w->LookItem(kFirstSkinTag + int(TcxLookAndFeelController::SkinNames().indexOf("Dark")))->trigger();
        Settle(800);
        const QString dark = Shot("window_dark.png");
        const int darkLight = Lightness(QImage(dark), area);
        QVERIFY2(darkLight < light - 60, qPrintable(QString("lightness %1 -> %2").arg(light).arg(darkLight)));
        TcxLookAndFeelController::Instance().ApplyTag(kNativeTag);
    }
};

QTEST_MAIN(TestShellX)
#include "tst_shellx.moc"
