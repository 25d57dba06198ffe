/*
 * Tests the utility code: a single-byte code page codec with Turkish letters, splitting raw bytes
 * into lines, replacing files through a temporary file, date-time values stored as fractional
 * days, and a stop watch that leaves out paused time. Each slot with a matching _data slot runs
 * once per row that the data slot adds. A row's columns arrive through QFETCH.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "Cp1254.h"
#include "DateTime.h"
#include "StopWatch.h"
#include "TextFile.h"

using namespace vorn;

class TestUtil : public QObject {
    Q_OBJECT
private slots:
    // All 256 byte values must each decode to exactly one character and encode back to the same
    // bytes, so no two bytes share a character.
    void cp1254RoundTripsEveryByte() {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all.append(char(b));
        const QString text = cp1254::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(cp1254::encode(text), all);
        // The Turkish letters sit where Latin-1 has other letters.
        QCOMPARE(cp1254::decode("\xD0\xDD\xDE\xF0\xFD\xFE"), QStringLiteral("ĞİŞğış"));
        QCOMPARE(cp1254::decode("\x80\x9F"), QStringLiteral("€Ÿ"));
    }

    // encode writes one '?' per unmappable character and counts them in bad. The emoji is two
    // UTF-16 units but must give one '?' and count once, so ə, 中 and 😀 give 3. The ğ comes out as
    // 0xF0, as in the decoding test above.
    void cp1254ReplacesEachUnmappableCharacterOnce() {
        int bad = -1;
        // ə (IPA), a CJK character and an emoji (a surrogate pair) between mappable neighbours.
        const QByteArray b = cp1254::encode(QStringLiteral("aə b中c😀d ğ"), &bad);
        QCOMPARE(b, QByteArray("a? b?c?d \xF0"));
        QCOMPARE(bad, 3);
        QVERIFY(!cp1254::canEncode(QStringLiteral("Ð")));  // Latin-1 letter that 1254 replaced
        QVERIFY(cp1254::canEncode(QStringLiteral("Çığ öğün şİ")));
    }

    // CR LF is one line ending, but LF then CR is two. Empty lines stay, but a final ending adds
    // no empty last line, so "a\r\nb\r\n" gives two lines. With nulEnds a NUL drops everything
    // after it. Without it, the NUL stays inside the line.
    void splitLines_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("nulEnds");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << false << QStringList();
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << false << QStringList{"a", "b"};
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << false << QStringList{"a", "b", "c"};
        QTest::newRow("empty lines kept") << QByteArray("\r\na\r\n\r\n") << false
                                          << QStringList{"", "a", ""};
        QTest::newRow("lf cr is two endings") << QByteArray("a\n\rb") << false
                                              << QStringList{"a", "", "b"};
        // Passing the length keeps the bytes after the embedded NUL; built from a C string alone,
        // the array would stop at it.
        QTest::newRow("nul ends text") << QByteArray("a\r\nb\0c\r\nd", 10) << true
                                       << QStringList{"a", "b"};
        QTest::newRow("nul kept") << QByteArray("a\0b", 3) << false
                                  << QStringList{QString::fromLatin1("a\0b", 3)};
    }
    void splitLines() {
        QFETCH(QByteArray, data);
        QFETCH(bool, nulEnds);
        QFETCH(QStringList, lines);
        QStringList got;
        // Latin-1 turns each byte into one character, so a NUL byte survives the comparison as a
        // character.
        for (auto v : textfile::splitLines(data, nulEnds)) got << QString::fromLatin1(v);
        QCOMPARE(got, lines);
    }

    // After two writes the folder must hold only w.txt, so a successful replace leaves no
    // temporary file behind.
    void atomicWriteReplacesAndKeepsOldOnFailure() {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.txt");
        QVERIFY(textfile::writeAtomically(path, "one").ok());
        QVERIFY(textfile::writeAtomically(path, "two").ok());
        QByteArray got;
        QVERIFY(textfile::readAll(path, &got).ok());
        QCOMPARE(got, QByteArray("two"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"w.txt"});  // no leftovers

        // A folder where the file should be: a clear error, nothing written.
        QVERIFY(QDir(dir.path()).mkdir("sub.txt"));
        const Status s = textfile::writeAtomically(dir.filePath("sub.txt"), "x");
        QVERIFY(!s.ok());
        // The message must name both the path and the reason, so the user can tell which file
        // failed and why.
        QVERIFY2(s.message().contains("sub.txt") && s.message().contains("folder"), qPrintable(s.message()));
        QVERIFY(!textfile::readAll(dir.filePath("sub.txt"), &got).ok());
        QVERIFY(!textfile::readAll(dir.filePath("missing.txt"), &got).ok());

        // The longest name the file system takes (255 bytes) can be written and replaced too.
        const QString longName = dir.filePath(QString(251, QLatin1Char('n')) + ".txt");
        // 251 letters plus ".txt" make a 255-byte name. Both the first write and the replacement
        // must work at that length.
        QVERIFY(textfile::writeAtomically(longName, "one").ok());
        QVERIFY(textfile::writeAtomically(longName, "two").ok());
        QVERIFY(textfile::readAll(longName, &got).ok());
        QCOMPARE(got, QByteArray("two"));
    }

    // writeAtomicallyBy gives the callback a temporary path in the target's folder. The callback
    // returns an empty string on success or a reason on failure.
    void atomicWriteByALibraryThatWritesByName() {
        QTemporaryDir dir;
        const QString path = dir.filePath("deck.bin");
        QVERIFY(textfile::writeAtomically(path, "old").ok());
        // Group read is set here so the test can check later that the replaced file keeps the old
        // permissions.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // A writer that replaces the temporary file by a new one of its own, as libzip does.
        QString given;
        // This writer deletes the temporary file and renames its own file into place. The result
        // must still reach path, so the temporary file is looked up again by name, not reused as
        // an open handle.
        const Status s = textfile::writeAtomicallyBy(path, [&given](const QString& temp) {
            given = temp;
            QFile own(temp + ".new");
            if (!own.open(QIODevice::WriteOnly) || own.write("new") != 3) return QStringLiteral("no file");
            own.close();
            return QFile::remove(temp) && QFile::rename(temp + ".new", temp) ? QString() : QStringLiteral("no rename");
        });
        QVERIFY2(s.ok(), qPrintable(s.message()));
        // The temporary name starts with a dot and the target's name. That is why the listings
        // below need QDir::Hidden to see any leftovers.
        QVERIFY(QFileInfo(given).fileName().startsWith(".deck.bin."));
        QCOMPARE(QFileInfo(given).absolutePath(), QFileInfo(path).absolutePath());
        QByteArray got;
        QVERIFY(textfile::readAll(path, &got).ok());
        QCOMPARE(got, QByteArray("new"));
        // the permissions of the file it replaced (0640, not a new file's)
        QVERIFY(QFile::permissions(path).testFlag(QFile::ReadGroup));
        QVERIFY(!QFile::permissions(path).testFlag(QFile::ReadOther));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"deck.bin"});

        // A failing writer: its reason in the message, the old file kept, nothing left over.
        const Status failed = textfile::writeAtomicallyBy(path, [](const QString& temp) {
            QFile f(temp);
            if (f.open(QIODevice::WriteOnly)) f.write("half");
            return QStringLiteral("disk full");
        });
        QVERIFY(!failed.ok());
        // The failure message reads "Cannot write <path>: <reason>". The half-written temporary
        // file is removed and the old content stays.
        QCOMPARE(failed.message(), QStringLiteral("Cannot write %1: disk full").arg(path));
        QVERIFY(textfile::readAll(path, &got).ok());
        QCOMPARE(got, QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"deck.bin"});
        // A folder where the file should be, and a missing folder: named, nothing made.
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        bool called = false;
        const auto writer = [&called](const QString&) { called = true; return QString(); };
        QVERIFY(textfile::writeAtomicallyBy(dir.filePath("sub"), writer).message().contains("folder"));
        QVERIFY(textfile::writeAtomicallyBy(dir.filePath("missing/x"), writer).message().contains(dir.filePath("missing/x")));
        // Both paths are rejected before the writer runs, so called stays false.
        QVERIFY(!called);
    }

    // Text is parsed, then written back with two-digit day and month and a 24-hour clock. A value
    // at exactly midnight is written as the date alone. So "12:00:00 AM" and a time of only
    // milliseconds both give just the date.
    void dateTimeRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("midnight is only the date") << "01.01.2001" << "01.01.2001";
        QTest::newRow("time") << "11.12.2026 09:05:07" << "11.12.2026 09:05:07";
        QTest::newRow("one-digit parts") << "1.2.2003 9:05" << "01.02.2003 09:05:00";
        QTest::newRow("pm") << "1.2.2003 1:05:00 PM" << "01.02.2003 13:05:00";
        QTest::newRow("12 am") << "1.2.2003 12:00:00 AM" << "01.02.2003";
        QTest::newRow("blanks around") << "  31.12.1999 23:59:59\t" << "31.12.1999 23:59:59";
        QTest::newRow("epoch") << "30.12.1899" << "30.12.1899";
        QTest::newRow("before epoch") << "29.12.1899 06:00:00" << "29.12.1899 06:00:00";
        QTest::newRow("milliseconds dropped") << "01.01.2001 00:00:00.400" << "01.01.2001";
        QTest::newRow("leap day") << "29.02.2024" << "29.02.2024";
    }
    void dateTimeRoundTrip() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        // -99 is a value no row produces, so a parse that leaves v unset would show in the
        // comparison.
        TDateTime v = -99;
        QVERIFY(StrToDateTime(text, &v));
        QCOMPARE(DateTimeToStr(v), written);
        TDateTime back = -99;
        QVERIFY(StrToDateTime(written, &back));
        QCOMPARE(DateTimeToStr(back), written);
    }

    void dateTimeRejects_data() {
        QTest::addColumn<QString>("text");
        // These are rejected: day 32, 29 February in a non-leap year, month 13, hour 24, minute
        // 60, slashes, trailing text, PM after hour 13, a missing year and a five-digit year.
        for (const char* t : {"", "   ", "32.01.2001", "29.02.2023", "01.13.2001", "01.01.2001 24:00",
                              "01.01.2001 10:60", "01/01/2001", "01.01.2001x", "abc",
                              "01.01.2001 13:00 PM", "1.1", "01.01.12345"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void dateTimeRejects() {
        QFETCH(QString, text);
        TDateTime v = 0;
        QVERIFY(!StrToDateTime(text, &v));
        QCOMPARE(InvalidDateTimeMessage(text), "'" + text + "' is not a valid date and time");
    }

    // A value counts days from 30.12.1899, and the time of day is a fraction. 1.1.1900 at 12:00 is
    // 2 days plus 0.5. Before the epoch the fraction takes the day's sign: day -1 at 06:00 is -1 -
    // 0.25 = -1.25.
    void dateTimeValues() {
        QCOMPARE(EncodeDateTime(1899, 12, 30), 0.0);
        QCOMPARE(EncodeDateTime(2001, 1, 1), 36892.0);
        QCOMPARE(EncodeDateTime(1900, 1, 1, 12), 2.5);
        QCOMPARE(EncodeDateTime(1899, 12, 29, 6), -1.25);
        const auto p = DecodeDateTime(EncodeDateTime(2026, 12, 11, 9, 5, 7, 250));
        QCOMPARE(QList<int>({p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec}),
                 QList<int>({2026, 12, 11, 9, 5, 7, 250}));
        QCOMPARE(ToQDateTime(FromQDateTime(QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7)))),
                 QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7)));
    }

    void stopWatchLeavesOutPauses() {
        double now = 1000.0;  // days
        const double sec = 1.0 / 86400.0;
        QStringList shown;
        // The clock is a function returning days. The report callback moves the clock 30 s
        // forward, which stands for time spent showing the report.
        TIFXStopWatch w(false, [&] { return now; }, [&](const QString& t) {
            shown << t;
            now += 30 * sec;  // the report stays on screen for 30 s: not counted
        });
        QCOMPARE(w.StartTime, 0.0);
        // Resume on a watch that was never started sets StartTime to the current time.
        w.Resume();  // never started: starts
        QCOMPARE(w.StartTime, 1000.0);
        now += 60 * sec;
        w.Pause();
        now += 500 * sec;  // paused: not counted
        w.Resume();
        now += 15.25 * sec;
        // The running time is 60 s plus 15.25 s, which is 75.25 s. The 500 s pause is left out.
        w.ShowElapsed("Save dat: ");
        QCOMPARE(shown.last(), QString("Save dat:  1 Min. 15 Sek. 250 MilliSek"));
        QCOMPARE(w.PauseTime, 0.0);  // still running
        now += 2 * sec;
        w.ShowElapsed("x");
        // The total is 77.25 s, not 107.25 s, so the 30 s spent in the first report is left out
        // too.
        QCOMPARE(shown.last(), QString("x 1 Min. 17 Sek. 250 MilliSek"));

        w.Pause();
        now += 100 * sec;
        // The 100 s spent paused are not counted, and ShowElapsed does not resume the watch.
        w.ShowElapsed("p");
        QCOMPARE(shown.last(), QString("p 1 Min. 17 Sek. 250 MilliSek"));
        QVERIFY(w.PauseTime != 0.0);  // stays paused
    }

    void stopWatchText_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.5 s") << 2.5 << "c 0 Min. 2 Sek. 500 MilliSek";
        QTest::newRow("75.25 s") << 75.25 << "c 1 Min. 15 Sek. 250 MilliSek";
        // Minutes do not roll over into hours: 3725 s is 62 minutes and 5 seconds.
        QTest::newRow("1 h 2 min 5 s") << 3725.0 << "c 62 Min. 5 Sek. 0 MilliSek";
    }
    void stopWatchText() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        // ElapsedText takes days, so the row's seconds are divided by 86400.
        QCOMPARE(TIFXStopWatch::ElapsedText("c", seconds / 86400.0), text);
    }
};

QTEST_GUILESS_MAIN(TestUtil)
#include "tst_util.moc"
