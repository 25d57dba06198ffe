#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "MemTable.h"
#include "TableFiles.h"
#include "TextFile.h"
#include "WordFileReadAhead.h"

using namespace vorn;

namespace {
QString Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

// The head words, meanings and traces of a list, one line each.
QStringList Lines(const TSozcukList& list) {
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) {
        const TSozcuk* r = list.Items(i);
        out << r->NAME() + '|' + r->DESCRIPTION() + '|' + QString::number(r->KEZ);
    }
    return out;
}
}  // namespace

class TestReadAhead : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file;
private slots:
    void init() {
        file = Write(dir.filePath("LexiconData/en2tr.txt"),
                     "apple\telma\t01.01.2001\t3\t0\r\napple\tapple tree\t01.01.2001\t0\t0\r\nbook\tkitap\t01.01.2001\t0\t0\r\n");
        QVERIFY(!file.isEmpty());
    }

    // The list read ahead is the list a reading of the same file gives, traces and the file's
    // hash and all; it is handed over once.
    void handsOverWhatAReadingGives() {
        TSozcukList direct;
        QVERIFY(LoadLexiconText(direct, file, Full).ok());
        for (int mode : {int(Full), int(ClearTraces)}) {
            TSozcukList expected;
            QVERIFY(LoadLexiconText(expected, file, mode).ok());
            WordFileReadAhead ahead;
            ahead.Start(file, mode);
            const std::unique_ptr<TSozcukList> list = ahead.Take(file, mode);
            QVERIFY(list);
            QCOMPARE(Lines(*list), Lines(expected));
            QCOMPARE(list->ReadState, expected.ReadState);
            QCOMPARE(list->FileHash(), expected.FileHash());  // a save still tells a changed file
            QVERIFY(!ahead.Take(file, mode));
        }
        QCOMPARE(Lines(direct).value(0), QString("apple|elma|3"));
    }

    // Another file or mode, a failed reading, a file changed since, or nothing started: nothing is handed over, so the
    // caller reads (and reports) as it would have.
    void handsOverNothingElse() {
        WordFileReadAhead other;
        other.Start(file, Full);
        QVERIFY(!other.Take(dir.filePath("LexiconData/tr2en.txt"), Full));
        WordFileReadAhead mode;
        mode.Start(file, Full);
        QVERIFY(!mode.Take(file, ClearTraces));
        WordFileReadAhead missing;
        missing.Start(dir.filePath("LexiconData/none.txt"), Full);
        QVERIFY(!missing.Take(dir.filePath("LexiconData/none.txt"), Full));
        const QString broken = Write(dir.filePath("LexiconData/broken.txt"), "a\tb\tnot a date\t0\t0\r\n");
        WordFileReadAhead bad;
        bad.Start(broken, Full);
        QVERIFY(!bad.Take(broken, Full));
        // The file written after it was read ahead: read again.
        WordFileReadAhead stale;
        stale.Start(file, Full);
        stale.Wait();
        QVERIFY(!Write(file, "pear\tarmut\t01.01.2001\t0\t0\r\n").isEmpty());
        QVERIFY(!stale.Take(file, Full));
        WordFileReadAhead idle;
        QVERIFY(!idle.Take(file, Full));
        // Left untaken, a reading is waited for when the object goes.
        WordFileReadAhead untaken;
        untaken.Start(file, Full);
    }

    // The first dictionary: the first active one with a plain name, relative to the folder.
    void firstDictionaryOfTheTable() {
        QCOMPARE(FirstDictionaryWordFile(dir.path()), QString());  // no table
        LexionListTable table;
        const auto add = [&](const char* name, bool active) {
            const int r = table.appendRow();
            table.setValue(r, u"Name", QString::fromLatin1(name));
            table.setValue(r, u"Description", QString::fromLatin1(name));
            table.setValue(r, u"Active", active);
        };
        add("tr2en", false);
        add("../etc", true);
        add("en2tr", true);
        add("de2tr", true);
        const QString tableFile = dir.filePath("LexiconData/LexiconList.dat");
        QVERIFY(SaveLexionListDat(table, tableFile).ok());
        QCOMPARE(FirstDictionaryWordFile(dir.path()), QString("LexiconData/en2tr.txt"));
        QVERIFY(!Write(tableFile, "not a table").isEmpty());
        QCOMPARE(FirstDictionaryWordFile(dir.path()), QString());
    }
};

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
