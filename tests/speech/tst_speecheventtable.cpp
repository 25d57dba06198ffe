/*
 * Checks SpeechEventTable by feeding it speech events and reading back what it left in a
 * RecordingView. Play sends the events through a ScriptedEngine; other tests call the table's
 * handlers directly. The view's page and wordMode fields decide which displays the table writes
 * to, so the data-driven tests rerun one script under several settings and compare texts, marks,
 * styles, trace and progress lines. Every table gets a pointer to ipa_, which is filled once with
 * bracketed phone symbols, so the expected strings can tell IPA columns ("[b]") from the bare
 * symbols in PhonENG ("b"). Each test builds its own view and table, so rows share no state but
 * ipa_.
 */
#include <QtTest>

#include "PhoneMap.h"
#include "ScriptedEngine.h"
#include "SpeechEventTable.h"

using namespace vorn;
using P = SpeechPart;
using E = SpeechEvent;

namespace {

// Gives the part name used in the recorded mark and style strings; "?" is returned only for a
// value outside the six listed parts.
const char* Name(P p) {
    switch (p) {
        case P::LbIPA: return "LbIPA";
        case P::MemoIPA: return "MemoIPA";
        case P::RaText: return "RaText";
        case P::SampleList: return "SampleList";
        case P::PhonIPA: return "PhonIPA";
        case P::PhonENG: return "PhonENG";
    }
    return "?";
}

// Keeps the texts of the parts and writes every other call down.
class RecordingView : public SpeechView {
public:
    // Returned by ActivePage; the rows use 0 for the Words page, 1 for the Phonetic page and 2 for
    // any other page.
    int page = 0;
    // Returned by WordLabelMode; true by default, so a test that leaves it alone on page 0 reads
    // LbIPA rather than MemoIPA.
    bool wordMode = true;
    bool active = false;
    // SetText replaces an entry, Append extends it and TextLength reads it back, so any position
    // the table derives from a length matches what it wrote.
    QMap<P, QString> texts;
    QStringList marks;     // "RaText 3+4"
    QStringList styles;    // "RaText 0+5 italic"
    QStringList cleared;   // parts whose marks were taken off
    QStringList progress;
    QStringList trace;
    QList<int> visemes;
    QList<int> levels;
    int blinks = 0;
    // Every value passed to SetStreamActive, in call order, so a test can see the flag go true and
    // then false.
    QList<bool> activeSeen;

    int ActivePage() const override { return page; }
    bool WordLabelMode() const override { return wordMode; }
    void SetStreamActive(bool a) override {
        active = a;
        activeSeen << a;
    }
    void SetText(P p, const QString& t) override { texts[p] = t; }
    void Append(P p, const QString& t) override { texts[p] += t; }
    // A part never written reads as length 0, since value() gives an empty string for a missing
    // key.
    int TextLength(P p) const override { return int(texts.value(p).size()); }
    void MarkSpokenRange(P p, int s, int l) override {
        marks << QStringLiteral("%1 %2+%3").arg(Name(p)).arg(s).arg(l);
    }
    void SetRangeStyle(P p, int s, int l, bool italic) override {
        styles << QStringLiteral("%1 %2+%3 %4").arg(Name(p)).arg(s).arg(l).arg(italic ? "italic" : "normal");
    }
    void ClearSpokenMarks(P p) override { cleared << Name(p); }
    void Progress(const QString& line) override { progress << line; }
    void Trace(const QString& t) override { trace << t; }
    void BlinkWordLight() override { ++blinks; }
    void ShowViseme(int id) override { visemes << id; }
    void SetAudioLevel(int level) override { levels << level; }
};

// Phone id of a symbol, looked up with phones::PhoneId, used to build Phoneme events.
int Id(const char* symbol) { return phones::PhoneId(QString::fromLatin1(symbol)); }

// "book is", one sentence: b uh k / ih z, with visemes and levels.
QList<E> BookIs() {
    // The two Word events cover 0+4 and 5+2 of "book is", which is where the expected RaText and
    // SampleList word marks come from; the last Phoneme carries kSilence with empty IPA and shows
    // up in no display.
    return {E::make(E::StartStream),
            E::make(E::Sentence, 0, 7),
            E::make(E::Word, 0, 4, 0, 0, "bˈʊk"),
            E::make(E::AudioLevel, 40),
            E::make(E::Phoneme, 60, 0, 0, Id("b"), "b"),
            E::make(E::Viseme, 60, 0, 0, 21),
            E::make(E::Phoneme, 80, 0, 0, Id("uh"), "ʊ"),
            E::make(E::Phoneme, 70, 0, 0, Id("k"), "k"),
            E::make(E::Word, 5, 2, 0, 0, "ɪz"),
            E::make(E::Phoneme, 50, 0, 0, Id("ih"), "ɪ"),
            E::make(E::Phoneme, 50, 0, 0, Id("z"), "z"),
            E::make(E::Phoneme, 50, 0, 0, phones::kSilence, ""),
            E::make(E::Viseme, 50, 0, 0, 0),
            E::make(E::AudioLevel, 0),
            E::make(E::EndStream)};
}

}  // namespace

