// Faults of the disk under the files the program writes: a full disk, a read-only folder, a
// file changed or deleted by someone else between reading and saving. Each gives a clear
// error; the files on disk stay as they were and nothing in memory is lost.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "HistoryFile.h"
#include "LexiconText.h"
#include "MemTable.h"
#include "TableFiles.h"
#include "TextFile.h"

using namespace vorn;

namespace {
// Succeeds only when the program ends normally with exit code 0 within 20 seconds, so a hang or a
// crash counts as failure.
bool run(const QStringList& cmd) {
    QProcess p;
    p.start(cmd[0], cmd.mid(1));
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Each line is about 34 bytes (word12, kelime 12, the date and two zero counts), so 300 lines make
// about 10 KiB.
QByteArray words(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "word" + QByteArray::number(i) + "\tkelime " + QByteArray::number(i) + "\t01.01.2001\t0\t0\r\n";
    return out;
}

void addWords(TSozcukList& list, int count) {
    for (int i = 0; i < count; ++i) {
        auto r = list.NewRecord();
        r->SetNAME(QStringLiteral("extra%1").arg(i));
        // The long meaning makes each added record large, so 2000 of them are far more than the 64
        // KiB disk holds.
        r->SetDESCRIPTION(QStringLiteral("a meaning long enough to fill the small disk quickly %1").arg(i));
        list.Add(std::move(r));
    }
}

QByteArray contents(const QString& path) {
    QByteArray b;
    textfile::readAll(path, &b).message();
    return b;
}
}  // namespace

class TestDiskFaults : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString mnt_;
    bool mounted_ = false;

private slots:
    // Runs before each test and mounts a fresh 64 KiB tmpfs over the same folder, so every test
    // starts on an empty disk that is small enough to fill. Without root, or when mounting is
    // refused, the test is skipped rather than failed.
    void init() {
        mnt_ = dir_.filePath("disk");
        QDir().mkpath(mnt_);
        if (geteuid() != 0) QSKIP("mounting a small tmpfs needs root (CI runs as root)");
        mounted_ = run({"mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", mnt_});
        if (!mounted_) QSKIP("this machine does not allow mounting a tmpfs");
    }
    void cleanup() {
        // Unmounts only what init mounted, so a skipped test does not try to unmount. The disk's
        // contents go with it.
        if (mounted_) QVERIFY(run({"umount", mnt_}));
        mounted_ = false;
    }

    void fullDisk() {
        const QString wordFile = mnt_ + "/en2tr.txt";
        const QByteArray original = words(300);  // about 10 KiB
        QVERIFY(textfile::writeAtomically(wordFile, original).ok());
        TSozcukList list;
        QVERIFY(LoadLexiconText(list, wordFile, Full).ok());
        addWords(list, 2000);  // about 150 KiB: more than the disk holds
        const Status s = SaveLexiconText(list, wordFile);
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains("en2tr.txt") && s.message().contains("No space left"),
                 qPrintable(s.message()));
        QCOMPARE(contents(wordFile), original);
        // Hidden files are listed too, and still only the word file is there: the failed save left
        // no temporary file behind.
        QCOMPARE(QDir(mnt_).entryList(QDir::Files | QDir::Hidden), QStringList{"en2tr.txt"});
        QCOMPARE(list.Count(), 2300);  // nothing in memory lost: a later save can still succeed
        // Dropping the 2000 added records brings the list back to the original 300 words, which
        // fit, so the very same list can still be saved.
        for (int i = 0; i < 2000; ++i) list.Delete(list.Count() - 1);
        QVERIFY(SaveLexiconText(list, wordFile).ok());

        // The table and the history behave the same.
        LexionListTable table;
        const int row = table.appendRow();
        table.setValue(row, u"Name", QString("en2tr"));
        QVERIFY(SaveLexionListDat(table, mnt_ + "/LexiconList.dat").ok());
        const QByteArray tableBytes = contents(mnt_ + "/LexiconList.dat");
        QStringList history;
        for (int i = 0; i < 20000; ++i) history << QStringLiteral("history word %1").arg(i);
        // 20000 lines of about 20 bytes each are far more than the space left on the disk.
        const Status h = SaveHistoryFile(mnt_ + "/hist_en2tr.txt", history);
        QVERIFY2(!h.ok() && h.message().contains("hist_en2tr.txt"), qPrintable(h.message()));
        // The history file did not exist before, and the failed save must not leave a partial one.
        QVERIFY(!QFileInfo::exists(mnt_ + "/hist_en2tr.txt"));
        QCOMPARE(contents(mnt_ + "/LexiconList.dat"), tableBytes);
    }

    void readOnlyFolder() {
        const QString wordFile = mnt_ + "/en2tr.txt";
        QVERIFY(textfile::writeAtomically(wordFile, words(5)).ok());
        QVERIFY(SaveHistoryFile(mnt_ + "/hist.txt", {"a", "b"}).ok());
        // Remounts read-only after the files are written. Reading still works, but every save must
        // fail, and the change in memory must survive.
        QVERIFY(run({"mount", "-o", "remount,ro", mnt_}));
        TSozcukList list;
        QVERIFY(LoadLexiconText(list, wordFile, Full).ok());
        list.Items(0)->KEZ = 9;
        const Status s = SaveLexiconText(list, wordFile);
        QVERIFY2(!s.ok() && s.message().contains("en2tr.txt"), qPrintable(s.message()));
        QCOMPARE(contents(wordFile), words(5));
        QCOMPARE(list.Items(0)->KEZ, 9);
        QVERIFY(!SaveHistoryFile(mnt_ + "/hist.txt", {"c"}).ok());
        QCOMPARE(contents(mnt_ + "/hist.txt"), QByteArray("a\r\nb\r\n"));
    }
};

