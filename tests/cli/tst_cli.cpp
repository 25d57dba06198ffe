// The command-line tool, run as a separate process on files on disk.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include "TextFile.h"

using namespace vorn;

namespace {
// Outcome of one run of the tool: the exit status (left at -1 when the process did not end
// normally) and everything it wrote to stdout and stderr.
struct Run {
    int code = -1;
    QByteArray out, err;
};

// Waits for the end however long it takes (ctest's time limit bounds the test): output cut off
// by a wait that gave up would be taken for the whole. A crash gives the code -1.
Run runVorn(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VORN_CLI), args);
    p.waitForFinished(-1);
    // exitCode() only has meaning after a normal exit, so a crash or kill is folded into -1, which
    // no test expects as a real status.
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return {code, p.readAllStandardOutput(), p.readAllStandardError()};
}

// Creates the file name inside the temporary directory through textfile::writeAtomically and
// returns its full path for the command line.
QString write(QTemporaryDir& dir, const QString& name, const QByteArray& data) {
    const QString path = dir.filePath(name);
    textfile::writeAtomically(path, data).message();
    return path;
}

// A word file with CRLF endings: a section header line with an empty meaning, then records of
// word, meaning, date, and two numbers. Two records share the head word book so the dump can
// gather them, and the last head word is given as single bytes rather than UTF-8, while dump and
// lookup expect it back in UTF-8 as record 6.
const QByteArray kWords =
    "en2tr\t\t01.01.2001\t0\t0\r\n"
    "book\tkitap\t02.03.2004 05:06:07\t3\t1\r\n"
    "book\tdefter\t01.01.2001\t0\t0\r\n"
    "house\tev\t01.01.2001\t2\t0\r\n"
    "housing\tiskan\t01.01.2001\t0\t0\r\n"
    "\xE7i\xE7" "ek\tflower\t01.01.2001\t0\t0\r\n";
}  // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    // --help and --version answer on stdout with status 0; wrong usage gives the usage on
    // stderr with status 2, nothing on stdout.
    void helpVersionAndUsage() {
        // Both spellings must name every subcommand and the exit status section, so no help text
        // can be dropped silently.
        for (const char* option : {"--help", "-h"}) {
            const Run help = runVorn({option});
            QCOMPARE(help.code, 0);
            QCOMPARE(help.err, QByteArray());
            for (const char* cmd : {"dump", "lookup", "numwords", "table dump", "table write",
                                    "import-dictd", "Exit status"})
                QVERIFY2(help.out.contains(cmd), cmd);
        }
        for (const char* option : {"--version", "-V"}) {
            const Run version = runVorn({option});
            QCOMPARE(version.code, 0);
            // The version line is the program name, the product name in UTF-8, and the
            // VORN_VERSION passed in at build time.
            QCOMPARE(version.out, QByteArray("vorn (Vorn S\xc3\xb6zl\xc3\xbc" "k) " VORN_VERSION "\n"));
        }
        // No arguments, an unknown option, table with no subcommand, table dump with no file, and
        // lookup with a file but no word must all count as usage errors.
        const QList<QStringList> wrong = {{}, {"--nope"}, {"table"}, {"table", "dump"},
                                          {"lookup", "only-a-file"}};
        for (const QStringList& args : wrong) {
            const Run r = runVorn(args);
            QCOMPARE(r.code, 2);
            QCOMPARE(r.out, QByteArray());
            QVERIFY2(r.err.startsWith("usage: vorn"), r.err);
        }
    }

    void dump() {
        QTemporaryDir dir;
        const QString f = write(dir, "en2tr.txt", kWords);
        // Expected dump fields are number, word, section, meaning, the gathered meanings each led
        // by a literal \r, the date widened to include 00:00:00, a shown flag, and the two
        // numbers. Splitting on '\n' gives 6 records plus the empty piece after the last newline.
        Run r = runVorn({"dump", f});
        QCOMPARE(r.code, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QByteArray("1\ten2tr\ten2tr\t\t\t01.01.2001 00:00:00\t1\t0\t0"));
        // The first book record is not shown (flag 0); the second one is shown and holds both
        // meanings, \rkitap\rdefter.
        QCOMPARE(lines[1], QByteArray("2\tbook\ten2tr\tkitap\t\\rkitap\t02.03.2004 05:06:07\t0\t3\t1"));
        QCOMPARE(lines[2], QByteArray("3\tbook\ten2tr\tdefter\t\\rkitap\\rdefter\t01.01.2001 00:00:00\t1\t0\t0"));
        QCOMPARE(lines[5], QByteArray("6\tçiçek\ten2tr\tflower\t\\rflower\t01.01.2001 00:00:00\t1\t0\t0"));

        // With --mode 0 the stored date 02.03.2004 05:06:07 and the numbers 3 and 1 of the book
        // record are expected back as 01.01.2001 00:00:00 and 0 0.
        r = runVorn({"dump", f, "--mode", "0"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("2\tbook\ten2tr\tkitap\t\\rkitap\t01.01.2001 00:00:00\t0\t0\t0\n"));
    }

    // One line of 20 MB is dumped within 300 MB of address space: the output is written field
    // by field, a piece at a time, not copied whole again and again (that took 19 times the file).
    void dumpOfAHugeLineKeepsMemoryLinear() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the limit");
#else
        QTemporaryDir dir;
        // Ten bytes repeated 2,000,000 times gives a 20,000,000-byte meaning ending in a space,
        // which the dump is expected to trim.
        const QByteArray meaning = QByteArray("abcdefghi ").repeated(2'000'000);
        const QString file = write(dir, "big.txt", "en2tr\t\t01.01.2001\t0\t0\r\nhuge\t" + meaning +
                                                       "\t01.01.2001\t0\t0\r\n");
        QProcess p;
        // The modifier runs in the child before exec, so only the tool gets the limit: 300 << 20 =
        // 314,572,800 bytes, soft and hard alike.
        p.setChildProcessModifier([] {
            const rlimit limit{300u << 20, 300u << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        p.start(QStringLiteral(VORN_CLI), {"dump", file});
        // Here the wait is bounded at two minutes, so a tool that thrashes fails the test instead
        // of hanging it.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        QCOMPARE(lines.size(), 3);  // two records and the end
        const QList<QByteArray> fields = lines[1].split('\t');
        QCOMPARE(fields.size(), 9);
        QCOMPARE(fields[1], QByteArray("huge"));
        QVERIFY(fields[3] == meaning.trimmed());
        QVERIFY(fields[4] == "\\r" + meaning.trimmed());
#endif
    }

    void dumpStopsAtABadLine() {
        QTemporaryDir dir;
        const QString f = write(dir, "w.txt", kWords.left(kWords.indexOf("house")) + "house\tev\r\nlast\tx\t01.01.2001\t0\t0\r\n");
        const Run r = runVorn({"dump", f});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out.count('\n'), 3);  // the records before the bad line
        QVERIFY2(r.err.contains("w.txt, line 4: '' is not a valid date and time"), r.err);
        // A missing file and an unknown mode both count as failures with status 1.
        QCOMPARE(runVorn({"dump", dir.filePath("none.txt")}).code, 1);
        QCOMPARE(runVorn({"dump", f, "--mode", "2"}).code, 1);
    }

    void lookup() {
        QTemporaryDir dir;
        const QString f = write(dir, "en2tr.txt", kWords);
        // Look-ups ignore case and accept a plural, and answer with the record number and the
        // stored head word.
        QCOMPARE(runVorn({"lookup", f, "HOUSE"}).out, QByteArray("4\thouse\n"));
        QCOMPARE(runVorn({"lookup", f, "houses"}).out, QByteArray("4\thouse\n"));
        QCOMPARE(runVorn({"lookup", f, "books"}).out, QByteArray("3\tbook\n"));  // the shown record
        QCOMPARE(runVorn({"lookup", f, "ÇİÇEK"}).out, QByteArray());  // general case rules: ç→Ç, i→I
        QCOMPARE(runVorn({"lookup", f, "çiçek"}).out, QByteArray("6\tçiçek\n"));
        // The words of a tr section follow the Turkish rules, also in en2tr.
        const QString tr = write(dir, "en2tr.txt", kWords + "tr2en\t\t01.01.2001\t0\t0\r\n"
                                                   "k\xFDr\tcountryside\t01.01.2001\t0\t0\r\n"
                                                   "kir\tdirt\t01.01.2001\t0\t0\r\n");
        QCOMPARE(runVorn({"lookup", tr, "kir"}).out, QByteArray("9\tkir\n"));
        QCOMPARE(runVorn({"lookup", tr, "K\u0130R"}).out, QByteArray("9\tkir\n"));
        QCOMPARE(runVorn({"lookup", tr, "KIR"}).out, QByteArray("8\tk\u0131r\n"));
        QCOMPARE(runVorn({"lookup", tr, "HOUSE"}).out, QByteArray("4\thouse\n"));
        const Run miss = runVorn({"lookup", f, "zebra"});
        // A word that is not found gives status 1 and nothing on stdout.
        QCOMPARE(miss.code, 1);
        QCOMPARE(miss.out, QByteArray());
    }

    // Each row gives the arguments after numwords, the expected status and the exact stdout,
    // trailing spaces included.
    void numwords_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("en 2023") << QStringList{"en", "2023"} << 0 << QByteArray("Two Thousand Twenty Three   \n");
        QTest::newRow("tr 2023") << QStringList{"tr", "2023"} << 0 << QByteArray("\xC4\xB0kiBin Yirmi\xC3\x9C\xC3\xA7  \n");
        QTest::newRow("de 2023") << QStringList{"de", "2023"} << 0 << QByteArray("ZweiTausend DreiundZwanzig  \n");
        QTest::newRow("es 35") << QStringList{"es", "35"} << 0 << QByteArray("treinta y cinco   \n");
        QTest::newRow("en 0") << QStringList{"en", "0"} << 0 << QByteArray("Zero \n");
        // 10^15 has 16 digits and is rejected, like the 301-digit number below.
        QTest::newRow("limit") << QStringList{"en", "1000000000000000"} << 1 << QByteArray();
        QTest::newRow("300 digits") << QStringList{"tr", "1" + QString(300, '0')} << 1 << QByteArray();
        QTest::newRow("negative") << QStringList{"en", "-5"} << 1 << QByteArray();
        // A negative fraction is accepted here, and only its integer part 0 is spelled; unlike
        // "0", this prints just spaces.
        QTest::newRow("en -0.5: integer part 0") << QStringList{"en", "-0.5"} << 0 << QByteArray("   \n");
        QTest::newRow("not a number") << QStringList{"en", "12a"} << 1 << QByteArray();
        QTest::newRow("language") << QStringList{"fr", "1"} << 1 << QByteArray();
    }
    void numwords() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, out);
        const Run r = runVorn(QStringList{"numwords"} + args);
        QCOMPARE(r.code, code);
        QCOMPARE(r.out, out);
        // Every refused case must also explain itself on stderr.
        if (code != 0) QVERIFY(!r.err.isEmpty());
    }

    void numwordsLimitMessage() {
        const Run r = runVorn({"numwords", "en", "1000000000000000"});
        QVERIFY2(r.err.contains("Max. digit number can not excede 14 and must be smaller then Quadrillion (10e15)"), r.err);
    }

    // Tab-separated text with a header row is written into the binary table and must come back
    // from table dump byte for byte.
    void tableRoundTrip() {
        QTemporaryDir dir;
        const QByteArray text =
            "Name\tDescription\tActive\tLang_ID_pr\tLang_ID_sr\tVoice_pr_name\tVoice_sr_name\n"
            "en2tr\tEnglish-Turkish\t1\t409\t041f\t\t\n"
            "tr2en\tTürkçe-İngilizce\t0\t041f\t409\tTurkish\t\n";
        const QString txt = write(dir, "t.txt", text);
        const QString dat = dir.filePath("LexiconList.dat");
        QCOMPARE(runVorn({"table", "write", txt, dat}).code, 0);
        const Run d = runVorn({"table", "dump", dat});
        QCOMPARE(d.code, 0);
        QCOMPARE(d.out, text);
        QByteArray bytes;
        QVERIFY(textfile::readAll(dat, &bytes).ok());
        // The binary file starts with "Ver", and the non-ASCII description is stored as single
        // bytes.
        QVERIFY(bytes.startsWith("Ver"));
        QVERIFY(bytes.contains(QByteArray("T\xFCrk\xE7" "e-\xDDngilizce")));  // code page 1254 inside

        // Columns may come in any order and may be missing.
        const QString part = write(dir, "p.txt", "Active\tName\n1\ten2de\n");
        QCOMPARE(runVorn({"table", "write", part, dat}).code, 0);
        QCOMPARE(runVorn({"table", "dump", dat}).out,
                 QByteArray("Name\tDescription\tActive\tLang_ID_pr\tLang_ID_sr\tVoice_pr_name\tVoice_sr_name\n"
                            "en2de\t\t1\t\t\t\t\n"));
    }

    void tableWriteRefusesBadInput_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("path as name") << QByteArray("Name\n../../etc\n") << QByteArray("t.txt, line 2: The dictionary name \"../../etc\" is not a plain name");
        QTest::newRow("unknown column") << QByteArray("Name\tFileName\nx\ty\n") << QByteArray("t.txt, line 1: \"FileName\" is not a stored field");
        QTest::newRow("bad boolean") << QByteArray("Name\tActive\nx\tyes\n") << QByteArray("t.txt, line 2: Active is written as 1 or 0");
        QTest::newRow("too many values") << QByteArray("Name\nx\ty\n") << QByteArray("t.txt, line 2: 2 values for 1 columns");
        // The description holds a UTF-8 character that code page 1254 cannot store, so only the
        // column name is checked in the message.
        QTest::newRow("no code page 1254") << QByteArray("Name\tDescription\nx\t\xC9\x99\n") << QByteArray("Description");
    }
    void tableWriteRefusesBadInput() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, error);
        QTemporaryDir dir;
        // The target is filled with "old" first, so a refused write is shown to leave the existing
        // table untouched.
        const QString dat = write(dir, "LexiconList.dat", "old");
        const Run r = runVorn({"table", "write", write(dir, "t.txt", text), dat});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(error), r.err);
        QByteArray still;
        QVERIFY(textfile::readAll(dat, &still).ok());
        QCOMPARE(still, QByteArray("old"));
    }

    void tableDumpOfABrokenFile() {
        QTemporaryDir dir;
        // "Ver" followed by two bytes that cannot be read; the error must give the offset right
        // after the three-byte prefix.
        const Run r = runVorn({"table", "dump", write(dir, "b.dat", "Ver\x01\x02")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("b.dat, byte 3"), r.err);
    }

    // WordNet as the en2en dictionary: a word file that reads back and answers look-ups, and a
    // row in the dictionary table. Progress is shown on a terminal only, never into a pipe.
    void importWordNet() {
        // The import reads the system WordNet files, so the test cannot run without them.
        if (!QFileInfo::exists("/usr/share/wordnet/index.noun")) QSKIP("wordnet-base is not installed");
        QTemporaryDir dir;
        const QString out = dir.filePath("en2en.txt"), dat = dir.filePath("LexiconList.dat");
        Run r = runVorn({"import-wordnet", out, "--table", dat});
        QVERIFY2(r.code == 0, r.err);
        // Into a pipe, no carriage-return or percentage progress may appear, only the closing
        // summary of head words.
        QVERIFY2(!r.err.contains('\r') && !r.err.contains('%'), r.err);
        QVERIFY2(r.err.contains("head words"), r.err);
        // The second tab field of the answer is the head word followed by the newline.
        QCOMPARE(runVorn({"lookup", out, "DOG"}).out.split('\t').value(1), QByteArray("dog\n"));
        QVERIFY(runVorn({"table", "dump", dat}).out.contains("\nen2en\tWordNet English\t1\t409\t409\t\t\n"));

        QProcess tty;  // script(1) gives the program a terminal
        // script runs the command quietly (-q) on a pseudo-terminal, passes on its exit status
        // (-e) and throws its typescript away into /dev/null.
        tty.start("script", {"-qec", QStringLiteral(VORN_CLI " import-wordnet ") + dir.filePath("t.txt"),
                             "/dev/null"});
        QVERIFY(tty.waitForFinished(-1));
        const QByteArray shown = tty.readAllStandardOutput();
        QCOMPARE(tty.exitCode(), 0);
        // With a terminal, at least five progress updates must each start with \r, ending at 100%.
        QVERIFY2(shown.count("\rreading WordNet: ") >= 5 && shown.contains("\rreading WordNet: 100%\r\n"), shown);
    }

    // The dictionaries that come with the program read completely and answer look-ups.
    void shippedDictionaries() {
        // VORN_SOURCE_DIR is set at build time, so the data files are read from the source tree
        // rather than from an installed copy.
        const QString data = QStringLiteral(VORN_SOURCE_DIR "/data/LexiconData/");
        Run r = runVorn({"dump", data + "en2tr.txt"});
        QVERIFY2(r.code == 0, r.err);
        int shown = 0;
        for (const QByteArray& line : r.out.split('\n'))
            if (line.split('\t').value(6) == "1") ++shown;
        QVERIFY2(shown > 30000, QByteArray::number(shown));
        QCOMPARE(runVorn({"lookup", data + "en2tr.txt", "house"}).out.split('\t').value(1), QByteArray("house\n"));
        r = runVorn({"dump", data + "tr2en.txt"});
        QVERIFY2(r.code == 0 && r.out.count('\n') > 1000, r.err);
        r = runVorn({"table", "dump", data + "LexiconList.dat"});
        QCOMPARE(r.code, 0);
        // The leading newline makes each name match only at the start of a data row, not inside
        // the header.
        QVERIFY(r.out.contains("\nen2tr\t"));
        QVERIFY(r.out.contains("\ntr2en\t"));
    }
};

// Runs the tests without a GUI application object, since only child processes and files are used.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
