// The shell on a real X server with a window manager: the help window pushes the main window
// left so that both fit on the screen; the window in Turkish and in the dark skin, and in each
// shipped language under "Standard" and "Dark", is saved as a picture (build/screenshots) for a
// person to look at.
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QLabel>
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

    // The window in English, Turkish, German and Spanish under "Standard" and "Dark": the Words
    // page, the option pages, the Phonetic page and the help window, saved as pictures; on the
    // screen, the history list, the description bar and the help page are dark under the dark
    // skin and light under Standard.
    void languagesAndLooksScreenshots_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("look");
        for (const auto& [id, name] : {std::pair{1033, "en"}, std::pair{1055, "tr"}, std::pair{1031, "de"}, std::pair{3082, "es"}})
            for (const char* look : {"standard", "dark"})
                QTest::newRow(qPrintable(QString("%1_%2").arg(name, look))) << id << QString(look);
    }
    void languagesAndLooksScreenshots() {
        QFETCH(int, language);
        QFETCH(QString, look);
        ProgramFolder folder;
        QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/data/VornYardim.txt"), folder.Path("VornYardim.txt"));
        TWindowEnv env;
        env.systemLanguageId = language;
        Window w(folder, true, RecordingSpeech::FixtureVoices(), env);
        const bool dark = look == "dark";
        TcxLookAndFeelController::Instance().ApplyTag(
            dark ? kFirstSkinTag + int(TcxLookAndFeelController::SkinNames().indexOf("Dark")) : int(TcxLookAndFeelKind::lfStandard));
        w->showNormal();
        w->setGeometry(10, 30, 1240, 720);
        Settle(600);
        QVERIFY(w.Focus("book"));
        w->HistChro->addItems({"book", "Cat", "house", "kedi"});
        w->HistChro->setCurrentRow(1);
        w->cxPageControl2->setCurrentWidget(w->tsGeneral);
        Settle(300);
        const QString tag = QTest::currentDataTag();
        const QImage words(Shot("look_" + tag + "_words.png"));
        const auto lightness = [&](const QImage& shot, QWidget* widget) {
            return Lightness(shot, QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).adjusted(2, 2, -2, -2));
        };
        const auto check = [&](const char* what, int value) {
            QVERIFY2(dark ? value < 90 : value > 170, qPrintable(QString("%1: lightness %2").arg(what).arg(value)));
        };
        check("history list", lightness(words, w->HistChro->viewport()));
        check("description bar", lightness(words, w->lbDescription));
        w->cxPageControl2->setCurrentWidget(w->tsTiming);
        Settle(300);
        Shot("look_" + tag + "_timing.png");
        w->cxPageControl1->setCurrentIndex(1);
        Settle(300);
        Shot("look_" + tag + "_phonetic.png");
        w->cxPageControl1->setCurrentIndex(0);
        w->ShowFormHelp();
        Settle(600);
        QVERIFY(w->HelpWindow() && w->HelpWindow()->isVisible());
        check("help page", lightness(QImage(Shot("look_" + tag + "_help.png")), w->HelpWindow()->redDescription->viewport()));
        w->HelpWindow()->close();
        TcxLookAndFeelController::Instance().ApplyTag(kNativeTag);
    }
};

QTEST_MAIN(TestShellX)
#include "tst_shellx.moc"
