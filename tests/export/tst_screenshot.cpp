// The screen-shot files: their names (a hostile head word stays inside History/, ordinary words
// unchanged), the word-shot bytes, the blank-picture check, and the JPEG as ImageMagick reads it.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ScreenShot.h"
#include "TextFile.h"

using namespace vorn;
using namespace vorn::exporting;

// Each private slot is a Qt Test case, and a slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
class TestScreenShot : public QObject {
    Q_OBJECT
private slots:
    void screenShotName() {
        // The name is built from the local date and time, zero-padded, as year month day then hour
        // minute second, so 9:05:07 becomes 090507.
        QCOMPARE(ScreenShotFileName(QDateTime(QDate(2026, 12, 11), QTime(9, 5, 7))),
                 QString("History/ScreenShot_20261211_090507.jpg"));
        // Milliseconds are dropped, not rounded: 23:59:58.999 still gives 235958.
        QCOMPARE(ScreenShotFileName(QDateTime(QDate(2026, 1, 2), QTime(23, 59, 58, 999))),
                 QString("History/ScreenShot_20260102_235958.jpg"));
    }

    void wordShotName_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("file");
        QTest::newRow("ordinary") << "house" << "History/WordShot_house.txt";
        // Blanks, non-ASCII letters, the signs :"?*<> and | and a trailing run of dots all pass
        // through unchanged, so ".." followed by ".txt" gives "...txt".
        QTest::newRow("Turkish, blanks, dots and signs kept")
            << "çağ ılık: \"ş\"?*<>|.." << "History/WordShot_çağ ılık: \"ş\"?*<>|...txt";
        // Each slash becomes an underscore, so the dots stay inside the file name and cannot lead
        // out of History/.
        QTest::newRow("parent folders") << "../../etc/passwd" << "History/WordShot_.._.._etc_passwd.txt";
        QTest::newRow("backslash") << "..\\x" << "History/WordShot_.._x.txt";
        // Each character between the letters becomes one underscore, so the NUL and QChar(0x85)
        // standing together between d and e give two underscores.
        QTest::newRow("control characters") << QString("a\nb\rc\td") + QChar(0) + QChar(0x85) + "e"
                                            << "History/WordShot_a_b_c_d__e.txt";
        // An empty word still yields a name made of only the prefix and the extension.
        QTest::newRow("empty") << "" << "History/WordShot_.txt";
    }
    void wordShotName() {
        QFETCH(QString, word);
        QFETCH(QString, file);
        QCOMPARE(WordShotFileName(word), file);
    }

    void longWordIsCutToOneFileName() {
        // 300 two-byte letters and a four-byte one at the edge: at most 255 bytes, no letter cut
        const QString word = QString(120, QChar(u'ş')) + QString::fromUcs4(U"\U0001F600") + QString(200, QChar(u'ş'));
        const QString file = WordShotFileName(word);
        const QString name = QFileInfo(file).fileName();
        QVERIFY(QFile::encodeName(name).size() <= 255);
        // The lower bound checks that the name is cut close to the limit rather than shortened
        // much further.
        QVERIFY(QFile::encodeName(name).size() > 250);
        QVERIFY(name.endsWith(".txt"));
        // If the cut split a multi-byte character, decoding the bytes again would not give back
        // the same string.
        QVERIFY(QString::fromUtf8(QFile::encodeName(name)) == name);  // whole characters only
        // and the file system takes it, inside History/
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("History"));
        const QString path = dir.filePath(file);
        // Writing through the real file system proves the name is accepted, and the count of one
        // shows the file landed directly in History/.
        QVERIFY2(textfile::writeAtomically(path, WordShotBytes(word, "x")).ok(), qPrintable(path));
        QCOMPARE(QDir(dir.filePath("History")).entryList(QDir::Files).size(), 1);
    }

    void wordShotBytes() {
        // word, " : ", CR, the meanings (their breaks as CR), CR LF; code page 1254
        QCOMPARE(WordShotBytes("house", "ev\nkonut"), QByteArray("house : \rev\rkonut\r\n"));
        QCOMPARE(WordShotBytes("çiş", "ğüş\r\nİı"),
                 QByteArray("\xE7i\xFE : \r\xF0\xFC\xFE\r\xDD\xFD\r\n"));
        // A paragraph separator counts as a line break, and a character the code page cannot hold
        // becomes '?'.
        QCOMPARE(WordShotBytes("a", QString("b") + QChar::ParagraphSeparator + "\u4E2D"),
                 QByteArray("a : \rb\r?\r\n"));
    }

    void blankPictures() {
        // A null image counts as blank.
        QVERIFY(IsBlankPicture(QImage()));
        QImage black(40, 30, QImage::Format_RGB32);
        black.fill(Qt::black);
        QVERIFY(IsBlankPicture(black));
        QImage grey(40, 30, QImage::Format_RGB32);
        grey.fill(QColor(80, 80, 80));
        // Any single uniform colour is blank, not only black.
        QVERIFY(IsBlankPicture(grey));
        QImage one = black;
        // One channel raised by one in the bottom-right pixel is enough to make the picture not
        // blank.
        one.setPixel(39, 29, qRgb(0, 0, 1));
        QVERIFY(!IsBlankPicture(one));
    }

    void jpegIsBaselineQuality90() {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).fillRect(10, 10, 30, 20, Qt::darkBlue);
        QTemporaryDir dir;
        const QString path = dir.filePath("shot.jpg");
        QVERIFY(SaveJpeg(image, path).ok());
        QProcess identify;
        // ImageMagick's identify reports format, width, height, estimated quality, interlace and
        // colour space, and it has to be on the PATH.
        identify.start("identify", {"-format", "%m %w %h %Q %[interlace] %[colorspace]", path});
        // The wait is capped at 30 seconds, so an identify that is missing or hangs fails here
        // instead of blocking the run.
        QVERIFY(identify.waitForFinished(30000));
        QCOMPARE(QString(identify.readAllStandardOutput()), QString("JPEG 64 48 90 None sRGB"));
        QByteArray bytes;
        QVERIFY(textfile::readAll(path, &bytes).ok());
        QVERIFY(bytes.contains("\xFF\xC0"));   // baseline frame
        QVERIFY(!bytes.contains("\xFF\xC2"));  // no progressive frame
        // a missing folder: an error naming the file, nothing written
        const Status s = SaveJpeg(image, dir.filePath("History/shot.jpg"));
        QVERIFY(!s.ok());
        // The message has to carry the path so that the failing file can be told apart.
        QVERIFY(s.message().contains("History/shot.jpg"));
    }
};

// QTEST_MAIN, not the GUI-less form, gives the image and painting code an application object.
QTEST_MAIN(TestScreenShot)
#include "tst_screenshot.moc"
