/*
 * Checks the binary table file behind LexiconList.dat and the tab-separated LanguageList.txt
 * reader. Bytes builds the expected files by hand. A file has an optional "Ver" header and a
 * 32-bit field count, then one descriptor per field (size, type, name length, name) and records in
 * which each field starts with a presence byte. A byte-exact round trip and reads of hand-made
 * files are compared against these bytes. The cases also cover calculated and lookup fields, files
 * without a header, unknown descriptors, broken files that report a byte offset, and saving that
 * refuses to overwrite a file it did not fully read.
 */
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>

#include "MemTable.h"
#include "TableFiles.h"
#include "TextFile.h"

using namespace vorn;

namespace {
// Builds a table file by hand, field by field, independently of the writer.
struct Bytes {
    // Integers are appended little-endian, with no padding between fields.
    QByteArray b;
    Bytes& raw(const QByteArray& x) { b += x; return *this; }
    Bytes& i32(qint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); return *this; }
    Bytes& i16(qint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); return *this; }
    Bytes& u8(int v) { b.append(char(v)); return *this; }
    // "Ver" is followed by the 8 bytes of the double 1.91. memcpy copies its bit pattern into an
    // integer that can be byte-swapped.
    Bytes& version() {
        raw("Ver");
        const double v = 1.91;
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char c[8];
        qToLittleEndian(bits, c);
        b.append(c, 8);
        return *this;
    }
    // A descriptor is 4 bytes of size, 2 of type, and 2 of name length counting the trailing NUL,
    // then the name and the NUL. For "Name" that is 13 bytes.
    Bytes& desc(qint32 size, qint16 type, const QByteArray& name) {
        return i32(size).i16(type).i16(qint16(name.size() + 1)).raw(name).u8(0);
    }
    // A present string is presence byte 1, a 32-bit length, then the bytes with no terminator.
    Bytes& str(const QByteArray& s) { return u8(1).i32(qint32(s.size())).raw(s); }
    Bytes& null() { return u8(0); }
    // A present boolean is presence byte 1 followed by a 16-bit 1 or 0.
    Bytes& boolean(bool v) { return u8(1).i16(v ? 1 : 0); }
    // Seven fields: strings are type 1 with their size, and Active is type 5 with 2 bytes.
    Bytes& standardDescriptors() {
        return i32(7)
            .desc(20, 1, "Name").desc(20, 1, "Description").desc(2, 5, "Active")
            .desc(20, 1, "Lang_ID_pr").desc(20, 1, "Lang_ID_sr")
            .desc(50, 1, "Voice_pr_name").desc(50, 1, "Voice_sr_name");
    }
};

// The split literal stops the hex escape \xE7 from also taking the following hex digit 'e'. The
// 8-bit bytes are read back as "Türkçe-İngilizce".
QByteArray twoRowFile() {
    Bytes f;
    f.version().standardDescriptors();
    f.str("en2tr").str("English-Turkish").boolean(true).str("409").str("041f").str("English (America)").null();
    f.str("tr2en").str("T\xFCrk\xE7" "e-\xDDngilizce").boolean(false).str("041f").str("409").null().null();
    return f.b;
}
}  // namespace

