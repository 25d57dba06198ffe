// A dictionary opened by name from a data folder on disk.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "DictionaryData.h"
#include "MemTable.h"
#include "TableFiles.h"
#include "TextFile.h"

using namespace vorn;
using namespace vorn::review;

namespace {
// Makes the parent folders first, since each test starts from an empty temporary folder.
void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY2(textfile::writeAtomically(path, data).ok(), qPrintable(path));
}

// Builds a two-row LexiconList.dat with the captions, language ids and voice names that Open later
// returns through info().
void writeTable(const QString& folder) {
    LexionListTable table;
    const struct {
        const char *name, *caption, *pr, *sr, *vpr, *vsr;
    } rows[] = {{"en2tr", "English-Turkish", "409", "041f", "English (America)", "Turkish"},
                {"tr2en", "Turkish-English", "041f", "409", "Turkish", "English (America)"}};
    for (const auto& r : rows) {
        const int row = table.appendRow();
        table.setValue(row, u"Name", QString::fromUtf8(r.name));
        table.setValue(row, u"Description", QString::fromUtf8(r.caption));
        table.setValue(row, u"Active", true);
        table.setValue(row, u"Lang_ID_pr", QString::fromUtf8(r.pr));
        table.setValue(row, u"Lang_ID_sr", QString::fromUtf8(r.sr));
        table.setValue(row, u"Voice_pr_name", QString::fromUtf8(r.vpr));
        table.setValue(row, u"Voice_sr_name", QString::fromUtf8(r.vsr));
    }
    QDir().mkpath(folder + "/LexiconData");
    // Saved under LexiconData, where Open looks for the table.
    QVERIFY(SaveLexionListDat(table, folder + "/LexiconData/LexiconList.dat").ok());
}
}  // namespace

class TestDictionaryData : public QObject {
    Q_OBJECT
private slots:
    // The row, the paths, and every history word with its shown record: exact first, then
    // ignoring case (Turkish rules for a Turkish word: "İNCİ" is "inci"); a word the file lacks
    // has none.
    void opensByName() {
        QTemporaryDir dir;
        writeTable(dir.path());
        // Two inci records form a run, the later one with KEZ 3 and REVISED 1. "Book" and "book"
        // differ only in case, so the exact match "book" (kitap, 4, 2) must win over "Book".
        writeFile(dir.filePath("LexiconData/tr2en.txt"),
                  "tr2en\t\t01.01.2001\t0\t0\r\n"
                  "inci\tpearl\t01.01.2001\t0\t0\r\n"
                  "inci\tnacre\t02.03.2024 05:06:07\t3\t1\r\n"
                  "Book\tkitap (wrong section)\t01.01.2001\t0\t0\r\n"
                  "book\tkitap\t05.01.2025 10:00:00\t4\t2\r\n");
        // The history is given as raw single-byte text; its first word must come back as "İNCİ",
        // which matches "inci" only under Turkish case rules.
        writeFile(dir.filePath("History/hist_tr2en.txt"), "\xDDNC\xDD\r\nbook\r\nmissing\r\n");
        DictionaryData d;
        // The folder is passed with a trailing slash, yet the paths checked below have a single
        // slash before LexiconData and History.
        QVERIFY(d.Open(dir.path() + "/", "tr2en").ok());
        QCOMPARE(d.info().caption, QString("Turkish-English"));
        QCOMPARE(d.info().voicePr, QString("Turkish"));
        // tr2en's Lang_ID_sr column holds "409".
        QCOMPARE(d.info().langSr, QString("409"));
        QCOMPARE(d.info().wordFile, dir.path() + "/LexiconData/tr2en.txt");
        QCOMPARE(d.info().historyFile, dir.path() + "/History/hist_tr2en.txt");
        const QList<HistoryWord> h = d.HistoryWords();
        QCOMPARE(h.size(), 3);
        QCOMPARE(h[0].word, QString::fromUtf8("İNCİ"));
        QVERIFY(h[0].record);
        QCOMPARE(h[0].record->NAME(), QString("inci"));
        // The shown record joins the run's meanings, each after a CR, while KEZ is the later
        // record's 3.
        QCOMPARE(h[0].record->MemoSTR(), QString("\rpearl\rnacre"));
        QCOMPARE(h[0].record->KEZ, 3);
        QVERIFY(h[1].record);
        QCOMPARE(h[1].record->DESCRIPTION(), QString("kitap"));
        QCOMPARE(h[1].record->KEZ, 4);
        QCOMPARE(h[1].record->REVISED, 2);
        // "missing" has no record but is still listed, as the third of three words.
        QVERIFY(!h[2].record);
    }

    // Errors name what is wrong; a missing history is an empty one.
    void errors() {
        QTemporaryDir dir;
        DictionaryData d;
        // Before the table exists, the message names LexiconList.dat.
        Status s = d.Open(dir.path(), "en2tr");
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains("LexiconList.dat"), qPrintable(s.message()));
        writeTable(dir.path());
        s = d.Open(dir.path(), "de2en");
        // An unknown name is quoted in the message, along with the known names joined by ", ".
        QVERIFY(s.message().contains("\"de2en\"") && s.message().contains("en2tr, tr2en"));
        // A name with a path part is refused, even though en2tr exists.
        QVERIFY(!d.Open(dir.path(), "../en2tr").ok());
        s = d.Open(dir.path(), "en2tr");
        // Now the table is there but the word file is not.
        QVERIFY2(s.message().contains("en2tr.txt"), qPrintable(s.message()));
        writeFile(dir.filePath("LexiconData/en2tr.txt"),
                  "en2tr\t\t01.01.2001\t0\t0\r\nbook\tkitap\tnot a date\t0\t0\r\n");
        s = d.Open(dir.path(), "en2tr");
        // A bad date on the second line is reported with both the file and the line number.
        QVERIFY2(s.message().contains("en2tr.txt") && s.message().contains("line 2"),
                 qPrintable(s.message()));
        // A file with only its section line is a valid, empty dictionary; with no history file at
        // all, the history is empty rather than an error.
        writeFile(dir.filePath("LexiconData/en2tr.txt"), "en2tr\t\t01.01.2001\t0\t0\r\n");
        QVERIFY(d.Open(dir.path(), "en2tr").ok());
        QVERIFY(d.history().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDictionaryData)
#include "tst_dictionarydata.moc"
