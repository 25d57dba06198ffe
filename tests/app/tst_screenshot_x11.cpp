// The screen-shot button on a real X server (a private Xvfb): the picture is the whole primary
// screen, a baseline JPEG of quality 90 as ImageMagick reads it.
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QToolButton>

#include "../platform/XServer.h"
#include "AppFixture.h"

using namespace vorn;
using namespace vorn::test;

// Runs only under the xcb platform that main sets up, so the grab reads pixels from the private X
// server and not from an offscreen buffer.
class TestScreenShotX11 : public QObject {
    Q_OBJECT
private slots:
    void pictureOfTheWholeScreen() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        ProgramFolder folder;
        Window w(folder);
        w.desktop->realScreen = true;
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(w.w.get()));
        // The extra 300 ms after exposure gives the window time to paint, so the pixel check at
        // the end finds it on screen.
        QTest::qWait(300);
        w->btnShot->click();
        QCOMPARE(w.dialogs->errors, QStringList());
        // Exactly one ScreenShot_*.jpg must be in History, and the desktop was asked to open that
        // same relative path.
        const QStringList shots = QDir(folder.Path("History")).entryList({"ScreenShot_*.jpg"});
        QCOMPARE(shots.size(), 1);
        const QString file = folder.Path("History/" + shots[0]);
        QCOMPARE(w.desktop->opened, QStringList{"History/" + shots[0]});
        QProcess identify;
        // Prints format, width, height, quality, interlace and colourspace on one line, e.g. "JPEG
        // 1280 800 90 None sRGB".
        identify.start("identify", {"-format", "%m %w %h %Q %[interlace] %[colorspace]", file});
        QVERIFY(identify.waitForFinished(30000));
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(screen, QSize(1280, 800));
        QCOMPARE(QString(identify.readAllStandardOutput()), QString("JPEG 1280 800 90 None sRGB"));
        // the window is in the picture: not one colour all over
        const QImage picture(file);
        // The window counts as drawn if its centre or a point 5 px in and 40 px down differs from
        // the bottom-right corner pixel.
        QVERIFY(picture.pixel(w->x() + w->width() / 2, w->y() + w->height() / 2) != picture.pixel(1279, 799) ||
                picture.pixel(w->x() + 5, w->y() + 40) != picture.pixel(1279, 799));
    }
};

int main(int argc, char** argv) {
    XServer x;
    if (!x.ok()) {
        fprintf(stderr, "Xvfb did not start (tools/deps.sh installs it)\n");
        return 1;
    }
    // Both variables must be set before QApplication is built, since Qt picks its platform and
    // display then.
    qputenv("DISPLAY", x.display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestScreenShotX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenshot_x11.moc"
