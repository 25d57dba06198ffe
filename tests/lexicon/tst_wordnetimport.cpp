// The WordNet import: a small database built here, its errors, and the real one of wordnet-base.
#include <QtTest>

#include "LexiconText.h"
#include "WordNetImport.h"

using namespace vorn;

namespace {

// A data file whose synsets lie at the offsets their lines give, after a licence header.
struct DataFile {
    // The two header lines take 39 bytes, so the first synset sits at offset 00000039.
    QByteArray bytes = "  1 licence text\n  2 more licence text\n";
    // Each added line starts with its own byte position, padded to 8 digits, which is returned for
    // use in the index lines.
    QByteArray add(const char* rest, const char* gloss) {
        const QByteArray offset = QByteArray::number(bytes.size()).rightJustified(8, '0');
        bytes += offset + ' ' + rest + " | " + gloss + "  \n";
        return offset;
    }
};

// Each part holds a name, the index text and the data text. Synsets are added in a different order
// from the sorted index, and the output follows the index.
std::vector<WordNetPart> SmallDatabase() {
    DataFile noun, verb;
    // The dog index line lists 2 synsets and 2 pointer symbols, then the two counts and two
    // offsets.
    const QByteArray dog1 = noun.add("05 n 02 dog 0 domestic_dog 0 000", "a member of the genus Canis");
    const QByteArray dog2 = noun.add("18 n 01 dog 1 000", "a dull unattractive unpleasant girl");
    const QByteArray hotdog = noun.add("13 n 01 hot_dog 0 000", "a frankfurter served hot on a bun");
    const QByteArray track = verb.add("38 v 01 dog 0 000", "go after with the intent to catch");
    const QByteArray abbey = noun.add("06 n 01 abbey 0 000", "a monastery ruled by an abbot");
    return {
        {"noun",
         "  1 licence text\n"
         "abbey n 1 0 1 0 " + abbey + "  \n"
         "dog n 2 2 @ ~ 2 1 " + dog1 + ' ' + dog2 + "  \n"
         "hot_dog n 1 0 1 0 " + hotdog + "  \n",
         noun.bytes},
        {"verb", "dog v 1 1 @ 1 0 " + track + "  \n", verb.bytes},
    };
}

}  // namespace

class TestWordNetImport : public QObject {
    Q_OBJECT
private slots:
    // One run per lemma, in byte order; its senses noun first, then verb; the file written
    // reads back with every meaning in the shown record's memo.
    void smallDatabase() {
        // Three head words (abbey, dog, hot_dog) and five senses: abbey 1, dog 3 (two nouns and a
        // verb) and hot dog 1.
        TSozcukList list;
        WordNetImportReport report;
        QVERIFY(ImportWordNetParts(SmallDatabase(), list, &report).ok());
        QCOMPARE(report.headWords, 3);
        QCOMPARE(report.senses, 5);
        QByteArray written;
        QVERIFY(LexiconTextBytes(list, &written).ok());
        // A header record "en2en" comes first. Glosses get "(n.)" or "(v.)", and underscores in
        // lemmas become spaces.
        QCOMPARE(written, QByteArray(
            "en2en\t\t01.01.2001\t0\t0\r\n"
            "abbey\t(n.) a monastery ruled by an abbot\t01.01.2001\t0\t0\r\n"
            "dog\t(n.) a member of the genus Canis\t01.01.2001\t0\t0\r\n"
            "dog\t(n.) a dull unattractive unpleasant girl\t01.01.2001\t0\t0\r\n"
            "dog\t(v.) go after with the intent to catch\t01.01.2001\t0\t0\r\n"
            "hot dog\t(n.) a frankfurter served hot on a bun\t01.01.2001\t0\t0\r\n"));
        TSozcukList back;
        QVERIFY(LoadLexiconBytes(back, written, "en2en.txt", Full).ok());
        // Of the three dog records, only the last one, row 4, is shown, and its memo holds all
        // three meanings.
        QCOMPARE(back.Items(4)->SEC, true);
        QCOMPARE(back.Items(3)->SEC, false);
        QCOMPARE(back.Items(4)->MemoSTR().count(u'\r'), 3);
        QCOMPARE(back.Items(0)->TRANSLANG(), QString("en2en"));
    }

    // Each row swaps one regex match in the noun index and leaves the rest as built.
    void brokenDatabases_data() {
        QTest::addColumn<QString>("from");  // a pattern of the noun index
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("error");
        QTest::newRow("offset beyond the data")
            << "abbey n 1 0 1 0 \\d{8}" << "abbey n 1 0 1 0 99999999"
            << "index.noun, line 2: the synset offset 99999999 lies beyond the end of data.noun";
        // Offset 40 is one byte into the synset line that starts at 39.
        QTest::newRow("offset inside a line")  // 40: one byte into the first synset line
            << "abbey n 1 0 1 0 \\d{8}" << "abbey n 1 0 1 0 00000040"
            << "index.noun, line 2: data.noun holds no synset at offset 40";
        // Claiming 3 synsets while only two offsets follow makes the line unreadable as an index
        // line.
        QTest::newRow("counts do not add up") << "dog n 2 2" << "dog n 3 2"
                                              << "index.noun, line 3: not an index line";
        QTest::newRow("no counts") << "hot_dog n 1 0 1 0 " << "hot_dog "
                                   << "index.noun, line 4: not an index line";
    }
    void brokenDatabases() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, error);
        std::vector<WordNetPart> parts = SmallDatabase();
        // The index is taken through QString to use QRegularExpression and is converted back to
        // Latin-1.
        QString index = QString::fromLatin1(parts[0].index);
        const QRegularExpression pattern(from);
        QVERIFY(index.contains(pattern));
        parts[0].index = index.replace(pattern, to).toLatin1();
        TSozcukList list;
        const Status s = ImportWordNetParts(parts, list, nullptr);
        // Only the start of the message is compared.
        QVERIFY2(!s.ok() && s.message().startsWith(error), qPrintable(s.message()));
    }

    // Debian's wordnet-base: well over 100,000 head words and 200,000 senses.
    void realDatabase() {
        // The case is skipped where the database directory is not installed.
        if (!QFileInfo::exists("/usr/share/wordnet/index.noun")) QSKIP("wordnet-base is not installed");
        TSozcukList list;
        WordNetImportReport report;
        QVERIFY(ImportWordNet("/usr/share/wordnet", list, &report).ok());
        QVERIFY2(report.headWords > 140000 && report.senses > 200000,
                 qPrintable(QString("%1 %2").arg(report.headWords).arg(report.senses)));
        // One record per sense, plus the header record at row 0.
        QCOMPARE(list.Count(), report.senses + 1);
        bool dog = false;
        // The search starts at 1, past the header, and stops at the first match.
        for (int i = 1; i < list.Count() && !dog; ++i)
            dog = list.Items(i)->NAME() == "dog" && list.Items(i)->DESCRIPTION().contains("member of the genus Canis");
        QVERIFY(dog);
    }
};

// Runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestWordNetImport)
#include "tst_wordnetimport.moc"
