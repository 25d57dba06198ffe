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
        QTest::newRow("turkish letters are one unit") << "ığüşöç x" << 8 << 7;
        QTest::newRow("after an emoji (two units)") << QString::fromUtf8("a 😀 b") << 5 << 5;
        QTest::newRow("past the end clamps") << "ab" << 9 << 2;
        QTest::newRow("zero clamps") << "ab" << 0 << 0;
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
        const QString s = "Hello, Smith's e-mail costs 12.5% of the sum.";
        QTest::newRow("comma not part of it") << s << 1 << 5 << "Hello";
        QTest::newRow("possessive, length 5") << s << 8 << 5 << "Smith's";
        QTest::newRow("e-mail, length 1") << s << 16 << 1 << "e-mail";
        QTest::newRow("12.5% first of four") << s << 29 << 4 << "12.5%";
        QTest::newRow("12.5% second") << s << 30 << 4 << "12.5%";
        QTest::newRow("12.5% percent sign") << s << 33 << 1 << "12.5%";
        QTest::newRow("full stop not part of it") << s << 42 << 3 << "sum";
        QTest::newRow("in the blank goes back") << "x 😀 yy" << 4 << 1 << QString::fromUtf8("😀");
        QTest::newRow("at the start, forward") << "  word" << 1 << 1 << "word";
        QTest::newRow("turkish") << "Pijamalı hasta yağız şoföre" << 16 << 5 << "yağız";
        QTest::newRow("quoted") << "he said \"Quoted!\" twice" << 10 << 6 << "Quoted";
        QTest::newRow("punctuation alone") << "a -- b" << 3 << 2 << "--";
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

    void snapWordWithoutWords() {
        const TextSpans spans("   ");
        QCOMPARE(spans.snapWord(2, 1).length, 0);
        QCOMPARE(TextSpans(QString()).snapWord(1, 0).length, 0);
    }

    // Sentences as espeak-ng splits them (measured): at . ! ? before a blank, at a blank line;
    // not at a decimal point, an ellipsis or a single line break.
    void sentence_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cp");
        QTest::addColumn<QString>("sentence");
        const QString s = "Hello, Smith's e-mail costs 12.5% of the sum. Next one!\nthird line\nfourth";
        QTest::newRow("first") << s << 1 << "Hello, Smith's e-mail costs 12.5% of the sum.";
        QTest::newRow("exclamation") << s << 47 << "Next one!";
        QTest::newRow("line break inside") << s << 57 << "third line\nfourth";
        QTest::newRow("ellipsis goes on")
            << "Mr. Smith went home... Yes? \"Quoted!\" he said." << 5 << "Smith went home... Yes?";
        QTest::newRow("closing quote included")
            << "Yes? \"Quoted!\" he said." << 7 << "Quoted!\"";
        QTest::newRow("blank line ends it") << "First line\nsecond\n\nafter" << 1
                                            << "First line\nsecond";
        QTest::newRow("trailing blanks dropped") << "no end mark   \n" << 1 << "no end mark";
        QTest::newRow("turkish") << "Pijamalı hasta yağız şoföre çabucak güvendi. Son." << 1
                                 << "Pijamalı hasta yağız şoföre çabucak güvendi.";
        QTest::newRow("start in blanks moves on") << "  Two words." << 1 << "Two words.";
    }
    void sentence() {
        QFETCH(QString, text);
        QFETCH(int, cp);
        QFETCH(QString, sentence);
        const TextSpans::Span span = TextSpans(text).sentenceAt(cp);
        QCOMPARE(text.mid(span.start, span.length), sentence);
    }

    // Control characters become blanks, one for one, so positions stay; line breaks and tabs
    // stay as they are.
    void speakable() {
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
        QTest::newRow("tr, likely region") << "tr" << "41F";
        QTest::newRow("de") << "de" << "407";
        QTest::newRow("es") << "es" << "C0A";
        QTest::newRow("es-419: Mexico's id, as its voices report") << "es-419" << "80A";
        QTest::newRow("fr-fr") << "fr-fr" << "40C";
        QTest::newRow("az, with script") << "az" << "42C";
        QTest::newRow("region without id: its language") << "ru-lv" << "419";
        // A bare language id (0x41 for Swahili) would occur inside "041f" (Turkish).
        QTest::newRow("no regional id") << "sw" << QString(kNeutralLanguageId);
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

QTEST_GUILESS_MAIN(TestSpeechText)
#include "tst_speechtext.moc"