class TestTableFiles : public QObject {
    Q_OBJECT
private slots:
    // Reading and then writing gives the same bytes, including the header and the presence bytes
    // of null fields.
    void writesTheFormatByteForByte() {
        LexionListTable t;
        QVERIFY(ReadLexionListDat(t, twoRowFile(), "x.dat").ok());
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.text(1, u"Description"), QString("Türkçe-İngilizce"));
        QCOMPARE(t.value(1, u"Active").toBool(), false);
        QVERIFY(t.value(1, u"Voice_pr_name").isNull());
        QByteArray written;
        QVERIFY(LexionListDatBytes(t, &written).ok());
        QCOMPARE(written, twoRowFile());
    }

    // FileName is Name plus ".txt", and the Lang fields are looked up by exact ID in the
    // LanguageTable given to the constructor.
    void calculatedAndLookupFields() {
        LanguageTable langs;
        QVERIFY(ReadLanguageListText(langs, "ID\tLocale\tSampleSentence\r\n409\tEnglish\tHello.\r\n"
                                            "041f\tTurkish\tMerhaba.\r\n", "l").ok());
        LexionListTable t(&langs);
        QVERIFY(ReadLexionListDat(t, twoRowFile(), "x.dat").ok());
        QCOMPARE(t.text(0, u"FileName"), QString("en2tr.txt"));
        QCOMPARE(t.text(0, u"Lang_pr"), QString("English"));
        QCOMPARE(t.text(0, u"Lang_sr"), QString("Turkish"));
        t.setValue(0, u"Lang_ID_pr", QString("41F"));  // ids are compared exactly
        QCOMPARE(t.text(0, u"Lang_pr"), QString());
        const int row = t.appendRow();
        t.setValue(row, u"Name", QString("en2de"));
        QCOMPARE(t.text(row, u"FileName"), QString("en2de.txt"));  // also before any save
        // The 26 letters are cut to the 20-byte size of Name as soon as they are set, and FileName
        // follows the cut value.
        t.setValue(row, u"Name", QString("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(t.text(row, u"Name"), QString("abcdefghijklmnopqrst"));  // cut to 20
        QCOMPARE(t.text(row, u"FileName"), QString("abcdefghijklmnopqrst.txt"));
    }

    // Without "Ver", the file starts directly with the field count.
    void olderFormWithoutHeader() {
        Bytes f;
        f.standardDescriptors().str("en2tr").str("E").boolean(true).null().null().null().null();
        LexionListTable t;
        QVERIFY(ReadLexionListDat(t, f.b, "x.dat").ok());
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.text(0, u"Name"), QString("en2tr"));
        QCOMPARE(t.value(0, u"Active").toBool(), true);
    }

    // Descriptor names match whatever their case, and a descriptor with no matching field is read
    // past. The 25-character name is cut to 20.
    void unknownDescriptorsAreSkippedAndStringsCut() {
        Bytes f;
        f.version().i32(4)
            .desc(20, 1, "NAME")           // names match ignoring case
            .desc(40, 1, "Remark")         // no such field: skipped
            .desc(4, 3, "Counter")         // an integer field: 4 bytes after the presence byte
            .desc(2, 5, "active");
        f.str("a_name_longer_than_twenty").str("skip me").u8(1).i32(77).boolean(true);
        // An absent string takes only its presence byte, while the fixed-size Counter and Active
        // fields keep their value bytes after a 0. That is why the record is exactly this long.
        f.str("b").null().u8(0).i32(0).null().i16(0);
        LexionListTable t;
        QVERIFY(ReadLexionListDat(t, f.b, "x.dat").ok());
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.text(0, u"Name"), QString("a_name_longer_than_t"));
        QCOMPARE(t.value(0, u"Active").toBool(), true);
        QCOMPARE(t.text(1, u"Name"), QString("b"));
        QVERIFY(t.value(1, u"Active").isNull());
        // The file has no Description descriptor, so the field stays null.
        QVERIFY(t.value(0, u"Description").isNull());
    }

    // Offsets: "Ver" plus the double is 11 bytes, the field count ends at 15, and one "Name"
    // descriptor ends at 28. So byte 29 is the string length.
    void brokenFiles_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("error");
        const QByteArray good = twoRowFile();
        QTest::newRow("empty") << QByteArray() << 0 << "x.dat, byte 0: the file ends inside the field count";
        QTest::newRow("header only") << QByteArray("Ver") << 0
                                     << "x.dat, byte 3: the file ends inside the format version";
        // Cutting 3 bytes leaves 2 of the 3 bytes of "409" in the last record. The offset
        // reported, size minus 5, is where those string bytes start, and the first record is kept.
        QTest::newRow("cut in a record") << good.left(good.size() - 3) << 1
                                         << QString("x.dat, byte %1: the file ends inside a record").arg(good.size() - 5);
        QTest::newRow("huge field count") << Bytes().version().i32(0x7fffffff).b << 0
                                          << "x.dat, byte 11: the field count 2147483647 does not fit the file";
        QTest::newRow("negative length")
            << Bytes().version().i32(1).desc(20, 1, "Name").u8(1).i32(-5).b << 0
            << "x.dat, byte 29: field \"Name\" has a negative length";
        QTest::newRow("string longer than file")
            << Bytes().version().i32(1).desc(20, 1, "Name").u8(1).i32(1000).raw("abc").b << 0
            << "x.dat, byte 33: the file ends inside a record";
    }
    // A broken file: an error with the byte offset; the rows before it stay, and the table is
    // not written back over the file.
    void brokenFiles() {
        // Each case loads from memory and then tries to save over an on-disk copy of the same
        // bytes.
        QFETCH(QByteArray, data);
        QFETCH(int, rows);
        QFETCH(QString, error);
        LexionListTable t;
        const Status s = ReadLexionListDat(t, data, "x.dat");
        QCOMPARE(s.message(), error);
        QCOMPARE(t.rowCount(), rows);
        QVERIFY(!t.readComplete);
        QTemporaryDir dir;
        const QString path = dir.filePath("LexiconList.dat");
        // The broken bytes are put on disk first, so the refused save has a real file it could
        // have overwritten.
        QVERIFY(textfile::writeAtomically(path, data).ok());
        QVERIFY(!SaveLexionListDat(t, path).ok());
        QByteArray still;
        QVERIFY(textfile::readAll(path, &still).ok());
        QCOMPARE(still, data);
    }

    void saveAndLoadOnDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath("LexiconList.dat");
        LexionListTable t;
        const int r = t.appendRow();
        t.setValue(r, u"Name", QString("en2tr"));
        t.setValue(r, u"Active", true);
        t.setValue(r, u"Voice_sr_name", QString("Turkish"));
        QVERIFY(SaveLexionListDat(t, path).ok());
        LexionListTable back;
        QVERIFY(LoadLexionListDat(back, path).ok());
        QCOMPARE(back.text(0, u"Voice_sr_name"), QString("Turkish"));
        QCOMPARE(back.value(0, u"Active").toBool(), true);
        // A table file that was missing is not written, nor one someone made since.
        const QString missing = dir.filePath("missing.dat");
        // A failed load leaves the table unsaveable to that path.
        QVERIFY(!LoadLexionListDat(back, missing).ok());
        QVERIFY(!SaveLexionListDat(back, missing).ok());
        // Forcing readComplete shows the second guard: a file that appeared after the load gives
        // ChangedOnDisk.
        back.readComplete = true;
        QVERIFY(textfile::writeAtomically(missing, "theirs").ok());
        QCOMPARE(SaveLexionListDat(back, missing).code(), Status::Code::ChangedOnDisk);
        // With "ə" in Description, the save fails and the message names that field.
        t.setValue(r, u"Description", QString("ə"));
        const Status s = SaveLexionListDat(t, path);
        QVERIFY2(s.message().contains("Description"), qPrintable(s.message()));
    }

    // Header names match whatever their case or order, and the unknown Extra column is ignored.
    void languageList() {
        LanguageTable t;
        // This pre-existing row is gone after reading, which is why three rows are counted and not
        // four.
        t.appendRow();  // reading empties the table first
        // The split literal again keeps 'e' out of the \xE7 escape. The blank line is skipped.
        const QByteArray data =
            "locale\tid\tsamplesentence\tExtra\r\n"
            "English\t409\tThe quick brown fox.\tignored\r\n"
            "\r\n"
            "T\xFCrk\xE7" "e\t041f\r\n"
            "\t407\t" + QByteArray(250, 'x') + "\r\n";
        QVERIFY(ReadLanguageListText(t, data, "LanguageList.txt").ok());
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.text(0, u"ID"), QString("409"));
        QCOMPARE(t.text(0, u"SampleSentence"), QString("The quick brown fox."));
        QCOMPARE(t.text(1, u"Locale"), QString("Türkçe"));
        // Missing trailing columns and empty cells read as null.
        QVERIFY(t.value(1, u"SampleSentence").isNull());
        QVERIFY(t.value(2, u"Locale").isNull());
        // The 250-character sentence is cut to 200.
        QCOMPARE(t.text(2, u"SampleSentence").size(), 200);
        QCOMPARE(t.localeOf("041f"), QString("Türkçe"));
        QCOMPARE(t.localeOf("41f"), QString());
        const Status s = ReadLanguageListText(t, QByteArray("ID\r\n4\0 09\r\n", 11), "L.txt");
        QCOMPARE(s.message(), QString("L.txt, line 2: the line holds a NUL byte"));
    }
};

// Runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestTableFiles)
#include "tst_tablefiles.moc"
