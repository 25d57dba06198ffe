// The Anki deck writer: the pieces Anki relies on to update rather than double notes (guid,
// checksum, fixed ids), the escaping and the sound file names, the history's words with their
// records, and whole packages read back by Python's zipfile, sqlite3 and sox.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

#include "AnkiDeck.h"
#include "Cp1254.h"
#include "HistoryDeck.h"
#include "LexiconText.h"
#include "Sozcuk.h"
#include "WordRecorder.h"

using namespace vorn;
using namespace vorn::review;

namespace {

// A second of a 440 Hz tone as a WAV file.
QByteArray Tone(double seconds = 0.25) {
    // Samples are made one by one at 22050 per second: the default 0.25 s gives int(5512.5) = 5512
    // samples, and 0.5 s gives 11025. The peak of 8000 stays well inside the 16-bit range.
    QList<qint16> samples;
    const int rate = 22050;
    for (int i = 0; i < int(rate * seconds); ++i)
        samples << qint16(8000 * qSin(2 * M_PI * 440 * i / rate));
    // The rate passed here is the 22050 that the package test later expects every sound in the
    // package to report.
    return WavBytes(samples, rate);
}

// What tests/review/apkg_read.py makes of a package.
QJsonObject ReadWithPython(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(VORN_SOURCE_DIR "/tests/review/apkg_read.py"), file});
    // A script that hangs past 60 s or exits non-zero gets its standard error logged and yields an
    // empty object, so the calling test fails on its checks rather than blocking or reading half a
    // report.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Wraps a fixed list of notes as the source that WriteAnkiDeck reads: count says how many indexes
// it may ask for, and note returns the note at each one.
AnkiDeckSource SourceOf(const QList<AnkiNote>& notes, const QString& name = QStringLiteral("en2tr"),
                        const QString& caption = QStringLiteral("English - Turkish")) {
    AnkiDeckSource source;
    source.dictionaryName = name;
    source.dictionaryCaption = caption;
    source.count = notes.size();
    // The lambda holds its own copy of the list, so the source stays usable after the caller's
    // temporary list is gone.
    source.note = [notes](qsizetype i) { return notes[i]; };
    return source;
}

}  // namespace

class TestAnkiDeck : public QObject {
    Q_OBJECT

private slots:
    void guidIsFixedByNameAndWord() {
        // Values computed apart from this code (Anki's base-91 alphabet over the first eight
        // bytes of the SHA-1 of "vorn", name and word joined by 0x1f). A guid that changes
        // between versions would double every note at the next import.
        QCOMPARE(AnkiGuid(QStringLiteral("en2tr"), QStringLiteral("abacus")), QStringLiteral("LsMAL{<T/X"));
        // Only the letter case of the word differs from the line above, and the guid changes:
        // "Abacus" and "abacus" stay two notes.
        QCOMPARE(AnkiGuid(QStringLiteral("en2tr"), QStringLiteral("Abacus")), QStringLiteral("q%o1>1j_,("));
        // The same word under another dictionary name gets another guid, so one word exported from
        // two dictionaries never merges into one note.
        QCOMPARE(AnkiGuid(QStringLiteral("tr2en"), QStringLiteral("abacus")), QStringLiteral("za7BVTD2%!"));
        // The deck id depends on the name alone and must come out equal on every call, or a second
        // export would open a new deck.
        QCOMPARE(AnkiDeckId(QStringLiteral("en2tr")), AnkiDeckId(QStringLiteral("en2tr")));
        QVERIFY(AnkiDeckId(QStringLiteral("en2tr")) != AnkiDeckId(QStringLiteral("tr2en")));
    }

