/*
 * Checks TextSpans, which turns espeak-ng's 1-based code point positions into QString indices and
 * into spans of whole words and sentences. It also checks WindowsLanguageId, which turns espeak-ng
 * language tags into hexadecimal id strings. Each span test builds a TextSpans over one string and
 * compares text.mid(start, length) with the expected words, so each row reads as the text it
 * should pick out. In the extendWord test, the span that snapWord returns is the one extendWord
 * grows from.
 */
#include <QtTest>

#include "LanguageId.h"
#include "TextSpans.h"

using namespace vorn;

// Positions as espeak-ng reports them (1-based code points) turned into spans of the text.
class TestSpeechText : public QObject {
    Q_OBJECT
private slots:
    void codePoints_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cp");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << "abc" << 1 << 0;
        // Six Turkish letters and a blank make seven code points of one unit each, so code point
        // 8, the "x", sits at index 7.
        QTest::newRow("turkish letters are one unit") << "ığüşöç x" << 8 << 7;
        // The emoji is code point 3 but takes indices 2 and 3, so code point 5, the "b", is at
        // index 5 rather than 4.
        QTest::newRow("after an emoji (two units)") << QString::fromUtf8("a 😀 b") << 5 << 5;
        // A position past the end clamps to the text length, and 0 clamps to index 0.
        QTest::newRow("past the end clamps") << "ab" << 9 << 2;
        QTest::newRow("zero clamps") << "ab" << 0 << 0;
        // An unpaired high surrogate counts as one code point, so code point 3 is the "b" at index
        // 2.
        QTest::newRow("lone surrogate counts once")
            << QString("a") + QChar(0xD800) + QString("b") << 3 << 2;
    }
    void codePoints() {
        QFETCH(QString, text);
        QFETCH(int, cp);
        QFETCH(int, index);
        QCOMPARE(TextSpans(text).indexOfCodePoint(cp), index);
    }

    // Word events as espeak-ng gives them (measured), snapped to the words of the text.
    void snapWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cp");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("word");
        // In s, code point 8 is the "S" of "Smith's", 16 is the "e" of "e-mail", 29 to 33 cover
        // "12.5%" and 42 is the "s" of "sum"; the event length need not match the word it snaps
        // to.
        const QString s = "Hello, Smith's e-mail costs 12.5% of the sum.";
        QTest::newRow("comma not part of it") << s << 1 << 5 << "Hello";
        QTest::newRow("possessive, length 5") << s << 8 << 5 << "Smith's";
        QTest::newRow("e-mail, length 1") << s << 16 << 1 << "e-mail";
        QTest::newRow("12.5% first of four") << s << 29 << 4 << "12.5%";
        QTest::newRow("12.5% second") << s << 30 << 4 << "12.5%";
        QTest::newRow("12.5% percent sign") << s << 33 << 1 << "12.5%";
        QTest::newRow("full stop not part of it") << s << 42 << 3 << "sum";
        // Code point 4 of "x 😀 yy" is the blank after the emoji, and the span goes back to the
        // emoji.
        QTest::newRow("in the blank goes back") << "x 😀 yy" << 4 << 1 << QString::fromUtf8("😀");
        // Code point 4 is again a blank, but after "Dr." the span moves forward to "smith". With
        // nothing after "Mr." it goes back, and leading blanks move forward.
        QTest::newRow("after an abbreviation, forward") << "Dr. smith" << 4 << 1 << "smith";
        QTest::newRow("abbreviation at the end") << "Mr.  " << 4 << 1 << "Mr";
        QTest::newRow("at the start, forward") << "  word" << 1 << 1 << "word";
        QTest::newRow("turkish") << "Pijamalı hasta yağız şoföre" << 16 << 5 << "yağız";
        QTest::newRow("quoted") << "he said \"Quoted!\" twice" << 10 << 6 << "Quoted";
        // A run of punctuation with no letters is still returned as a word.
        QTest::newRow("punctuation alone") << "a -- b" << 3 << 2 << "--";
        // A length that reaches over a blank yields a span covering both words.
        QTest::newRow("two words in one range") << "of the sum" << 1 << 6 << "of the";
    }
    void snapWord() {
        QFETCH(QString, text);
        QFETCH(int, cp);
        QFETCH(int, length);
        QFETCH(QString, word);
        const TextSpans spans(text);
        const TextSpans::Span span = spans.snapWord(cp, length);
        QCOMPARE(text.mid(span.start, span.length), word);
    }

    // Blank-only and empty texts hold no word, so the span length is 0.
    void snapWordWithoutWords() {
        const TextSpans spans("   ");
        QCOMPARE(spans.snapWord(2, 1).length, 0);
        QCOMPARE(TextSpans(QString()).snapWord(1, 0).length, 0);
    }

    // A sentence runs from the engine's sentence event to its next one, without blanks at
    // either end; what lies between is not split on full stops.
    void sentence_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cp");
        QTest::addColumn<int>("nextCp");
        QTest::addColumn<QString>("sentence");
        // In s, code point 49 is the "N" of "Next" and 60 the "t" of "third"; a next position of 0
        // runs to the end of the text.
        const QString s = "I met Dr. smith, i.e. a man, in Jan. last year. Next one!\n\nthird";
        QTest::newRow("abbreviations inside") << s << 1 << 49 << "I met Dr. smith, i.e. a man, in Jan. last year.";
        QTest::newRow("blank line dropped") << s << 49 << 60 << "Next one!";
        QTest::newRow("last runs to the end") << s << 60 << 0 << "third";
        QTest::newRow("start in blanks moves on") << "  Two words.  " << 1 << 0 << "Two words.";
        // A next position before the start gives an empty sentence.
        QTest::newRow("next before start") << "abc def" << 5 << 2 << "";
        // Code point 5 is the blank before "b"; the span stops before it and keeps both units of
        // the emoji.
        QTest::newRow("surrogates") << QString::fromUtf8("😀 a. b") << 1 << 5 << QString::fromUtf8("😀 a.");
    }
    void sentence() {
        QFETCH(QString, text);
        QFETCH(int, cp);
        QFETCH(int, nextCp);
        QFETCH(QString, sentence);
        const TextSpans::Span span = TextSpans(text).sentenceBetween(cp, nextCp);
        QCOMPARE(text.mid(span.start, span.length), sentence);
    }

    // A word event grows over the words the engine read within it, up to its next event;
    // punctuation alone does not count as read.
    void extendWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cp");
        QTest::addColumn<int>("boundCp");
        QTest::addColumn<QString>("word");
        // In s, code point 8 is "in", 15 the "U" of "U.S.A.", 25 "and" and 29 the second "in". The
        // "--" at code points 22 and 23 lies before bound 25, yet "U.S.A" does not grow over it,
        // and the final full stop is left out.
        const QString s = "points in the U.S.A. -- and in the";
        QTest::newRow("in the") << s << 8 << 15 << "in the";
        QTest::newRow("next word at once") << s << 1 << 8 << "points";
        QTest::newRow("dashes not taken") << s << 15 << 25 << "U.S.A";
        QTest::newRow("to the end") << s << 29 << 0 << "in the";
        // Bound 4 falls on the blank after "Dr.", so only "Dr" is taken.
        QTest::newRow("bound in the blank") << "Dr. smith" << 1 << 4 << "Dr";
    }
    void extendWord() {
        QFETCH(QString, text);
        QFETCH(int, cp);
        QFETCH(int, boundCp);
        QFETCH(QString, word);
        const TextSpans spans(text);
        // The starting span is snapWord with length 1, as from a word event.
        const TextSpans::Span span = spans.extendWord(spans.snapWord(cp, 1), boundCp);
        QCOMPARE(text.mid(span.start, span.length), word);
    }

    // Control characters become blanks, one for one, so positions stay; line breaks and tabs
    // stay as they are.
    void speakable() {
        // NUL, BEL and U+0085 each become one blank, so out keeps the length of text.
        const QString text = QString("a") + QChar(0) + "b" + QChar(7) + "c\t\r\nd" + QChar(0x85);
        const QString out = TextSpans(text).speakable();
        QCOMPARE(out, QString("a b c\t\r\nd "));
    }

    // Windows language ids of espeak-ng language tags.
    void languageIds_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("id");
        QTest::newRow("en-us") << "en-us" << "409";
        QTest::newRow("en-gb") << "en-gb" << "809";
        QTest::newRow("en-gb private use") << "en-gb-x-rp" << "809";
        // "tr" has no region, and the row expects the Turkish id of its likely region.
        QTest::newRow("tr, likely region") << "tr" << "41F";
        QTest::newRow("de") << "de" << "407";
        QTest::newRow("es") << "es" << "C0A";
        QTest::newRow("es-419: Mexico's id, as its voices report") << "es-419" << "80A";
        QTest::newRow("fr-fr") << "fr-fr" << "40C";
        QTest::newRow("az, with script") << "az" << "42C";
        // A region without an id of its own falls back to the id of its language.
        QTest::newRow("region without id: its language") << "ru-lv" << "419";
        // A bare language id (0x41 for Swahili) would occur inside "041f" (Turkish).
        QTest::newRow("no regional id") << "sw" << QString(kNeutralLanguageId);
        // Constructed, empty and malformed tags all give kNeutralLanguageId.
        QTest::newRow("constructed language") << "jbo" << QString(kNeutralLanguageId);
        QTest::newRow("empty") << "" << QString(kNeutralLanguageId);
        QTest::newRow("garbage") << "%%" << QString(kNeutralLanguageId);
    }
    void languageIds() {
        QFETCH(QString, tag);
        QFETCH(QString, id);
        QCOMPARE(WindowsLanguageId(tag), id);
    }
};

// QTEST_GUILESS_MAIN runs the test functions under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSpeechText)
#include "tst_speechtext.moc"
