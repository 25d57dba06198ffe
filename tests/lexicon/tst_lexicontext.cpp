/*
 * Tests reading and writing word files. Each line holds a head word, meaning, date, count and
 * revision count separated by tabs, ends in CR LF, and is encoded in code page 1254. The helpers
 * build such lines with the usual date and zero counts. Reading is checked for how runs of equal
 * head words build memos, how section marks like en2tr set the language of later records, and how
 * a bad line stops reading while saving keeps the unread rest. The disk tests check that a save
 * changes only what changed and refuses unreadable, changed or unencodable files.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "Cp1254.h"
#include "LexiconText.h"
#include "TextFile.h"

using namespace vorn;

namespace {
const char* kD = "\t01.01.2001\t0\t0\r\n";  // the usual tail of a line

QByteArray lines(std::initializer_list<QByteArray> ls) {
    QByteArray out;
    for (const auto& l : ls) out += l;
    return out;
}
QByteArray line(const char* head, const char* meaning) {
    return QByteArray(head) + '\t' + meaning + kD;
}
}  // namespace

class TestLexiconText : public QObject {
    Q_OBJECT
private slots:
    void runsOfEqualHeadWords() {
        TSozcukList list;
        QVERIFY(LoadLexiconBytes(list, lines({line("a", "x"), line("a", "y"), line("b", "z")}), "f", Full).ok());
        QCOMPARE(list.Count(), 3);
        // IDs are given from 1 in reading order, and NextID is one past the last.
        QCOMPARE(list.Items(0)->ID, 1);
        QCOMPARE(list.Items(2)->ID, 3);
        QCOMPARE(list.NextID, 4);
        // SEC marks the last record of each run of equal head words. The first "a" is not last,
        // the second is, and "b" is a run of one.
        QCOMPARE(list.Items(0)->SEC, false);
        QCOMPARE(list.Items(1)->SEC, true);
        QCOMPARE(list.Items(2)->SEC, true);
        // Each memo holds the meanings of its run read so far, each led by a carriage return, so
        // the second "a" holds both.
        QCOMPARE(list.Items(0)->MemoSTR(), QString("\rx"));
        QCOMPARE(list.Items(1)->MemoSTR(), QString("\rx\ry"));
        QCOMPARE(list.Items(2)->MemoSTR(), QString("\rz"));
        QCOMPARE(list.Items(1)->DESCRIPTION(), QString("y"));
        QCOMPARE(list.Items(1)->TARIH, EncodeDateTime(2001, 1, 1));
        // With no bad line the whole file was read, so the state is Complete.
        QCOMPARE(list.ReadState, LexiconReadState::Complete);
    }

    void letterCaseSeparatesRuns() {
        TSozcukList list;
        // Turkey and turkey differ only in letter case, yet they make separate runs, so the
        // capitalised word is a run of one with SEC set.
        QVERIFY(LoadLexiconBytes(list, lines({line("Turkey", "T\xFCrkiye"), line("turkey", "hindi"),
                                              line("turkey", "baba hindi")}), "f", Full).ok());
        QCOMPARE(list.Items(0)->SEC, true);
        QCOMPARE(list.Items(0)->MemoSTR(), QString("\rTürkiye"));
        QCOMPARE(list.Items(1)->SEC, false);
        QCOMPARE(list.Items(2)->SEC, true);
        QCOMPARE(list.Items(2)->MemoSTR(), QString("\rhindi\rbaba hindi"));
    }

    void sectionMarks() {
        TSozcukList list;
        const QByteArray data = lines({line("early", "\xF6nce"), line("en2tr", "section meaning"),
                                       line("book", "kitap"), line("tr2enx", "x"),
                                       line("kitap", "book")});
        QVERIFY(LoadLexiconBytes(list, data, "f", Full).ok());
        // Records before the first mark have no language.
        QCOMPARE(list.Items(0)->TRANSLANG(), QString());
        QCOMPARE(list.Items(1)->TRANSLANG(), QString("en2tr"));
        QCOMPARE(list.Items(1)->MemoSTR(), QString());  // a mark's meaning is not gathered
        QCOMPARE(list.Items(2)->TRANSLANG(), QString("en2tr"));
        // The records after a mark take its code, and a record with a new head word starts a fresh
        // memo.
        QCOMPARE(list.Items(2)->MemoSTR(), QString("\rkitap"));
        QCOMPARE(list.Items(3)->TRANSLANG(), QString("tr2en"));  // first five characters decide
        QCOMPARE(list.Items(4)->TRANSLANG(), QString("tr2en"));
        // Not a mark: upper case, or blanks before the code push it out of the first five.
        TSozcukList other;
        QVERIFY(LoadLexiconBytes(other, lines({line("EN2TR", "x"), line(" en2tr", "y")}), "f", Full).ok());
        QCOMPARE(other.Items(0)->TRANSLANG(), QString());
        QCOMPARE(other.Items(1)->TRANSLANG(), QString());
        // Not being a mark, " en2tr" gathers its meaning like any other record.
        QCOMPARE(other.Items(1)->MemoSTR(), QString("\ry"));
    }

    // Memos are put together from the run when asked; whatever is changed afterwards (a meaning,
    // a memo, a record deleted or inserted), every other record keeps the memo it had after
    // reading. A line without a head word does not end a run, and a mark inside a run adds nothing.
    void memosKeepWhatWasRead() {
        const QByteArray data = lines({line("a", "x"), line("a", "y"), line("en2tr", "m"),
                                       "\tno head\t01.01.2001\t0\t0\r\n", line("b", "z"),
                                       line("b", " "), line("b", "w"), line("c", "v")});
        // Record 5's meaning is only blanks and adds nothing, so records 4 and 5 hold the same
        // memo.
        const QStringList read = {"\rx", "\rx\ry", "", "\rno head", "\rno head\rz",
                                  "\rno head\rz", "\rno head\rz\rw", "\rv"};
        const auto memos = [](const TSozcukList& l) {
            QStringList m;
            for (int i = 0; i < l.Count(); ++i) m << l.Items(i)->MemoSTR();
            return m;
        };
        TSozcukList list;
        QVERIFY(LoadLexiconBytes(list, data, "f", Full).ok());
        QCOMPARE(memos(list), read);
        QCOMPARE(list.Items(2)->SEC, true);
        QCOMPARE(list.Items(3)->SEC, false);  // no head word: the run goes on into "b"
        QCOMPARE(list.Items(6)->SEC, true);

        list.Items(4)->SetDESCRIPTION("changed");  // z
        list.Items(1)->SetMemoSTR("\rtyped");
        list.Insert(5, list.NewRecord());
        list.Delete(3);  // "no head", in the middle of its run
        // Index 1 takes the typed memo and the record inserted at 5 has an empty memo. Removing
        // index 3 shifts the rest down, so the changed z is now at 3.
        QStringList expected = read;
        expected[1] = "\rtyped";
        expected.insert(5, QString());
        expected.removeAt(3);
        QCOMPARE(memos(list), expected);
        QCOMPARE(list.Items(3)->DESCRIPTION(), QString("changed"));

        // The changed meaning is written; every other line as it was read.
        QByteArray written;
        QVERIFY(LexiconTextBytes(list, &written).ok());
        // Memos are not written; each line keeps its own meaning. The inserted record has no name,
        // no meaning and a zero date, which is written as 30.12.1899. The blank meaning is written
        // empty, and the deleted line is gone.
        QCOMPARE(written, lines({line("a", "x"), line("a", "y"), line("en2tr", "m"),
                                 line("b", "changed"), "\t\t30.12.1899\t0\t0\r\n", line("b", ""),
                                 line("b", "w"), line("c", "v")}));
    }

    void clearTracesMode() {
        TSozcukList list;
        // ClearTraces sets the date to 01.01.2001 and both counts to 0 whatever the line holds. It
        // also takes a line with no date, which Full reading reports as a bad date.
        QVERIFY(LoadLexiconBytes(list, "go\tgitmek\t05.06.2024 10:11:12\t7\t3\r\nno date\t\r\n", "f",
                                 ClearTraces).ok());
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Items(0)->NAME(), QString("go"));
        QCOMPARE(list.Items(0)->DESCRIPTION(), QString("gitmek"));
        QCOMPARE(list.Items(0)->TARIH, EncodeDateTime(2001, 1, 1));
        QCOMPARE(list.Items(0)->KEZ, 0);
        QCOMPARE(list.Items(0)->REVISED, 0);
        QCOMPARE(list.Items(1)->NAME(), QString("no date"));
    }

    void fieldsAreTextUpToTheNextTab() {
        TSozcukList list;
        // One tab only: the meaning is not found (no tab follows it).
        QVERIFY(LoadLexiconBytes(list, "head\tmeaning\r\n", "f", ClearTraces).ok());
        QCOMPARE(list.Items(0)->DESCRIPTION(), QString());
        QCOMPARE(list.Items(0)->MemoSTR(), QString());
        // Blanks around the meaning go; the head word is kept as it stands.
        TSozcukList list2;
        // The date may leave out seconds, a count may have a blank before it, and the last line
        // needs no CR LF.
        QVERIFY(LoadLexiconBytes(list2, " head \t  ev \t01.01.2001 10:00\t 5\t6", "f", Full).ok());
        QCOMPARE(list2.Items(0)->NAME(), QString(" head "));
        QCOMPARE(list2.Items(0)->DESCRIPTION(), QString("ev"));
        QCOMPARE(list2.Items(0)->KEZ, 5);
        QCOMPARE(list2.Items(0)->REVISED, 6);
    }

    void badLines_data() {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty line") << QByteArray("\r\n") << "f.txt, line 3: '' is not a valid date and time";
        QTest::newRow("one tab") << QByteArray("c\tz\r\n") << "f.txt, line 3: '' is not a valid date and time";
        QTest::newRow("bad date") << QByteArray("c\tz\t31.02.2001\t0\t0\r\n")
                                  << "f.txt, line 3: '31.02.2001' is not a valid date and time";
        QTest::newRow("bad count") << QByteArray("c\tz\t01.01.2001\tfive\t0\r\n")
                                   << "f.txt, line 3: 'five' is not a valid integer value";
        QTest::newRow("count too big") << QByteArray("c\tz\t01.01.2001\t9999999999\t0\r\n")
                                       << "f.txt, line 3: '9999999999' is not a valid integer value";
        QTest::newRow("four fields") << QByteArray("c\tz\t01.01.2001\t5\r\n")
                                     << "f.txt, line 3: '' is not a valid integer value";
        // The last field runs to the end of the line, so the extra fields join it and it is no
        // longer a number.
        QTest::newRow("six fields") << QByteArray("c\tz\t01.01.2001\t5\t1\t2\r\n")
                                    << "f.txt, line 3: '1\t2' is not a valid integer value";
        // The explicit length 21 keeps the bytes after the embedded NUL, where the C-string
        // constructor would stop.
        QTest::newRow("nul byte") << QByteArray("c\tz\0\t01.01.2001\t5\t1\r\n", 21)
                                  << "f.txt, line 3: the line holds a NUL byte";
    }
    // Reading stops at the bad line with the records before it; saving writes those records and
    // then the unread lines as they were, so nothing of the file is lost.
    void badLines() {
        QFETCH(QByteArray, bad);
        QFETCH(QString, error);
        const QByteArray good = lines({line("a", "x"), line("a", "y")});
        const QByteArray after = lines({line("d", "w"), "tail without ending"});
        TSozcukList list;
        const Status s = LoadLexiconBytes(list, good + bad + after, "f.txt", Full);
        QCOMPARE(s.message(), error);
        QCOMPARE(list.Count(), 2);
        // The run of "a" is closed at the bad line, so the second "a" still ends its run.
        QCOMPARE(list.Items(1)->SEC, true);
        QCOMPARE(list.ReadState, LexiconReadState::Partial);
        QByteArray written;
        QVERIFY(LexiconTextBytes(list, &written).ok());
        // The unread lines follow the records byte for byte, including the last one without CR LF.
        QCOMPARE(written, good + bad + after);
    }

    void midnightAndTimeRoundTrip() {
        TSozcukList list;
        auto r = list.NewRecord();
        r->SetNAME(QStringLiteral("gece"));
        r->SetDESCRIPTION(QStringLiteral("  night "));
        r->TARIH = EncodeDateTime(2001, 1, 1);
        list.Add(std::move(r));
        r = list.NewRecord();
        r->SetNAME(QStringLiteral(" gün "));
        r->SetDESCRIPTION(QStringLiteral("day"));
        r->TARIH = EncodeDateTime(2026, 12, 11, 9, 5, 7);
        r->KEZ = 12;
        r->REVISED = -1;
        list.Add(std::move(r));
        QByteArray bytes;
        QVERIFY(LexiconTextBytes(list, &bytes).ok());
        // At midnight only the date is written; otherwise the time with seconds follows. Blanks
        // around the head word and the meaning are dropped on writing, though reading keeps them
        // on the head word. A negative revision count is kept.
        QCOMPARE(bytes, QByteArray("gece\tnight\t01.01.2001\t0\t0\r\n"
                                   "g\xFCn\tday\t11.12.2026 09:05:07\t12\t-1\r\n"));
        TSozcukList back;
        QVERIFY(LoadLexiconBytes(back, bytes, "f", Full).ok());
        QCOMPARE(back.Items(0)->TARIH, list.Items(0)->TARIH);
        QCOMPARE(back.Items(1)->TARIH, list.Items(1)->TARIH);
        QCOMPARE(back.Items(1)->NAME(), QString("gün"));
    }

    void filesOnDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath("en2tr.txt");
        const QByteArray original = lines({line("en2tr", ""), "\xE7i\xE7" "ek\tflower\t02.03.2004 05:06:07\t3\t4\r\n",
                                           line("do\xF0u", "east")});
        QVERIFY(textfile::writeAtomically(path, original).ok());
        TSozcukList list;
        QVERIFY(LoadLexiconText(list, path, Full).ok());
        QCOMPARE(list.Items(1)->NAME(), QString("çiçek"));
        QCOMPARE(list.Items(2)->NAME(), QString("doğu"));
        list.Items(1)->KEZ = 4;
        QVERIFY(SaveLexiconText(list, path).ok());
        QByteArray after;
        QVERIFY(textfile::readAll(path, &after).ok());
        // Only the changed count differs from the original; every other byte is as it was read.
        QCOMPARE(after, QByteArray(original).replace("\t3\t4", "\t4\t4"));
        // No temporary or backup file is left beside the word file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"en2tr.txt"});
    }

    void unreadableFileIsNeverReplaced() {
        QTemporaryDir dir;
        // A folder where the word file should be: unreadable, and saving is refused.
        QVERIFY(QDir(dir.path()).mkdir("en2tr.txt"));
        TSozcukList list;
        const Status s = LoadLexiconText(list, dir.filePath("en2tr.txt"), Full);
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains("en2tr.txt"), qPrintable(s.message()));
        // A folder in place of the file reads as Unreadable, and the save refuses rather than
        // replace it.
        QCOMPARE(list.ReadState, LexiconReadState::Unreadable);
        const Status save = SaveLexiconText(list, dir.filePath("en2tr.txt"));
        QVERIFY(!save.ok());
        QVERIFY(QFileInfo(dir.filePath("en2tr.txt")).isDir());

        // A missing file: an error naming it; saving creates the file.
        TSozcukList missing;
        const Status m = LoadLexiconText(missing, dir.filePath("tr2en.txt"), Full);
        QVERIFY(m.message().contains("tr2en.txt"));
        // A missing file is reported but leaves the state Missing, and in that state a save may
        // create the file.
        QCOMPARE(missing.ReadState, LexiconReadState::Missing);
        QVERIFY(SaveLexiconText(missing, dir.filePath("tr2en.txt")).ok());
        QVERIFY(QFileInfo::exists(dir.filePath("tr2en.txt")));

        // A file someone else made after it was found missing is not replaced without asking.
        TSozcukList later;
        QVERIFY(!LoadLexiconText(later, dir.filePath("de2en.txt"), Full).ok());
        const QByteArray theirs = line("Haus", "house");
        QVERIFY(textfile::writeAtomically(dir.filePath("de2en.txt"), theirs).ok());
        // The list remembers that the file was missing, so a file that appeared since counts as
        // changed.
        QCOMPARE(SaveLexiconText(later, dir.filePath("de2en.txt")).code(), Status::Code::ChangedOnDisk);
        QByteArray still;
        QVERIFY(textfile::readAll(dir.filePath("de2en.txt"), &still).ok());
        QCOMPARE(still, theirs);
        QVERIFY(SaveLexiconText(later, dir.filePath("de2en.txt"), /*overwriteChanged=*/true).ok());
    }

    // Clearing the traces reads the file anew and writes it back: only a file that was read whole
    // and is unchanged since may be, so no meaning of a line the reading did not take is lost.
    void readWholeAndUnchanged_data() {
        QTest::addColumn<QByteArray>("file");    // "folder": a folder in its place, "": none
        QTest::addColumn<QByteArray>("changed");  // what is on disk when checked, if not the file
        QTest::addColumn<QString>("error");       // empty: allowed
        const QByteArray good = lines({line("kitap", "book"), line("defter", "notebook")});
        QTest::newRow("read whole") << good << QByteArray() << "";
        QTest::newRow("stopped at a meaning without its tab")
            << lines({line("ev", "house"), "kitap\tbook\r\n", "defter\tnotebook\t\r\n"})
            << QByteArray() << "w.txt, line 2: the reading stopped";
        QTest::newRow("changed since it was read") << good << lines({"kitap\tbook\r\n"})
                                                   << "w.txt was changed by another program";
        QTest::newRow("unreadable") << QByteArray("folder") << QByteArray() << "w.txt was not read";
        QTest::newRow("missing") << QByteArray() << QByteArray() << "w.txt was not read";
    }
    void readWholeAndUnchanged() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, changed);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath("w.txt");
        if (file == "folder") QVERIFY(QDir(dir.path()).mkdir("w.txt"));
        else if (!file.isEmpty()) QVERIFY(textfile::writeAtomically(path, file).ok());
        // The load's status is ignored because several rows expect it to fail; the check must
        // judge from the list's state alone.
        TSozcukList list;
        (void)LoadLexiconText(list, path, Full);
        if (!changed.isEmpty()) QVERIFY(textfile::writeAtomically(path, changed).ok());
        const Status s = CheckReadWholeAndUnchanged(list, path);
        QCOMPARE(s.ok(), error.isEmpty());
        // Messages begin with the file's full path, hence dir.filePath(error); for the allowed row
        // the prefix is empty.
        QVERIFY2(s.message().startsWith(error.isEmpty() ? QString() : dir.filePath(error)),
                 qPrintable(s.message()));
        // ChangedOnDisk is expected exactly for the row whose file was replaced after reading.
        QCOMPARE(s.code() == Status::Code::ChangedOnDisk, !changed.isEmpty());
    }

    void unmappableCharactersRefuseTheSave() {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.txt");
        QVERIFY(textfile::writeAtomically(path, "old\r\n").ok());
        TSozcukList list;
        auto r = list.NewRecord();
        r->SetNAME(QStringLiteral("schwa ə"));
        list.Add(std::move(r));
        // ə has no byte in code page 1254. The save is refused, its message names the text and the
        // code page, and the old file stays as it was.
        const Status s = SaveLexiconText(list, path);
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains("schwa ə") && s.message().contains("1254"), qPrintable(s.message()));
        QByteArray still;
        QVERIFY(textfile::readAll(path, &still).ok());
        QCOMPARE(still, QByteArray("old\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestLexiconText)
#include "tst_lexicontext.moc"