    // Each row gives the input text, the field as written into the note, and what stripping the
    // HTML must give back; fieldText checks both directions.
    void fieldText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("plain");  // what Anki strips the field to
        QTest::newRow("plain") << "abacus" << "abacus" << "abacus";
        QTest::newRow("markup is text") << "R&D <x>" << "R&amp;D &lt;x&gt;" << "R&D <x>";
        QTest::newRow("quotes") << "l'eau \"x\"" << "l&#39;eau &quot;x&quot;" << "l'eau \"x\"";
        // Each line-break form (CRLF, lone CR, lone LF) becomes exactly one <br>; stripping the
        // tags then drops the breaks, so the plain form runs the letters together.
        QTest::newRow("line breaks") << "a\r\nb\rc\nd" << "a<br>b<br>c<br>d" << "abcd";
        // Turkish letters pass through as they are, with no numeric entities.
        QTest::newRow("Turkish") << "çiçek ığdır" << "çiçek ığdır" << "çiçek ığdır";
    }
    void fieldText() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, plain);
        QCOMPARE(AnkiFieldText(text), field);
        // Stripping is applied to the escaped field, not to the original text, so the round trip
        // shows that the escaping is undone exactly.
        QCOMPARE(AnkiStripHtml(field), plain);
    }

    void checksumAsAnkiComputesIt() {
        // The first 8 hex digits of SHA-1 of the field without its HTML (values from Python).
        QCOMPARE(AnkiFieldChecksum(QStringLiteral("abacus")), 0xc0a20267u);
        // Tags are removed before hashing, so the bold word has the same checksum as the plain
        // one.
        QCOMPARE(AnkiFieldChecksum(QStringLiteral("<b>abacus</b>")), 0xc0a20267u);
        // The checksum is taken over the field as stored, entities included, so this checks that
        // they are decoded back to "R&D <x>" before hashing.
        QCOMPARE(AnkiFieldChecksum(AnkiFieldText(QStringLiteral("R&D <x>"))), 0x71320ae9u);
        // A decimal and a hex numeric entity both decode to the same letter before hashing.
        QCOMPARE(AnkiFieldChecksum(QStringLiteral("&#231;i&#xe7;ek")), 0x3ff5fb62u);  // çiçek
    }

    // Names are "vorn_", the dictionary, "_", the word and ".wav", with every character unsafe in
    // a file name replaced by one underscore.
    void soundNames_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << QStringList{"abacus"} << QStringList{"vorn_en2tr_abacus.wav"};
        QTest::newRow("unsafe characters")
            << QStringList{"a/b", "[x]<y>:\"?*^\\|", "tab\there", QString::fromUtf8("bell\x07")}
            << QStringList{"vorn_en2tr_a_b.wav", "vorn_en2tr__x__y________.wav",
                           "vorn_en2tr_tab_here.wav", "vorn_en2tr_bell_.wav"};
        // Clashes are found ignoring letter case: "run" meets the taken "Run" and gets _2. "r?n"
        // clashes only after cleaning turns it into "r_n", so the check runs on the cleaned name.
        QTest::newRow("same name, letter case aside")
            << QStringList{"Run", "run", "r/n", "r?n"}
            << QStringList{"vorn_en2tr_Run.wav", "vorn_en2tr_run_2.wav", "vorn_en2tr_r_n.wav",
                           "vorn_en2tr_r_n_2.wav"};
        QTest::newRow("Turkish kept") << QStringList{"çiçek"} << QStringList{"vorn_en2tr_çiçek.wav"};
    }
    void soundNames() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, names);
        // One taker serves all the words of a row because it remembers the names already given; a
        // fresh taker per word would never add a suffix.
        AnkiSoundNames taker;
        QStringList got;
        for (const QString& w : words) got << taker.take(QStringLiteral("en2tr"), w);
        QCOMPARE(got, names);
    }

    void longSoundNamesStayWithin120Bytes() {
        AnkiSoundNames taker;
        // 200 copies of ğ make 400 UTF-8 bytes, so the name has to be cut; the limit is counted in
        // bytes, not characters.
        const QString longWord = QString(200, QChar(0x011F));  // ğ: two bytes each
        const QString a = taker.take(QStringLiteral("en2tr"), longWord);
        const QString b = taker.take(QStringLiteral("en2tr"), longWord);
        for (const QString& name : {a, b}) {
            // The 120 bytes include the prefix, the .wav ending and, for the second name, the _2
            // suffix.
            QVERIFY2(name.toUtf8().size() <= 120, qPrintable(name));
            QVERIFY(name.endsWith(QLatin1String(".wav")));
            QVERIFY(name.startsWith(QStringLiteral("vorn_en2tr_ğğ")));
            // Decoding the UTF-8 back would change the string if a cut had split a two-byte
            // letter.
            QCOMPARE(QString::fromUtf8(name.toUtf8()), name);  // no letter cut in half
        }
        // The second take of the same long word must still differ, so the suffix survives the
        // shortening.
        QVERIFY(a != b);
        QVERIFY(b.endsWith(QLatin1String("_2.wav")));
    }

    void historyWordsWithTheirRecords() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("en2tr.txt"));
        // Two sections, each opened by a line holding the dictionary name and an empty meaning.
        // "abacus" has two records in a run, and "çiçek" and "ılık" sit in the tr2en section.
        const QString text = QStringLiteral(
            "en2tr\t\t01.01.2001\t0\t0\r\n"
            "abacus\thesap tahtası\t01.01.2001\t0\t0\r\n"
            "abacus\tsütun başlığı\t02.03.2025 10:00:00\t3\t0\r\n"
            "Bank\tbanka\t02.03.2025 10:00:00\t1\t0\r\n"
            "tr2en\t\t01.01.2001\t0\t0\r\n"
            "çiçek\tflower\t02.03.2025 10:00:00\t2\t0\r\n"
            "ılık\tlukewarm\t02.03.2025 10:00:00\t1\t0\r\n");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written with cp1254::encode rather than as UTF-8, so the Turkish letters go through the
        // loader's decoding.
        f.write(cp1254::encode(text));
        f.close();
        TSozcukList list;
        QVERIFY(LoadLexiconText(list, file, Full).ok());
        // A found word, a case-shifted one, a repeat, a word with no record, an empty line and an
        // upper-case Turkish word; the result keeps this order.
        const QStringList history{"çiçek", "bank", "abacus", "nowhere", "", "abacus", "ILIK"};
        const RecordFinder find = ShownRecordFinder(list, QStringLiteral("en2tr"));

        const QList<DeckWord> all = HistoryDeckWords(history, find, QStringLiteral("en2tr"));
        // Seven history lines, less the second "abacus" and the empty string, leave five.
        // "nowhere" is kept.
        QCOMPARE(all.size(), 5);  // the repeat and the empty line left out
        // A Turkish word is found under Turkish letter case, as `vorn` finds it.
        QCOMPARE(all[4].meaning.trimmed(), QStringLiteral("lukewarm"));
        QCOMPARE(all[0].word, QStringLiteral("çiçek"));
        // çiçek is found in the tr2en section, so it is marked secondary; abacus, in en2tr, is
        // not.
        QVERIFY(all[0].secondary);
        QCOMPARE(all[0].lookups, 2);
        QCOMPARE(all[1].word, QStringLiteral("bank"));  // found letter case aside
        QCOMPARE(all[1].meaning.trimmed(), QStringLiteral("banka"));
        // Lookups come from the last record of abacus's run (3), while the meaning joins the
        // meanings of the whole run.
        QCOMPARE(all[2].lookups, 3);  // the shown record: the last of its run
        QVERIFY(all[2].meaning.contains(QStringLiteral("hesap tahtası")));
        QVERIFY(all[2].meaning.contains(QStringLiteral("sütun başlığı")));
        QVERIFY(!all[2].secondary);
        // A word with no record stays in the list with an empty meaning instead of being dropped.
        QCOMPARE(all[3].word, QStringLiteral("nowhere"));
        QVERIFY(all[3].meaning.isEmpty());

        // With a minimum of 2 lookups only çiçek (2) and abacus (3) remain. bank and ılık have 1,
        // and nowhere has no record. History order is kept.
        const QList<DeckWord> often = HistoryDeckWords(history, find, QStringLiteral("en2tr"), 2);
        QStringList words;
        for (const DeckWord& d : often) words << d.word;
        QCOMPARE(words, (QStringList{"çiçek", "abacus"}));
    }

    void packageReadBackByPython() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("deck.apkg"));
        // The meaning opens with a CR and separates its senses with another; the Meaning field
        // must come out with one <br> between them and no leading break.
        AnkiNote abacus{QStringLiteral("abacus"), QStringLiteral("ˈæbəkəs"),
                        QStringLiteral("\rhesap tahtası\rsütun başlığı"), 3, Tone()};
        // An empty sound: this note gets an empty Audio field and adds no media file.
        AnkiNote rd{QStringLiteral("R&D <x>"), QString(), QStringLiteral("araştırma"), 1, {}};
        AnkiNote run{QStringLiteral("Run"), QStringLiteral("ɹˈʌn"), QStringLiteral("koşmak"), 2, Tone()};
        // The half-second tone tells run's sound file apart from Run's by its length.
        AnkiNote run2{QStringLiteral("run"), QStringLiteral("ɹˈʌn"), QStringLiteral("koşu"), 1, Tone(0.5)};
        QList<qsizetype> steps;
        // The progress callback records the count done so far; the first call reports 1 and the
        // last reports 4, the number of notes.
        const Status s = WriteAnkiDeck(SourceOf({abacus, rd, run, run2}), file,
                                       [&steps](qsizetype done, qsizetype) { steps << done; });
        QVERIFY2(s.ok(), qPrintable(s.message()));
        QCOMPARE(steps.first(), 1);
        QCOMPARE(steps.last(), 4);
        // After a successful write only the package is in the folder, with no temporary or hidden
        // file left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"deck.apkg"});

        const QJsonObject deck = ReadWithPython(file);
        QVERIFY(!deck.isEmpty());
        QVERIFY(deck.value("zip_test").isNull());
        // Three numbered media members for the three notes with sound; the note without audio adds
        // none.
        QCOMPARE(deck.value("members").toVariant().toStringList(),
                 (QStringList{"0", "1", "2", "collection.anki2", "media"}));
        QCOMPARE(deck.value("integrity").toString(), QStringLiteral("ok"));
        QCOMPARE(deck.value("ver").toInt(), 11);
        QCOMPARE(deck.value("tables").toVariant().toStringList(),
                 (QStringList{"cards", "col", "graves", "notes", "revlog"}));
        QCOMPARE(deck.value("indexes").toArray().size(), 7);
        // The note type is looked up by the fixed id kAnkiNoteTypeId, which every export shares.
        const QJsonObject model = deck.value("models").toObject().value(QString::number(kAnkiNoteTypeId)).toObject();
        QCOMPARE(model.value("name").toString(), QStringLiteral("Vorn Sözlük word"));
        QCOMPARE(model.value("fields").toVariant().toStringList(),
                 (QStringList{"Word", "Transcription", "Meaning", "Audio", "Dictionary", "Looked up"}));
        const QJsonObject decks = deck.value("decks").toObject();
        // The deck name joins the parent and the caption with "::", which Anki reads as a
        // sub-deck.
        QCOMPARE(decks.value(QString::number(AnkiDeckId("en2tr"))).toString(),
                 QStringLiteral("Vorn Sözlük::English - Turkish"));

        const QJsonArray notes = deck.value("notes").toArray();
        QCOMPARE(notes.size(), 4);
        const QJsonObject n0 = notes[0].toObject(), n1 = notes[1].toObject();
        QCOMPARE(n0.value("guid").toString(), AnkiGuid("en2tr", "abacus"));
        // Both checksums must match, including the second note's, whose field holds entities and
        // matches only if hashed after stripping.
        QVERIFY(n0.value("csum_ok").toBool());
        QVERIFY(n1.value("csum_ok").toBool());
        QCOMPARE(n0.value("tags").toVariant().toStringList(), (QStringList{"vorn", "en2tr"}));
        const QJsonObject f0 = n0.value("fields").toObject(), f1 = n1.value("fields").toObject();
        QCOMPARE(f0.value("Word").toString(), QStringLiteral("abacus"));
        QCOMPARE(f0.value("Transcription").toString(), QStringLiteral("ˈæbəkəs"));
        // The leading CR is dropped and the inner one becomes <br>.
        QCOMPARE(f0.value("Meaning").toString(), QStringLiteral("hesap tahtası<br>sütun başlığı"));
        QCOMPARE(f0.value("Audio").toString(), QStringLiteral("[sound:vorn_en2tr_abacus.wav]"));
        QCOMPARE(f0.value("Dictionary").toString(), QStringLiteral("English - Turkish"));
        QCOMPARE(f0.value("Looked up").toString(), QStringLiteral("3"));
        QCOMPARE(f1.value("Word").toString(), QStringLiteral("R&amp;D &lt;x&gt;"));
        // The Word field keeps the escaped text, while sfld holds it stripped back to the
        // original.
        QCOMPARE(n1.value("sfld").toString(), QStringLiteral("R&D <x>"));
        QCOMPARE(f1.value("Audio").toString(), QString());
        // The fourth note, "run", gets _2 because "Run", earlier in the note order, took the plain
        // name first.
        QCOMPARE(notes[3].toObject().value("fields").toObject().value("Audio").toString(),
                 QStringLiteral("[sound:vorn_en2tr_run_2.wav]"));

        // One new card a note, in the dictionary's deck.
        const QJsonArray cards = deck.value("cards").toArray();
        QCOMPARE(cards.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QJsonObject c = cards[i].toObject();
            // Card i belongs to note i, each in the dictionary's deck and of type 0, a new card.
            QCOMPARE(c.value("nid").toInteger(), notes[i].toObject().value("id").toInteger());
            QCOMPARE(c.value("did").toInteger(), AnkiDeckId("en2tr"));
            QCOMPARE(c.value("type").toInt(), 0);
        }
        // Every sound named in a note is in the package and sox reads it.
        const QJsonObject sounds = deck.value("sounds").toObject();
        // QJsonObject keys come out sorted, so "Run" with its capital letter comes before the
        // lower-case names.
        QCOMPARE(sounds.keys(), (QStringList{"vorn_en2tr_Run.wav", "vorn_en2tr_abacus.wav",
                                             "vorn_en2tr_run_2.wav"}));
        for (const QString& name : sounds.keys()) {
            QVERIFY2(sounds.value(name).toObject().value("sox_ok").toBool(), qPrintable(name));
            QCOMPARE(sounds.value(name).toObject().value("rate").toInt(), 22050);
        }
        // 11025 samples at 22050 Hz read back as exactly 0.5 s.
        QCOMPARE(sounds.value("vorn_en2tr_run_2.wav").toObject().value("seconds").toDouble(), 0.5);
    }

    void secondExportKeepsIdsAndGuids() {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.apkg")), b = dir.filePath(QStringLiteral("b.apkg"));
        AnkiNote one{QStringLiteral("abacus"), {}, QStringLiteral("x"), 1, {}};
        AnkiNote two{QStringLiteral("bank"), {}, QStringLiteral("y"), 1, {}};
        // a holds one note; b puts bank first and abacus second, so abacus's guid is compared
        // across positions, 0 in a and 1 in b.
        QVERIFY(WriteAnkiDeck(SourceOf({one}), a).ok());
        QVERIFY(WriteAnkiDeck(SourceOf({two, one}), b).ok());
        const QJsonObject da = ReadWithPython(a), db = ReadWithPython(b);
        // Without sounds the media map is empty and no numbered members are written.
        QCOMPARE(da.value("media").toObject(), QJsonObject());  // "{}" without sounds
        QCOMPARE(da.value("members").toVariant().toStringList(), (QStringList{"collection.anki2", "media"}));
        // Deck and note-type records are equal across the two exports, so importing both fills one
        // deck with one note type.
        QCOMPARE(da.value("decks"), db.value("decks"));
        QCOMPARE(da.value("models"), db.value("models"));
        QCOMPARE(db.value("notes").toArray()[1].toObject().value("guid"),
                 da.value("notes").toArray()[0].toObject().value("guid"));
    }

    void emptyCaptionNamesTheDeckByTheDictionary() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("d.apkg"));
        // A caption of only spaces counts as empty, so the deck is named after the dictionary;
        // with no notes the collection must still pass the integrity check.
        QVERIFY(WriteAnkiDeck(SourceOf({}, QStringLiteral("de2tr"), QStringLiteral("  ")), file).ok());
        const QJsonObject d = ReadWithPython(file);
        QCOMPARE(d.value("decks").toObject().value(QString::number(AnkiDeckId("de2tr"))).toString(),
                 QStringLiteral("Vorn Sözlük::de2tr"));
        QCOMPARE(d.value("notes").toArray().size(), 0);
        QCOMPARE(d.value("integrity").toString(), QStringLiteral("ok"));
    }

    void errorsNameTheFileAndLeaveNothing_data() {
        QTest::addColumn<QString>("target");
        // The parent folder does not exist, so the package cannot be created there.
        QTest::newRow("missing folder") << "missing/deck.apkg";
        // The target names an existing folder.
        QTest::newRow("a folder") << "folder";
    }
    void errorsNameTheFileAndLeaveNothing() {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(target);
        const Status s = WriteAnkiDeck(SourceOf({AnkiNote{QStringLiteral("a"), {}, {}, 1, Tone()}}), path);
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains(path), qPrintable(s.message()));
        // After the failure only the folder made above remains: no partial package and no
        // temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"folder"});
    }
};

QTEST_GUILESS_MAIN(TestAnkiDeck)
#include "tst_ankideck.moc"
