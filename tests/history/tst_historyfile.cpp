/*
 * These tests check the history file's bytes and the rules for saving it. ReadHistoryBytes splits
 * lines on CR, LF or CRLF and stops at a NUL. SaveHistoryFile writes each word followed by CRLF in
 * code page 1254, and LoadHistoryFile reads the words back, optionally with a content hash and the
 * unread tail. THistoryFileState is given the path, hash and tail by Loaded. After MarkChanged,
 * Save or SaveCopy writes the words, refusing when the file on disk no longer matches the hash
 * unless forced, so each test repeats the order load, Loaded, MarkChanged, Save.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "HistoryFile.h"
#include "TextFile.h"

using namespace vorn;

class TestHistoryFile : public QObject {
    Q_OBJECT
private slots:
    void reading_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("words");
        // Zero bytes give no words, not one empty word.
        QTest::newRow("zero bytes") << QByteArray() << QStringList();
        QTest::newRow("crlf") << QByteArray("house\r\nbook\r\n") << QStringList{"house", "book"};
        // A lone CR and a lone LF each end a line, and CRLF counts as one break, not two.
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc\r\n") << QStringList{"a", "b", "c"};
        QTest::newRow("last line without ending") << QByteArray("a\r\nlast") << QStringList{"a", "last"};
        // An empty line between breaks is kept as an empty word, and the final CRLF does not add
        // another.
        QTest::newRow("empty lines are words") << QByteArray("\r\na\r\n\r\n") << QStringList{"", "a", ""};
        // The explicit length keeps the embedded NUL in the array, and everything from it on is
        // dropped, while the b before it survives.
        QTest::newRow("nul ends the text") << QByteArray("a\r\nb\0c\r\nd\r\n", 11) << QStringList{"a", "b"};
        // The literal is split so that the hex escape does not swallow the following letters.
        QTest::newRow("code page 1254") << QByteArray("\xE7i\xE7" "ek\r\n\xDDstanbul\r\n")
                                        << QStringList{"çiçek", "İstanbul"};
    }
    void reading() {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, words);
        QCOMPARE(ReadHistoryBytes(data), words);
    }

    void writingOnDisk() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("History"));
        const QString path = dir.filePath("History/hist_en2tr.txt");
        const QStringList words{"newest", "", "çiçek"};
        QVERIFY(SaveHistoryFile(path, words).ok());
        QByteArray bytes;
        QVERIFY(textfile::readAll(path, &bytes).ok());
        // Words are written in list order, each followed by CRLF, so the empty middle word appears
        // as a bare CRLF.
        QCOMPARE(bytes, QByteArray("newest\r\n\r\n\xE7i\xE7" "ek\r\n"));
        QStringList back;
        QVERIFY(LoadHistoryFile(path, &back).ok());
        QCOMPARE(back, words);
        // Saving an empty list truncates the file to zero bytes rather than leaving the old
        // content.
        QVERIFY(SaveHistoryFile(path, {}).ok());
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(LoadHistoryFile(path, &back).ok());
        QCOMPARE(back, QStringList());
        // Loading a missing file is an error.
        QVERIFY(!LoadHistoryFile(dir.filePath("History/none.txt"), &back).ok());
        // Saving into a folder that does not exist fails rather than creating it.
        QVERIFY(!SaveHistoryFile(dir.filePath("NoFolder/hist_x.txt"), words).ok());
    }

    // The lists are written only to the file they were read from; an emptied history is written
    // (zero bytes), one that never held words is not; another program's change is not replaced
    // unless asked to.
    void fileState() {
        QTemporaryDir dir;
        const QString mine = dir.filePath("hist_en2tr.txt");
        const QString other = dir.filePath("hist_tr2en.txt");
        QVERIFY(SaveHistoryFile(mine, {"a", "b"}).ok());
        QStringList words;
        QByteArray hash;
        QVERIFY(LoadHistoryFile(mine, &words, &hash).ok());
        THistoryFileState state;
        // Loaded records which file the lists belong to and the hash of its content at load time,
        // which later saves compare against.
        state.Loaded(mine, hash);
        // ShouldWrite takes a path and a word count: the loaded file with words is written, and
        // any other path is not.
        QVERIFY(state.ShouldWrite(mine, 2));
        QVERIFY(!state.ShouldWrite(other, 2));
        // Zero words are not written while nothing has changed.
        QVERIFY(!state.ShouldWrite(mine, 0));
        QVERIFY(!state.Unsaved(mine));
        state.MarkChanged();
        QVERIFY(state.Unsaved(mine));
        QVERIFY(!state.Unsaved(other));
        // After MarkChanged an emptied list must reach the file, so zero words now pass.
        QVERIFY(state.ShouldWrite(mine, 0));

        // Another program replaces the file, so its content no longer matches the recorded hash.
        QVERIFY(textfile::writeAtomically(mine, "theirs\r\n").ok());
        // Without forcing, Save refuses with ChangedOnDisk and leaves both the foreign content and
        // the unsaved mark as they were.
        const Status refused = state.Save({}, false);
        QCOMPARE(refused.code(), Status::Code::ChangedOnDisk);
        QVERIFY(refused.message().contains(mine));
        QVERIFY(state.Unsaved(mine));
        QByteArray bytes;
        QVERIFY(textfile::readAll(mine, &bytes).ok());
        QCOMPARE(bytes, QByteArray("theirs\r\n"));
        // Forcing the save overwrites the foreign content with the empty list.
        QVERIFY(state.Save({}, true).ok());
        QCOMPARE(QFileInfo(mine).size(), 0);
        QVERIFY(!state.Unsaved(mine));
        QVERIFY(state.Save({"c"}, false).ok());  // what it wrote is what it knows now

        // Unreadable drops the file from the state, so no path belongs to it any longer and even a
        // forced save refuses, leaving the c written before.
        state.Unreadable();
        QVERIFY(!state.IsFor(mine));
        QVERIFY(!state.ShouldWrite(mine, 3));
        QVERIFY(!state.Save({"x"}, true).ok());
        QVERIFY(textfile::readAll(mine, &bytes).ok());
        QCOMPARE(bytes, QByteArray("c\r\n"));
    }

    // Lines after a NUL are not shown, but a save keeps them (also in the time-stamped copy, also
    // when the lists were emptied); a file that was missing and has been made since by someone
    // else is not replaced without asking.
    void keepsWhatItCouldNotRead_data() {
        QTest::addColumn<QByteArray>("file");  // "-": none when read; "+": none, made since
        QTest::addColumn<QStringList>("save");
        QTest::addColumn<QByteArray>("written");  // the file after the save
        const QByteArray nul("alpha\r\nbeta\r\n\0gamma\r\ndelta\r\n", 26);
        // The tail starts at the NUL itself, so the NUL is written back as part of it.
        const QByteArray tail = nul.sliced(nul.indexOf('\0'));
        // The saved words come first, followed by the unread tail unchanged.
        QTest::newRow("after a nul") << nul << QStringList{"house", "alpha", "beta"}
                                     << QByteArray("house\r\nalpha\r\nbeta\r\n") + tail;
        // Even an emptied list keeps the tail, so the file is not truncated to zero bytes.
        QTest::newRow("after a nul, emptied") << nul << QStringList() << tail;
        // A NUL as the first byte hides everything after it, yet the saved word goes in front of
        // it.
        QTest::newRow("nul at the start") << QByteArray("\0x", 2) << QStringList{"a"}
                                          << QByteArray("a\r\n\0x", 5);
        QTest::newRow("no nul") << QByteArray("a\r\n") << QStringList{"b", "a"} << QByteArray("b\r\na\r\n");
        QTest::newRow("no file") << QByteArray("-") << QStringList{"house"} << QByteArray("house\r\n");
        QTest::newRow("no file, made since") << QByteArray("+") << QStringList{"house"}
                                             << QByteArray("theirs\r\nmore\r\n");
    }
    void keepsWhatItCouldNotRead() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, save);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("hist_en2tr.txt");
        THistoryFileState state;
        if (file == "-" || file == "+") {
            // absentFileHash records that the file was missing at load time, so a save expects to
            // find no file.
            state.Loaded(path, textfile::absentFileHash());
            // For "+" another program creates the file after the load, which must make the save
            // refuse.
            if (file == "+") QVERIFY(textfile::writeAtomically(path, "theirs\r\nmore\r\n").ok());
        } else {
            QVERIFY(textfile::writeAtomically(path, file).ok());
            QStringList words;
            QByteArray hash, tail;
            QVERIFY(LoadHistoryFile(path, &words, &hash, &tail).ok());
            state.Loaded(path, hash, tail);
        }
        state.MarkChanged();
        const Status s = state.Save(save, false);
        // Only the made-since row is refused, and every other row saves normally.
        QCOMPARE(s.code(), file == "+" ? Status::Code::ChangedOnDisk : Status::Code::None);
        // A refused save leaves the lists marked unsaved, while a successful one clears the mark.
        QCOMPARE(state.Unsaved(path), !s.ok());
        QByteArray bytes;
        QVERIFY(textfile::readAll(path, &bytes).ok());
        QCOMPARE(bytes, written);
        if (!s.ok()) return;
        // The time-stamped copy must hold the same bytes as the saved file, tail included.
        QVERIFY(state.SaveCopy(dir.filePath("copy.txt"), save).ok());
        QVERIFY(textfile::readAll(dir.filePath("copy.txt"), &bytes).ok());
        QCOMPARE(bytes, written);
    }

    void copyName() {
        // The copy name is the dictionary name after hist_, then the date and time in the same
        // form as the screen-shot names.
        QCOMPARE(HistoryCopyFileName("en2tr", QDateTime(QDate(2026, 12, 11), QTime(9, 5, 7))),
                 QString("History/hist_en2tr_20261211_090507.txt"));
        QCOMPARE(HistoryCopyFileName("tr2en", QDateTime(QDate(2026, 1, 2), QTime(23, 0, 0))),
                 QString("History/hist_tr2en_20260102_230000.txt"));
    }
};

// QTEST_GUILESS_MAIN runs these file tests with only a core application object.
QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