// Runs in an ordinary temporary folder without mounting, so it needs no root. It checks the word
// file, the table and the history: saving over a file that differs from what was read is refused
// with ChangedOnDisk, and the other writer's file stays.
class TestChangedFiles : public QObject {
    Q_OBJECT
private slots:
    void replacedBetweenReadingAndSaving() {
        QTemporaryDir dir;
        const QString wordFile = dir.filePath("en2tr.txt");
        QVERIFY(textfile::writeAtomically(wordFile, words(3)).ok());
        TSozcukList list;
        QVERIFY(LoadLexiconText(list, wordFile, Full).ok());
        list.Items(0)->KEZ = 5;
        const QByteArray theirs = words(4);  // another program saved the file meanwhile
        QVERIFY(textfile::writeAtomically(wordFile, theirs).ok());
        Status s = SaveLexiconText(list, wordFile);
        QCOMPARE(s.code(), Status::Code::ChangedOnDisk);
        QVERIFY2(s.message().contains("en2tr.txt") && s.message().contains("changed"), qPrintable(s.message()));
        QCOMPARE(contents(wordFile), theirs);
        // overwriteChanged skips the check, so the list replaces the other file, with KEZ 5 on the
        // first word.
        QVERIFY(SaveLexiconText(list, wordFile, /*overwriteChanged=*/true).ok());
        QVERIFY(contents(wordFile).contains("word0\tkelime 0\t01.01.2001\t5\t0"));
        list.Items(1)->KEZ = 6;
        // A successful save records what it wrote, so the next save is compared against these
        // bytes and passes.
        QVERIFY(SaveLexiconText(list, wordFile).ok());  // our own save is no change by others

        LexionListTable table;
        table.setValue(table.appendRow(), u"Name", QString("en2tr"));
        const QString datFile = dir.filePath("LexiconList.dat");
        QVERIFY(SaveLexionListDat(table, datFile).ok());
        LexionListTable read;
        QVERIFY(LoadLexionListDat(read, datFile).ok());
        QVERIFY(textfile::writeAtomically(datFile, "someone else's").ok());
        QCOMPARE(SaveLexionListDat(read, datFile).code(), Status::Code::ChangedOnDisk);
        QCOMPARE(contents(datFile), QByteArray("someone else's"));

        const QString histFile = dir.filePath("hist.txt");
        QVERIFY(SaveHistoryFile(histFile, {"a"}).ok());
        QStringList hist;
        QByteArray hash;
        // The loaded hash is passed to each save, and each save replaces it with the hash of what
        // it wrote, so the saves chain.
        QVERIFY(LoadHistoryFile(histFile, &hist, &hash).ok());
        QVERIFY(SaveHistoryFile(histFile, {"b", "a"}, hash, &hash).ok());
        QVERIFY(SaveHistoryFile(histFile, {"c", "b", "a"}, hash, &hash).ok());
        QVERIFY(textfile::writeAtomically(histFile, "x\r\n").ok());
        // The hash still describes the file holding c, b and a, so the file written by another
        // program is detected.
        QCOMPARE(SaveHistoryFile(histFile, {"d"}, hash).code(), Status::Code::ChangedOnDisk);
        QCOMPARE(contents(histFile), QByteArray("x\r\n"));
    }

    void deletedBetweenReadingAndSaving() {
        QTemporaryDir dir;
        const QString wordFile = dir.filePath("en2tr.txt");
        QVERIFY(textfile::writeAtomically(wordFile, words(3)).ok());
        TSozcukList list;
        QVERIFY(LoadLexiconText(list, wordFile, Full).ok());
        QVERIFY(QFile::remove(wordFile));
        // A file deleted since reading is not treated as changed, and the save writes it anew from
        // the list.
        QVERIFY(SaveLexiconText(list, wordFile).ok());  // written anew from memory
        QCOMPARE(contents(wordFile), words(3));
    }
};

// Runs both test classes under one QCoreApplication and ORs their results, so the exit status is
// nonzero if either fails.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestChangedFiles t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestDiskFaults t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
#include "tst_diskfaults.moc"