class TestSpeechEventTable : public QObject {
    Q_OBJECT

    QStringList ipa_;

    // Plays the events through a scripted engine connected to the table.
    void Play(SpeechEventTable& table, const QList<E>& script, const QString& text = "book is") {
        // The engine and context are made anew for each call and end with it; the table is
        // connected before the script is queued and spoken.
        ScriptedEngine engine({ScriptedEngine::makeVoice("v", "409")});
        QObject context;
        table.Connect(&engine, &context);
        engine.queueScript(script);
        const int stream = engine.speak(text);
        SpeechEventRecorder rec(&engine);
        // QTRY_VERIFY processes events and retries until the recorder reports this stream's end,
        // and fails the test if that does not happen in time.
        QTRY_VERIFY(rec.hasEnded(stream));
    }

private slots:
    // Runs once before the test functions; ids 1 through kLastPhone are listed in order, and every
    // table in this class receives a pointer to this list.
    void initTestCase() {
        // display symbols: the phone symbols in brackets, so the two columns can be told apart
        for (int id = 1; id <= phones::kLastPhone; ++id) ipa_ << "[" + phones::PhoneSymbol(id) + "]";
    }

    // What one stream leaves in each display, by page and speech target.
    void displays_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wordMode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("phonIpa");
        QTest::addColumn<QString>("phonEng");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("styles");
        // Word label mode writes all phones into LbIPA between "/  " and " /", with one blank
        // between words, and sets no marks or styles.
        QTest::newRow("Words, word label")
            << 0 << true << "/  [b][uh][k] [ih][z] /" << "" << "" << "" << QStringList{} << QStringList{};
        // Meaning text mode writes the phones into MemoIPA and marks each word in RaText, ending
        // with a 0+0 mark; the styles reset 0+0 to normal, set the 0+7 sentence italic and then
        // return it to normal.
        QTest::newRow("Words, meaning text")
            << 0 << false << "/  /" << " [b][uh][k] [ih][z]" << "" << ""
            << QStringList{"RaText 0+4", "RaText 5+2", "RaText 0+0"}
            << QStringList{"RaText 0+0 normal", "RaText 0+7 italic", "RaText 0+7 normal"};
        // The Phonetic page gives the same result in both word modes. PhonIPA 11+1 is the blank at
        // index 11, just after " [b][uh][k]" (11 characters). PhonENG 6+1 is the last blank of "b
        // uh k ", and at the first word PhonENG is still empty, hence 0+0.
        for (bool wordMode : {true, false})
            QTest::addRow("Phonetic, %s", wordMode ? "word label" : "meaning text")
                << 1 << wordMode << "" << "" << " [b][uh][k] [ih][z]" << "b uh k ih z "
                << QStringList{"SampleList 0+4", "PhonIPA 0+1", "PhonENG 0+0",
                               "SampleList 5+2", "PhonIPA 11+1", "PhonENG 6+1", "SampleList 0+0"}
                << QStringList{"SampleList 0+0 normal", "SampleList 0+7 italic",
                               "SampleList 0+7 normal"};
        // Page 2 gets no text, marks or styles, but the checks after the table columns still apply
        // to it.
        QTest::newRow("Localization: no display")
            << 2 << false << "" << "" << "" << "" << QStringList{} << QStringList{};
    }
    void displays() {
        QFETCH(int, page);
        QFETCH(bool, wordMode);
        RecordingView view;
        view.page = page;
        view.wordMode = wordMode;
        SpeechEventTable table(&view, &ipa_);
        Play(table, BookIs());
        QTEST(view.texts.value(P::LbIPA), "label");
        QTEST(view.texts.value(P::MemoIPA), "memo");
        QTEST(view.texts.value(P::PhonIPA), "phonIpa");
        QTEST(view.texts.value(P::PhonENG), "phonEng");
        QTEST(view.marks, "marks");
        QTEST(view.styles, "styles");
        // on every page: the stream flag around the stream, the light with each word, the
        // pictures and the meters
        QCOMPARE(view.activeSeen, (QList<bool>{true, false}));
        QCOMPARE(view.blinks, 2);
        QCOMPARE(view.visemes, (QList<int>{21, 0}));
        QCOMPARE(view.levels, (QList<int>{40, 0}));
        // Viseme progress lines are written on every page, but word progress lines only on the
        // Phonetic page.
        QCOMPARE(view.progress.filter("OnViseme").size(), 2);
        QCOMPARE(view.progress.filter("OnWord").size(), page == 1 ? 2 : 0);
        // Only the word-label Words page writes trace: a " " at each word, then one entry per
        // phone, three for "book" and two for "is"; the silence phone adds none.
        QCOMPARE(view.trace, wordMode && page == 0
                                 ? (QStringList{" ", "16", "42", "29", " ", "26", "47"})
                                 : QStringList{});
    }

    // A new stream on the Phonetic page takes the marks of the last reading off the sample list
    // (the Words page writes its text anew before each reading).
    void marksOfTheLastReadingGo_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("cleared");
        QTest::newRow("Words, meaning text") << 0 << QStringList{};
        QTest::newRow("Phonetic") << 1 << QStringList{"SampleList"};
        QTest::newRow("another page") << 2 << QStringList{};
    }
    void marksOfTheLastReadingGo() {
        RecordingView view;
        QFETCH(int, page);
        view.page = page;
        view.wordMode = false;
        SpeechEventTable table(&view, &ipa_);
        // The handlers are called directly with stream 1 and position 0, so no engine or event
        // loop is needed.
        table.StartStream(1, 0);
        QTEST(view.cleared, "cleared");
        table.Word(1, 0, 0, 3, {});
        table.EndStream(1, 0);
        QTEST(view.cleared, "cleared");  // only at the start
    }

    // On page 1 each handler writes one progress line; the list is compared whole, so any change
    // to the wording, punctuation or order of a line fails here.
    void progressLinesOnThePhoneticPage() {
        RecordingView view;
        view.page = 1;
        SpeechEventTable table(&view, &ipa_);
        table.StartStream(3, 0);
        table.Sentence(3, 10, 0, 7);
        table.Word(3, 12, 5, 2, {});
        table.Viseme(3, 14, 6);
        table.Bookmark(3, 16, 7, "mark");
        table.VoiceChange(3, 18, "Turkish");
        table.EnginePrivate(3, 20);
        table.EndStream(3, 22);
        QCOMPARE(view.progress,
                 (QStringList{"OnStartStream: stream 3, position: 0",
                              "OnSentence: stream 3, position: 10, char. pos. 0, length 7",
                              "OnWord: stream 3, position: 12, char. pos. 5, length 2",
                              "OnViseme: stream 3, position: 14, viseme 6",
                              "OnBookmark: stream 3, position 16, bookmark id 7, bookmark: mark",
                              "OnVoiceChange: stream 3, position: 18, voice: Turkish",
                              "OnEnginePrivate: stream 3, position: 20",
                              "OnEndStream: stream 3, position: 22"}));
    }

    // Sentences: one output line each; the italic mark moves from one to the next.
    void sentences_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wordMode");
        QTest::newRow("Words, meaning text") << 0 << false;
        QTest::newRow("Phonetic") << 1 << false;
        QTest::newRow("Words, word label") << 0 << true;
    }
    // Three sentences at 0+5, 6+4 and 11+3 of "cup. see. no."; the third has a word but no phone,
    // which leaves only its leading blank after the last "\n".
    void sentences() {
        QFETCH(int, page);
        QFETCH(bool, wordMode);
        RecordingView view;
        view.page = page;
        view.wordMode = wordMode;
        SpeechEventTable table(&view, &ipa_);
        const QList<E> script{E::make(E::Sentence, 0, 5), E::make(E::Word, 0, 4),
                              E::make(E::Phoneme, 0, 0, 0, Id("k")),
                              E::make(E::Sentence, 6, 4), E::make(E::Word, 6, 3),
                              E::make(E::Phoneme, 0, 0, 0, Id("s")),
                              E::make(E::Sentence, 11, 3), E::make(E::Word, 11, 2)};
        Play(table, script, "cup. see. no.");
        if (page == 1) {
            // A "\n" comes before every sentence but the first, which gives two line breaks for
            // three sentences.
            QCOMPARE(view.texts.value(P::PhonIPA), QString(" [k]\n [s]\n "));
            QCOMPARE(view.texts.value(P::PhonENG), QString("k \ns \n"));
        } else if (!wordMode) {
            QCOMPARE(view.texts.value(P::MemoIPA), QString(" [k]\n [s]\n "));
        } else {
            // In word-label mode the line breaks go to the trace as "\r\n" instead, again two for
            // three sentences.
            QCOMPARE(view.trace.filter("\r\n").size(), 2);
        }
        const QString part = page == 1 ? "SampleList" : "RaText";
        // After one 0+0 normal reset, each sentence is set italic when it begins and back to
        // normal before the next one; word-label mode on page 0 styles nothing.
        const QStringList expected =
            page == 0 && wordMode
                ? QStringList{}
                : QStringList{part + " 0+0 normal", part + " 0+5 italic", part + " 0+5 normal",
                              part + " 6+4 italic", part + " 6+4 normal", part + " 11+3 italic",
                              part + " 11+3 normal"};
        QCOMPARE(view.styles, expected);
        // FirstSentence is a public member of the table and is false after this stream.
        QCOMPARE(table.FirstSentence, false);
    }

    // Comma, silence, ids outside the set and the boundary symbols write nothing; 9 (secondary
    // stress) and the sounds do.
    void phoneIdFilter_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("written");
        // Row names give 7 as silence and 4 as the comma; 50 and -1 fall outside the set, whose
        // last id is 49.
        QTest::newRow("silence") << 7 << false;
        QTest::newRow("comma") << 4 << false;
        QTest::newRow("above the set") << 50 << false;
        QTest::newRow("negative") << -1 << false;
        QTest::newRow("first id") << 1 << true;
        QTest::newRow("zh, last") << 49 << true;
    }
    void phoneIdFilter() {
        QFETCH(int, id);
        QFETCH(bool, written);
        // Each id is tried on page 0, where the default word-label mode writes to LbIPA, and on
        // page 1, where it writes to PhonIPA; there a written id also puts its bare symbol and one
        // blank into PhonENG.
        for (int page : {0, 1}) {
            RecordingView view;
            view.page = page;
            SpeechEventTable table(&view, &ipa_);
            // No StartStream or Word call comes first, so the filter is checked outside any
            // stream.
            table.Phoneme(1, 0, id, {});
            const QString out = view.texts.value(page == 0 ? P::LbIPA : P::PhonIPA);
            QCOMPARE(!out.isEmpty(), written);
            if (written && page == 1)
                QCOMPARE(view.texts.value(P::PhonENG), phones::PhoneSymbol(id) + " ");
        }
    }

    // A voice of another language reports no phone ids: the word's own IPA is shown at its
    // first sound, once, where the phone symbols would go (not in PhonENG).
    void wordIpaForOtherLanguages_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wordMode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("label") << 0 << true << "/  kitˈap ɟˈyzel /";
        QTest::newRow("memo") << 0 << false << " kitˈap ɟˈyzel";
        QTest::newRow("Phonetic") << 1 << true << " kitˈap ɟˈyzel";
    }
    // Every phone carries id 0, so the word's own IPA is shown once, at its first phone with text.
    // The empty-text phone of the second word is passed over, and the later phones of a word add
    // nothing.
    void wordIpaForOtherLanguages() {
        QFETCH(int, page);
        QFETCH(bool, wordMode);
        QFETCH(QString, expected);
        RecordingView view;
        view.page = page;
        view.wordMode = wordMode;
        SpeechEventTable table(&view, &ipa_);
        const QList<E> script{E::make(E::Word, 0, 5, 0, 0, "kitˈap"),
                              E::make(E::Phoneme, 50, 0, 0, 0, "k"),
                              E::make(E::Phoneme, 50, 0, 0, 0, "i"),
                              E::make(E::Word, 6, 5, 0, 0, "ɟˈyzel"),
                              E::make(E::Phoneme, 50, 0, 0, 0, ""),  // a pause is no sound
                              E::make(E::Phoneme, 50, 0, 0, 0, "ɟ"),
                              E::make(E::Phoneme, 50, 0, 0, 0, "y")};
        Play(table, script, "kitap güzel");
        // Same choice of part as in displays: PhonIPA on the Phonetic page, otherwise LbIPA in
        // word-label mode and MemoIPA in meaning-text mode.
        const P part = page == 1 ? P::PhonIPA : wordMode ? P::LbIPA : P::MemoIPA;
        QCOMPARE(view.texts.value(part), expected);
        QCOMPARE(view.texts.value(P::PhonENG), QString());
    }

    // Runs on the default page 0 in word-label mode. Once a word has shown a mapped phone, an
    // unmapped one after it adds neither its own text nor the word's IPA, which leaves only "[b]".
    void englishWordsKeepTheirPhones() {
        RecordingView view;
        SpeechEventTable table(&view, &ipa_);
        table.StartStream(1, 0);
        table.Word(1, 0, 0, 4, "bˈʊk");
        table.Phoneme(1, 0, Id("b"), "b");
        table.Phoneme(1, 0, 0, "x");  // an unmapped sound after a mapped one
        table.EndStream(1, 0);
        QCOMPARE(view.texts.value(P::LbIPA), QString("/  [b] /"));
    }

    // The check is a case-sensitive search for word in a piece of text taken around the range; an
    // empty word, or a start past the end of the text, gives false.
    void spokenPieceHoldsWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("holds");
        QTest::newRow("the word itself") << "a book here" << 2 << 4 << "book" << true;
        QTest::newRow("inside a longer word") << "the books" << 4 << 5 << "book" << true;
        QTest::newRow("another word") << "a cat" << 2 << 3 << "book" << false;
        QTest::newRow("case counts") << "a Book" << 2 << 4 << "book" << false;
        QTest::newRow("at the start") << "book it" << 0 << 4 << "book" << true;
        // the piece begins one character before the range
        QTest::newRow("with the letter before") << "xbook" << 2 << 3 << "book" << true;
        QTest::newRow("empty word") << "book" << 0 << 4 << "" << false;
        QTest::newRow("past the end") << "book" << 10 << 4 << "book" << false;
    }
    void spokenPieceHoldsWord() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, word);
        // SpokenPieceHoldsWord is a free function, called with no table or view.
        QTEST(SpokenPieceHoldsWord(text, start, length, word), "holds");
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, whose event loop the QTRY_VERIFY in
// Play needs.
QTEST_GUILESS_MAIN(TestSpeechEventTable)
#include "tst_speecheventtable.moc"
