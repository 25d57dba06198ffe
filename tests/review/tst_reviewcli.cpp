// `vorn history` and `vorn review` run as separate processes on a data folder on disk.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "DataFolder.h"
#include "TextFile.h"

using namespace vorn;

namespace {
struct Run {
    int code = -1;
    QByteArray out, err;
};

Run runVorn(const QStringList& args, const QString& program = QStringLiteral(VORN_CLI),
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

void makeDataFolder(const QString& folder) {
    test::MakeDataFolder(folder,
                         "en2tr\t\t01.01.2001\t0\t0\r\n"
                         "book\tkitap\t01.01.2001\t0\t0\r\n"
                         "book\tdefter, \"cilt\"\t04.01.2025 09:00:00\t3\t1\r\n"
                         "house\tev\t05.01.2025 10:30:00\t1\t0\r\n",
                         // Newest first: house was looked up last; "lost" is no longer in the word file.
                         "house\r\nbook\r\nlost\r\n");
}
}  // namespace

class TestReviewCli : public QObject {
    Q_OBJECT
private slots:
    // The history in the three forms, newest first, with the trace, the meanings and the card.
    void history() {
        QTemporaryDir dir;
        makeDataFolder(dir.path());
        const QString data = dir.path();
        QCOMPARE(runVorn({"review", "en2tr", "--rate", "BOOK", "good", "--at", "2025-01-06T08:00:00Z", "--data", data}).out,
                 QByteArray("book\tlearning\t2.3065\t2.1181\t2025-01-06T08:10:00Z\n"));
        Run r = runVorn({"history", "en2tr", "--data", data});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("word\ttimes\tdate\trevised\tmeaning\tstate\tdue\n"
                                   "house\t1\t2025-01-05T10:30:00\t0\tev\tnew\t\n"
                                   "book\t3\t2025-01-04T09:00:00\t1\tkitap\\ndefter, \"cilt\"\tlearning\t2025-01-06T08:10:00Z\n"
                                   "lost\t\t\t\t\tnew\t\n"));
        r = runVorn({"history", "en2tr", "--format", "csv", "--data", data});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("\r\nbook,3,2025-01-04T09:00:00,1,\"kitap\ndefter, \"\"cilt\"\"\",learning,2025-01-06T08:10:00Z\r\n"), r.out);
        r = runVorn({"history", "en2tr", "--format", "json", "--data", data});
        QCOMPARE(r.code, 0);
        const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(rows.size(), 3);
        const QJsonObject book = rows[1].toObject();
        QCOMPARE(book["word"].toString(), QString("book"));
        QCOMPARE(book["times"].toInt(), 3);
        QCOMPARE(book["meaning"].toString(), QString("kitap\ndefter, \"cilt\""));
        QCOMPARE(book["due"].toString(), QString("2025-01-06T08:10:00Z"));
        QVERIFY(rows[2].toObject()["times"].isNull());
    }

    // --due lists learning, review, then new cards; nothing due says when the next card is.
    void due() {
        QTemporaryDir dir;
        makeDataFolder(dir.path());
        const QString data = dir.path();
        QCOMPARE(runVorn({"review", "en2tr", "--rate", "house", "easy", "--at", "2025-01-06T08:00:00Z", "--data", data}).code, 0);
        QCOMPARE(runVorn({"review", "en2tr", "--rate", "book", "again", "--at", "2025-01-14T08:00:00Z", "--data", data}).code, 0);
        Run r = runVorn({"review", "en2tr", "--due", "--at", "2025-01-14T09:00:00Z", "--data", data});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("book\tlearning\t2025-01-14T08:01:00Z\n"
                                   "house\treview\t2025-01-14T08:00:00Z\n"
                                   "lost\tnew\t\n"));
        r = runVorn({"review", "en2tr", "--due", "--new-per-day", "0", "--at", "2025-01-14T08:00:30Z", "--data", data});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("house\treview\t2025-01-14T08:00:00Z\n"));
        r = runVorn({"review", "en2tr", "--due", "--new-per-day", "0", "--at", "2025-01-07T00:00:00+03:00", "--data", data});
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("2025-01-06T21:00:00Z") && r.err.contains("next card is due at 2025-01-14T08:00:00Z"), r.err);
    }

    // The options the window keeps in its view file are the ones `vorn review` schedules with,
    // unless the command line gives its own; a value the window could not have written is
    // named and passed over.
    void windowOptions() {
        QTemporaryDir dir;
        makeDataFolder(dir.path());
        const QString data = dir.path();
        const QString views = data + "/IniSozluk/FormViews/Tf_VornSozluk_00_0";
        QVERIFY(QDir().mkpath(views));
        QVERIFY(textfile::writeAtomically(views + "/ViewProps.ini",
                                          "[ViewProps]\nVersion=1\n\n"
                                          "[seRetention]\nValue=0.8\n\n"
                                          "[seNewPerDay]\nValue=1\n\n"
                                          "[edLearningSteps]\nText=5m\n\n"
                                          "[edRelearningSteps]\nText=soon\n").ok());
        const QStringList at{"--at", "2025-01-06T08:00:00Z", "--data", data};
        // One step of 5 min: Good on a new card waits that step, not the 10 min of the defaults.
        Run r = runVorn(QStringList{"review", "en2tr", "--rate", "book", "again"} + at);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.endsWith("\t2025-01-06T08:05:00Z\n"), r.out);
        QVERIFY2(r.err.contains("edRelearningSteps") && r.err.contains("\"soon\""), r.err);
        // Easy on a new card: review at once, the interval of retention 0.8 (28 days for the
        // first stability 8.2956; 0.9 gives 8).
        r = runVorn(QStringList{"review", "en2tr", "--rate", "house", "easy"} + at);
        QVERIFY2(r.out.startsWith("house\treview\t") && r.out.endsWith("\t2025-02-03T08:00:00Z\n"), r.out);
        // One new card a day, as the window was set: "lost" waits for tomorrow.
        r = runVorn({"review", "en2tr", "--due", "--at", "2025-01-06T09:00:00Z", "--data", data});
        QCOMPARE(r.out, QByteArray("book\tlearning\t2025-01-06T08:05:00Z\n"));
        // The command line wins.
        r = runVorn({"review", "en2tr", "--rate", "lost", "easy", "--retention", "0.9", "--at",
                     "2025-01-06T08:00:00Z", "--data", data});
        QVERIFY2(r.out.endsWith("\t2025-01-14T08:00:00Z\n"), r.out);
    }

    // Wrong usage exits with 2 and the usage; a failure with 1 and a message naming the fault.
    void exitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no dictionary") << QStringList{"history"} << 2 << "usage:";
        QTest::newRow("unknown option") << QStringList{"history", "en2tr", "--colour"} << 2 << "usage:";
        QTest::newRow("neither --due nor --rate") << QStringList{"review", "en2tr"} << 2 << "usage:";
        QTest::newRow("both") << QStringList{"review", "en2tr", "--due", "--rate", "book", "good"} << 2 << "usage:";
        QTest::newRow("--rate without a rating") << QStringList{"review", "en2tr", "--rate", "book"} << 2 << "usage:";
        QTest::newRow("format") << QStringList{"history", "en2tr", "--format", "xml"} << 1 << "\"xml\"";
        QTest::newRow("unknown dictionary") << QStringList{"history", "de2en"} << 1 << "\"de2en\"";
        QTest::newRow("a path as the name") << QStringList{"history", "../en2tr"} << 1 << "../en2tr";
        QTest::newRow("rating") << QStringList{"review", "en2tr", "--rate", "book", "meh"} << 1 << "\"meh\"";
        QTest::newRow("word") << QStringList{"review", "en2tr", "--rate", "pen", "good"} << 1 << "\"pen\"";
        QTest::newRow("time") << QStringList{"review", "en2tr", "--rate", "book", "good", "--at", "tomorrow"} << 1 << "\"tomorrow\"";
        QTest::newRow("retention") << QStringList{"review", "en2tr", "--rate", "book", "good", "--retention", "0.99"} << 1 << "0.99";
        QTest::newRow("steps") << QStringList{"review", "en2tr", "--rate", "book", "good", "--steps", "1m ten"} << 1 << "\"ten\"";
    }
    void exitCodes() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        makeDataFolder(dir.path());
        const Run r = runVorn(args + QStringList{"--data", dir.path()});
        QCOMPARE(r.code, code);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(!QFile::exists(dir.path() + "/History/review_en2tr.txt"));
    }

    // Without --data, as the window program finds it: an installed vorn (data in
    // <prefix>/share/vornsozluk) works in $XDG_DATA_HOME/VornSozluk; a writable program folder
    // holding the data is a portable one and is used itself.
    void findsTheDataFolder() {
        QTemporaryDir dir;
        const auto placeVorn = [&](const QString& path) {
            QDir().mkpath(QFileInfo(path).path());
            QVERIFY(QFile::copy(VORN_CLI, path));
            QFile(path).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        };
        placeVorn(dir.filePath("prefix/bin/vorn"));
        QDir().mkpath(dir.filePath("prefix/share/vornsozluk/LexiconData"));
        QVERIFY(QFile::copy(VORN_SOURCE_DIR "/data/LexiconData/LexiconList.dat",
                            dir.filePath("prefix/share/vornsozluk/LexiconData/LexiconList.dat")));
        makeDataFolder(dir.filePath("xdg/VornSozluk"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dir.filePath("xdg"));
        Run r = runVorn({"history", "en2tr"}, dir.filePath("prefix/bin/vorn"), env);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("\nlost\t"), r.out + r.err);

        makeDataFolder(dir.filePath("portable"));
        QVERIFY(textfile::writeAtomically(dir.filePath("portable/History/hist_en2tr.txt"), "house\r\n").ok());
        placeVorn(dir.filePath("portable/vorn"));
        r = runVorn({"history", "en2tr"}, dir.filePath("portable/vorn"), env);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("\nhouse\t") && !r.out.contains("lost"), r.out + r.err);
    }
};

QTEST_GUILESS_MAIN(TestReviewCli)
#include "tst_reviewcli.moc"
