// WordRecorder: a word's IPA and samples from espeak-ng without a sound device, the voice of a
// dictionary's language, and the WAV file read back by sox.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "EspeakSynth.h"
#include "WordRecorder.h"

using namespace vorn;

class TestWordRecorder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString why;
        if (!WordRecorder::available(&why)) QSKIP(qPrintable(why));
    }

    void voiceOfALanguage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("languageId");
        QTest::addColumn<QString>("voice");
        QTest::newRow("by name") << "Turkish" << "409" << "trk/tr";
        QTest::newRow("name not installed: by language id") << "Microsoft Zira" << "041f" << "trk/tr";
        QTest::newRow("no name") << "" << "407" << "gmw/de";
        QTest::newRow("nothing fits") << "" << "" << "";
        QTest::newRow("unknown id") << "nobody" << "FFFF" << "";
    }
    void voiceOfALanguage() {
        QFETCH(QString, name);
        QFETCH(QString, languageId);
        QFETCH(QString, voice);
        QCOMPARE(WordRecorder::voiceFor(name, languageId), voice);
    }

    void recordsIpaAndSound_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("ipa");
        QTest::newRow("English") << "hello" << "gmw/en-US" << "həlˈoʊ";
        QTest::newRow("two words") << "hello world" << "gmw/en-US" << "həlˈoʊ wˈɜːld";
        QTest::newRow("Turkish") << "çiçek" << "trk/tr" << "tʃitʃˈɛk";
    }
    void recordsIpaAndSound() {
        QFETCH(QString, text);
        QFETCH(QString, voice);
        QFETCH(QString, ipa);
        WordRecorder recorder;
        const RecordedWord word = recorder.record(text, voice);
        QCOMPARE(word.ipa, ipa);
        // Between a tenth of a second and two seconds of sound, not silence.
        const int rate = EspeakSynth::sampleRate();
        QVERIFY2(word.samples.size() > rate / 10 && word.samples.size() < 2 * rate,
                 qPrintable(QString::number(word.samples.size())));
        int peak = 0;
        for (qint16 s : word.samples) peak = std::max(peak, std::abs(int(s)));
        QVERIFY(peak > 1000);
        // The same recorder again: each word gets its own samples, not those of the one before
        // (espeak-ng's length varies by a few samples from one run to the next).
        const RecordedWord again = recorder.record(text, voice);
        QVERIFY(qAbs(again.samples.size() - word.samples.size()) < word.samples.size() / 20);
        QCOMPARE(again.ipa, word.ipa);
    }

    void plannedWordsComeInOrder() {
        WordRecorder recorder;
        QList<WordRecorder::Planned> plan;
        for (int i = 0; i < 40; ++i)  // more than the worker runs ahead
            plan << WordRecorder::Planned{i % 2 ? QStringLiteral("hello") : QStringLiteral("world"),
                                          i == 7 ? QString() : QStringLiteral("gmw/en-US")};
        recorder.plan(plan);
        for (int i = 0; i < 40; ++i) {
            const RecordedWord w = recorder.next();
            if (i == 7) {  // no voice: silent
                QVERIFY(w.ipa.isEmpty() && w.samples.isEmpty());
                continue;
            }
            QCOMPARE(w.ipa, i % 2 ? QStringLiteral("həlˈoʊ") : QStringLiteral("wˈɜːld"));
            QVERIFY(!w.samples.isEmpty());
        }
        QVERIFY(recorder.next().samples.isEmpty());  // after the last
        // A new plan while words of the old one are still queued.
        recorder.plan(plan);
        QVERIFY(!recorder.next().samples.isEmpty());
        recorder.plan({{QStringLiteral("çiçek"), QStringLiteral("trk/tr")}});
        QCOMPARE(recorder.next().ipa, QStringLiteral("tʃitʃˈɛk"));
        // and the same recorder still speaks single words
        QCOMPARE(recorder.record(QStringLiteral("hello"), QStringLiteral("gmw/en-US")).ipa, QStringLiteral("həlˈoʊ"));
    }

    void wavReadBySox() {
        WordRecorder recorder;
        const RecordedWord word = recorder.record(QStringLiteral("abacus"), QStringLiteral("gmw/en-US"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("abacus.wav"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(WavBytes(word.samples, EspeakSynth::sampleRate()));
        f.close();
        QProcess sox;
        sox.start(QStringLiteral("sox"), {QStringLiteral("--i"), file});
        QVERIFY(sox.waitForFinished(20000));
        QCOMPARE(sox.exitCode(), 0);
        const QString info = QString::fromUtf8(sox.readAllStandardOutput());
        QVERIFY2(info.contains(QLatin1String("Channels       : 1")), qPrintable(info));
        QVERIFY(info.contains(QLatin1String("Sample Rate    : 22050")));
        QVERIFY(info.contains(QLatin1String("16-bit Signed Integer PCM")));
        QVERIFY(info.contains(QStringLiteral("= %1 samples").arg(word.samples.size())));
    }
};

QTEST_GUILESS_MAIN(TestWordRecorder)
#include "tst_wordrecorder.moc"
