/*
 * Checks the import of a dictd-style dictionary into a word list: an index of tab-separated key,
 * offset and length lines over a text file that is plain or gzip-compressed. Helpers write the
 * index numbers in the format's base-64 digits and gzip the text, and a fixture writes both files
 * into a temporary folder. The tests compare the list written back as bytes, read that output
 * again, check the report's counts, and check the error messages for damaged input.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

#include "DictdImport.h"
#include "LexiconText.h"
#include "TextFile.h"

using namespace vorn;

namespace {
// Writes v in base-64 digits, most significant first, so 0 gives "A" and 64 gives "BA"; the
// do-while makes zero produce one digit rather than none.
QByteArray b64(qint64 v) {
    static const char* d = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    do {
        out.prepend(d[v % 64]);
        v /= 64;
    } while (v > 0);
    return out;
}

QByteArray gzip(const QByteArray& in) {
    z_stream zs{};
    // 16 + MAX_WBITS asks zlib for a gzip header and trailer instead of a zlib stream.
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The 32 bytes on top of deflateBound are slack, so that a single Z_FINISH call has room to
    // finish the whole stream.
    QByteArray out(int(deflateBound(&zs, uLong(in.size()))) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// A small dictionary in the FreeDict layout: index key, then the entry text.
struct Fixture {
    QTemporaryDir dir;
    QByteArray dict, index;
    void add(const QByteArray& key, const QByteArray& text) {
        // The offset is the size of the text before this entry is appended. For example, a first
        // entry of 22 bytes gets offset "A" and length "W", and the next entry's offset is "W".
        index += key + '\t' + b64(dict.size()) + '\t' + b64(text.size()) + '\n';
        dict += text;
    }
    QString write(bool compressed) {
        const QString d = dir.filePath(compressed ? "x.dict.dz" : "x.dict");
        textfile::writeAtomically(dir.filePath("x.index"), index).message();
        textfile::writeAtomically(d, compressed ? gzip(dict) : dict).message();
        return d;
    }
};
}  // namespace

class TestDictdImport : public QObject {
    Q_OBJECT
private slots:
    void numbers() {
        qint64 v = 0;
        QVERIFY(DecodeDictdNumber(u"SaWI", &v));
        QCOMPARE(v, 18 * 64 * 64 * 64 + 26 * 64 * 64 + 22 * 64 + 8);
        QVERIFY(!DecodeDictdNumber(u"", &v));
        QVERIFY(!DecodeDictdNumber(u"a-b", &v));
        QVERIFY(!DecodeDictdNumber(u"AAAAAAAAAAA", &v));  // beyond 60 bits
    }

    void importsSensesGroupedByHeadWord() {
        for (bool compressed : {true, false}) {
            Fixture f;
            f.add("00databaseinfo", "This is the database.\n");
            f.add("a", "a /\xCB\x88""e\xC9\xAA/\n1. ilk harf\n2. bir\n");
            f.add("aback", "aback /\xC9\x99""b\xCB\x88""ak/\ngeriye do\xC4\x9Fru\n");
            f.add("a", "a\n1. la notas\xC4\xB1\n");  // the same head word once more
            f.add("abcs", "abc's\n1. alfabe \xE4\xB8\xAD\xF0\x9F\x98\x80 harfleri\n");
            f.add("x", "x /x/\n");  // no meaning
            // Mis-read Turkish letters (ý for ı), a hyphen and a letter with a foreign mark.
            f.add("y", "y\n1. ya\xC3\xBDl\xC4\xB1 \xE2\x80\x90 Gda\xC5\x84sk\n");
            const QString dictFile = f.write(compressed);
            TSozcukList list;
            DictdImportReport rep;
            const Status s = ImportDictd(f.dir.filePath("x.index"), dictFile, "en2tr", list, &rep);
            QVERIFY2(s.ok(), qPrintable(s.message()));
            QByteArray text;
            QVERIFY(LexiconTextBytes(list, &text).ok());
            // The 00databaseinfo entry is left out, and an en2tr mark opens the list.
            // Pronunciations between slashes are dropped, and each numbered sense gets its own
            // line. The second "a" entry joins the first. The head word abc's comes from the entry
            // text, not the index key. Characters that code page 1254 lacks become "?".
            QCOMPARE(text, QByteArray("en2tr\t\t01.01.2001\t0\t0\r\n"
                                      "a\tilk harf\t01.01.2001\t0\t0\r\n"
                                      "a\tbir\t01.01.2001\t0\t0\r\n"
                                      "a\tla notas\xFD\t01.01.2001\t0\t0\r\n"
                                      "aback\tgeriye do\xF0ru\t01.01.2001\t0\t0\r\n"
                                      "abc's\talfabe ?? harfleri\t01.01.2001\t0\t0\r\n"
                                      "x\t\t01.01.2001\t0\t0\r\n"
                                      "y\tya\xFDl\xFD - Gdansk\t01.01.2001\t0\t0\r\n"));
            // Six of the seven index entries count, because the info entry does not. The seven
            // senses are the seven lines after the mark, the meaningless x included. The five
            // replacements are ý, the hyphen, ń and the two characters written as "?".
            QCOMPARE(rep.entries, 6);
            QCOMPARE(rep.senses, 7);
            QCOMPARE(rep.replaced, 5);
            // What was written reads back as a dictionary: every head word once in the grid.
            TSozcukList back;
            QVERIFY(LoadLexiconBytes(back, text, "en2tr.txt", Full).ok());
            // Items(3) is the last of the three "a" lines, so it ends the run and its memo gathers
            // all three meanings.
            QCOMPARE(back.Items(3)->SEC, true);
            QCOMPARE(back.Items(3)->MemoSTR(), QString("\rilk harf\rbir\rla notası"));
            QCOMPARE(back.Items(4)->TRANSLANG(), QString("en2tr"));
        }
    }

    void errors() {
        Fixture f;
        f.add("a", "a\nbir\n");
        f.index += "broken line\n";
        const QString dictFile = f.write(true);
        TSozcukList list;
        Status s = ImportDictd(f.dir.filePath("x.index"), dictFile, "en2tr", list, nullptr);
        QVERIFY2(s.message().endsWith("x.index, line 2: not an index line (word, offset, length)"),
                 qPrintable(s.message()));

        Fixture g;
        g.add("a", "a\nbir\n");
        // Offset 0 with length ZZ, that is 63 * 64 + 63 = 4095 bytes, which reaches far past the
        // six bytes of text.
        g.index += "b\tA\tZZ\n";  // beyond the end of the text
        const QString dict2 = g.write(false);
        s = ImportDictd(g.dir.filePath("x.index"), dict2, "en2tr", list, nullptr);
        QVERIFY2(s.message().contains("x.index, line 2: the entry lies beyond the end"), qPrintable(s.message()));

        QVERIFY(!ImportDictd(g.dir.filePath("x.index"), dict2, "xx2yy", list, nullptr).ok());

        // Damaged compressed data.
        QByteArray z = gzip("a\nbir\n");
        // Byte 12 lies past the ten-byte gzip header, inside the compressed data. Cutting ten
        // bytes also removes the eight-byte trailer, so inflating fails, and the error must name
        // the file.
        z[12] = char(z[12] ^ 0x55);
        z.chop(10);
        textfile::writeAtomically(g.dir.filePath("bad.dz"), z).message();
        s = ImportDictd(g.dir.filePath("x.index"), g.dir.filePath("bad.dz"), "en2tr", list, nullptr);
        QVERIFY2(!s.ok() && s.message().contains("bad.dz"), qPrintable(s.message()));
    }
};

QTEST_GUILESS_MAIN(TestDictdImport)
#include "tst_dictdimport.moc"
