#include <QtTest>

#include "EspeakEngine.h"
#include "PhoneMap.h"

using namespace vorn;
using E = SpeechEvent;

// The real engine: espeak-ng synthesises every request; the audio goes to the instant output
// (VORN_SPEECH_INSTANT=1, set by ctest) unless a test makes its own null sink.
namespace {

VoiceToken voiceByLanguageTag(const EspeakEngine& engine, const QString& tag) {
    for (const VoiceToken& v : engine.voices())
        if (engine.languageTag(v) == tag) return v;
    return {};
}

QStringList phoneSymbols(const QList<SpeechEvent>& phonemes) {
    QStringList out;
    for (const SpeechEvent& e : phonemes)
        if (e.d != phones::kSilence) out.append(phones::PhoneSymbol(e.d));
    return out;
}

QString wordsAt(const QString& text, const QList<SpeechEvent>& words) {
    QStringList out;
    for (const SpeechEvent& e : words) out.append(text.mid(e.a, e.b));
    return out.join('|');
}

// Every stream that starts ends, streams do not interleave, and a stream's events lie between
// its StartStream and EndStream with non-decreasing positions.
void checkStreamOrder(const QList<SpeechEvent>& events) {
    int open = 0;
    qint64 lastPos = 0;
    for (const SpeechEvent& e : events) {
        const QString what = e.toString() + " of stream " + QString::number(e.stream);
        if (e.kind == E::StartStream) {
            QVERIFY2(open == 0, qPrintable("start inside another stream: " + what));
            open = e.stream;
            lastPos = 0;
            continue;
        }
        QVERIFY2(e.stream == open, qPrintable("event outside its stream: " + what));
        QVERIFY2(e.streamPosition >= lastPos, qPrintable("position went back: " + what));
        lastPos = e.streamPosition;
        if (e.kind == E::EndStream) open = 0;
    }
    QCOMPARE(open, 0);
}

}  // namespace

class TestEspeakEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(EspeakEngine::isAvailable(&error), qPrintable(error));
        qputenv("VORN_SPEECH_INSTANT", "1");  // also when run outside ctest
    }

    void voiceList() {
        EspeakEngine engine;
        const QList<VoiceToken> voices = engine.voices();
        QVERIFY2(voices.size() > 100, qPrintable(QString::number(voices.size())));
        QCOMPARE(engine.voice(), voices.first());
        QCOMPARE(voices.first().attribute("Name"), QString("English (America)"));
        QCOMPARE(voices.first().id, QString("espeak-ng:gmw/en-US"));
        QSet<QString> ids, names;
        for (const VoiceToken& v : voices) {
            ids.insert(v.id);
            names.insert(v.attribute("Name"));
            for (const char* a : {"Name", "Vendor", "Version", "Age", "Language"})
                QVERIFY2(!v.attribute(a).isEmpty(), qPrintable(v.id + " lacks " + a));
            QCOMPARE(v.description, v.attribute("Name"));
        }
        QCOMPARE(ids.size(), voices.size());
        QCOMPARE(names.size(), voices.size());
    }

    void languageIdsOfVoices_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("en-us") << "en-us" << "409" << "English (America)";
        QTest::newRow("en-gb") << "en-gb" << "809" << "English (Great Britain)";
        QTest::newRow("tr") << "tr" << "41F" << "Turkish";
        QTest::newRow("de") << "de" << "407" << "German";
        QTest::newRow("es") << "es" << "C0A" << "Spanish (Spain)";
    }
    void languageIdsOfVoices() {
        QFETCH(QString, tag);
        QFETCH(QString, id);
        QFETCH(QString, name);
        EspeakEngine engine;
        const VoiceToken v = voiceByLanguageTag(engine, tag);
        QVERIFY2(!v.isNull(), qPrintable(tag));
        QCOMPARE(v.attribute("Language"), id);
        QCOMPARE(v.attribute("Name"), name);
    }

    // One word end to end, with its events in order and the phones of "book".
    void bookEndToEnd() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        const int stream = engine.speak("book");
        QVERIFY(rec.events().isEmpty());  // speak only queues
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 30000);
        checkStreamOrder(rec.events());
        const QList<SpeechEvent> events = rec.events();
        QCOMPARE(events.first().kind, E::StartStream);
        QCOMPARE(events.at(1).kind, E::Sentence);
        QCOMPARE(events.last().kind, E::EndStream);
        QCOMPARE(events.last().streamPosition % 2, 0);
        QVERIFY(events.last().streamPosition > 2 * 22050 / 10);  // over 0.1 s of audio

        const QList<SpeechEvent> words = rec.eventsOf(E::Word);
        QCOMPARE(words.size(), 1);
        QCOMPARE(words[0].a, 0);
        QCOMPARE(words[0].b, 4);
        QCOMPARE(words[0].text, QString("bˈʊk"));

        const QList<SpeechEvent> phonemes = rec.eventsOf(E::Phoneme);
        QCOMPARE(phoneSymbols(phonemes), (QStringList{"b", "uh", "k"}));
        QCOMPARE(phonemes.last().d, phones::kSilence);  // ends in silence
        QCOMPARE(phonemes[0].b, phones::PhoneId(u"uh"));  // next phone
        QCOMPARE(phonemes[0].text, QString("b"));
        for (const SpeechEvent& p : phonemes.mid(0, 3)) QVERIFY(p.a > 0);  // durations

        QList<int> visemes;
        for (const SpeechEvent& v : rec.eventsOf(E::Viseme)) visemes.append(v.d);
        QCOMPARE(visemes, (QList<int>{21, 4, 20, 0}));

        const QList<SpeechEvent> levels = rec.eventsOf(E::AudioLevel);
        QVERIFY(levels.size() > 3);
        int loudest = 0;
        for (const SpeechEvent& l : levels) loudest = std::max(loudest, l.a);
        QVERIFY(loudest > 5 && loudest <= 100);
        QCOMPARE(levels.last().a, 0);
        QVERIFY(!engine.isStreamActive());
    }

    // Word events point at the words of the text as given: positions are UTF-16 indices,
    // punctuation stays outside, a number read as several words is one event.
    void wordPositions_data() {
        QTest::addColumn<QString>("voiceTag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sentences");
        QTest::newRow("turkish") << "tr" << "Pijamalı hasta yağız şoföre çabucak güvendi."
                                 << "Pijamalı|hasta|yağız|şoföre|çabucak|güvendi"
                                 << "Pijamalı hasta yağız şoföre çabucak güvendi.";
        QTest::newRow("english") << "en-us" << "Hello, Smith's e-mail costs 12.5% of the sum. Next one!"
                                 << "Hello|Smith's|e-mail|costs|12.5%|of the|sum|Next|one"
                                 << "Hello, Smith's e-mail costs 12.5% of the sum.|Next one!";
        // Sentences end where the engine ends them: after "Dr." before a capital, not after
        // "approx." or "Jan." before a small letter; "in the" is one word to espeak-ng, and
        // the word after an abbreviation is reported one position early.
        QTest::newRow("abbreviations")
            << "en-us"
            << "I met Dr. smith, i.e. a man, approx. ten in Jan. last year. Dr. Brown lives in the U.S.A. now."
            << "I|met|Dr|smith|i.e. a|man|approx|ten|in|Jan|last|year|Dr|Brown|lives|in the|U.S.A|now"
            << "I met Dr. smith, i.e. a man, approx. ten in Jan. last year.|Dr.|Brown lives in the U.S.A. now.";
        QTest::newRow("german umlauts") << "de" << "Zwölf Boxkämpfer jagen Viktor."
                                        << "Zwölf|Boxkämpfer|jagen|Viktor"
                                        << "Zwölf Boxkämpfer jagen Viktor.";
        QTest::newRow("emoji before a word") << "en-us" << QString::fromUtf8("a 😀 ok")
                                             << QString::fromUtf8("a|😀|ok")
                                             << QString::fromUtf8("a 😀 ok");
    }
    void wordPositions() {
        QFETCH(QString, voiceTag);
        QFETCH(QString, text);
        QFETCH(QString, words);
        QFETCH(QString, sentences);
        EspeakEngine engine;
        QVERIFY(engine.setVoice(voiceByLanguageTag(engine, voiceTag)));
        SpeechEventRecorder rec(&engine);
        const int stream = engine.speak(text);
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 30000);
        checkStreamOrder(rec.events());
        QCOMPARE(wordsAt(text, rec.eventsOf(E::Word)), words);
        QCOMPARE(wordsAt(text, rec.eventsOf(E::Sentence)), sentences);
        for (const SpeechEvent& w : rec.eventsOf(E::Word))
            QVERIFY2(!w.text.isEmpty(), qPrintable("no IPA for " + text.mid(w.a, w.b)));
    }

    // Phone ids belong to English voices; other voices give 0 and their own IPA, and the
    // visemes still follow the mouth.
    void phonesOfOtherLanguages() {
        EspeakEngine engine;
        QVERIFY(engine.setVoice(voiceByLanguageTag(engine, "tr")));
        SpeechEventRecorder rec(&engine);
        const int stream = engine.speak("güvendi");
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 30000);
        QString ipa;
        for (const SpeechEvent& p : rec.eventsOf(E::Phoneme)) {
            QCOMPARE(p.d, 0);
            ipa += p.text;
        }
        QCOMPARE(ipa, QString("ɟyvændɪ"));
        QCOMPARE(rec.eventsOf(E::Word).first().text, QString("ɟyvændˈɪ"));
        QList<int> visemes;
        for (const SpeechEvent& v : rec.eventsOf(E::Viseme)) visemes.append(v.d);
        QCOMPARE(visemes, (QList<int>{20, 7, 18, 1, 19, 19, 6, 0}));
    }

    // A glide inside a word (espeak-ng's unnamed ";" in "alleviate") is no silence, so the
    // mouth does not close in the middle of the word.
    void noSilenceInsideAWord() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        const int stream = engine.speak("alleviate");
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 30000);
        QList<int> visemes;
        for (const SpeechEvent& v : rec.eventsOf(E::Viseme)) visemes.append(v.d);
        QVERIFY(visemes.size() > 5);
        QCOMPARE(visemes.count(0), 1);
        QCOMPARE(visemes.last(), 0);
        QCOMPARE(phoneSymbols(rec.eventsOf(E::Phoneme)),
                 (QStringList{"ax", "l", "iy", "v", "ih", "ey", "t"}));
    }

    // Every phoneme of an English voice maps to a phone of the set, over a spread of words.
    void everyEnglishPhonemeMaps_data() {
        QTest::addColumn<QString>("tag");
        QTest::newRow("en-us") << "en-us";
        QTest::newRow("en-gb") << "en-gb";
    }
    void everyEnglishPhonemeMaps() {
        QFETCH(QString, tag);
        const QString text =
            "The quick brown fox jumps over the lazy dog. Yesterday I measured the pleasure of "
            "judging thirty-three churches, hours of fire and water. Should we buy poor tourists "
            "their oranges? Bottle, button, rhythm, vision, singing, cure, hair, near, car, "
            "four, orange, tour, Europe, genre, loch.";
        EspeakEngine engine;
        QVERIFY(engine.setVoice(voiceByLanguageTag(engine, tag)));
        SpeechEventRecorder rec(&engine);
        const int stream = engine.speak(text);
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 20000);
        QStringList unmapped;
        for (const SpeechEvent& p : rec.eventsOf(E::Phoneme))
            if (p.d == 0) unmapped.append(p.text);
        QVERIFY2(unmapped.isEmpty(), qPrintable(unmapped.join(' ')));
        QVERIFY(rec.count(E::Phoneme) > 150);
    }

    // Two requests: queued, each with its own start and end, the second after the first.
    void requestsQueue() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        const int a = engine.speak("first");
        const int b = engine.speak("second");
        QCOMPARE(b, a + 1);
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(b), 30000);
        checkStreamOrder(rec.events());
        QCOMPARE(rec.count(E::StartStream), 2);
        QCOMPARE(rec.events().first().stream, a);
        QCOMPARE(wordsAt("second", rec.eventsOf(E::Word, b)), QString("second"));
    }

    // Speaking with another voice reports the change at that stream's start, once.
    void voiceChange() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        engine.speak("one");
        const VoiceToken tr = voiceByLanguageTag(engine, "tr");
        QVERIFY(engine.setVoice(tr));
        const int second = engine.speak("iki");
        const int third = engine.speak("üç");
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(third), 30000);
        const QList<SpeechEvent> changes = rec.eventsOf(E::VoiceChange);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0].stream, second);
        QCOMPARE(changes[0].voice, tr);
        // Right after the StartStream of that stream.
        const QList<SpeechEvent> all = rec.events();
        qsizetype i = 0;
        while (i < all.size() && !(all[i].kind == E::StartStream && all[i].stream == second)) ++i;
        QVERIFY(i + 1 < all.size());
        QCOMPARE(all[i + 1].kind, E::VoiceChange);
        QVERIFY(!engine.setVoice(VoiceToken{"espeak-ng:nothing", "x", {}}));
        QCOMPARE(engine.voice(), tr);
    }

    void pauseHoldsEvents() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        engine.pause();
        QVERIFY(engine.isPaused());
        const int stream = engine.speak("paused words");
        QTest::qWait(300);  // long enough for the synthesis to be done
        QVERIFY(rec.events().isEmpty());
        engine.resume();
        QVERIFY(rec.events().isEmpty());  // not from inside resume()
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 30000);
        QCOMPARE(wordsAt("paused words", rec.eventsOf(E::Word)), QString("paused|words"));
    }

    // Skip purges the queue: the stream being spoken ends, queued ones never start; speaking
    // goes on normally afterwards.
    void skipPurgesTheQueue() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        // Hold the speech inside the first stream: pause from its first word's handler.
        connect(&engine, &SpeechEngine::word, &engine, [&engine] { engine.pause(); });
        const int a = engine.speak("a long first sentence that is cut short");
        engine.speak("queued two");
        engine.speak("queued three");
        QTRY_VERIFY(engine.isPaused());
        QTest::qWait(100);
        QCOMPARE(rec.count(E::StartStream), 1);
        QCOMPARE(rec.count(E::Word), 1);
        QVERIFY(engine.isStreamActive());
        disconnect(&engine, &SpeechEngine::word, &engine, nullptr);
        QCOMPARE(engine.skipAll(), 3);
        QVERIFY(!rec.hasEnded(a));  // the end comes through the event loop
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(a), 30000);
        QVERIFY(!engine.isStreamActive());
        engine.resume();
        const int after = engine.speak("after");
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(after), 30000);
        QTest::qWait(100);
        checkStreamOrder(rec.events());
        QCOMPARE(rec.count(E::StartStream), 2);
        QCOMPARE(rec.count(E::StartStream, a + 1), 0);
        QCOMPARE(rec.count(E::StartStream, a + 2), 0);
        QCOMPARE(wordsAt("after", rec.eventsOf(E::Word, after)), QString("after"));
    }

    void skipWhenIdleDoesNothing() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        QCOMPARE(engine.skipAll(), 0);
        QTest::qWait(20);
        QVERIFY(rec.events().isEmpty());
    }

    void rateAndVolumeBounds_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("volume");
        QTest::newRow("low") << -11 << -10 << 0;
        QTest::newRow("high") << 101 << 10 << 100;
        QTest::newRow("inside") << 5 << 5 << 5;
    }
    void rateAndVolumeBounds() {
        QFETCH(int, set);
        QFETCH(int, rate);
        QFETCH(int, volume);
        EspeakEngine engine;
        engine.setRate(set);
        engine.setVolume(set);
        QCOMPARE(engine.rate(), rate);
        QCOMPARE(engine.volume(), volume);
    }

    void wordsPerMinute() {
        QCOMPARE(EspeakSynth::wordsPerMinute(-10), 80);
        QCOMPARE(EspeakSynth::wordsPerMinute(0), 175);
        QCOMPARE(EspeakSynth::wordsPerMinute(10), 525);
        QCOMPARE(EspeakSynth::wordsPerMinute(99), 525);
        for (int r = -10; r < 10; ++r)
            QVERIFY(EspeakSynth::wordsPerMinute(r) < EspeakSynth::wordsPerMinute(r + 1));
    }

    // The rate really changes the speech: the same text is shorter at +10 than at −10.
    void rateChangesTheLength() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        engine.setRate(-10);
        const int slow = engine.speak("one two three four");
        engine.setRate(10);
        const int fast = engine.speak("one two three four");
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(fast), 30000);
        const qint64 slowLength = rec.eventsOf(E::EndStream, slow).first().streamPosition;
        const qint64 fastLength = rec.eventsOf(E::EndStream, fast).first().streamPosition;
        QVERIFY2(fastLength * 3 < slowLength,
                 qPrintable(QString("%1 vs %2").arg(fastLength).arg(slowLength)));
    }

    // Volume 0 silences the audio levels the listeners see.
    void volumeScalesTheLevel() {
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        engine.setVolume(0);
        const int stream = engine.speak("silent");
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 30000);
        for (const SpeechEvent& l : rec.eventsOf(E::AudioLevel)) QCOMPARE(l.a, 0);
        QVERIFY(rec.count(E::AudioLevel) > 1);
    }

    // Odd text never crashes and always gives a complete stream.
    void oddText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << "   \n\t ";
        QTest::newRow("punctuation only") << "...?!";
        QTest::newRow("control characters") << QString("a") + QChar(0) + "b" + QChar(1) + QChar(0x1b) + "c";
        QTest::newRow("lone surrogate") << QString("x") + QChar(0xDC00) + "y";
        QTest::newRow("chinese") << "日本語のテキスト";
        QTest::newRow("arabic") << "مرحبا بالعالم";
        QTest::newRow("markup-like") << "<speak><mark name=\"1\"/> & </b>";
        QTest::newRow("very long word") << QString(3000, 'x');
        QTest::newRow("digits") << "12345678901234567890 3.14159 -0";
    }
    void oddText() {
        QFETCH(QString, text);
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        const int stream = engine.speak(text);
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 30000);
        checkStreamOrder(rec.events());
        QCOMPARE(rec.count(E::StartStream), 1);
        for (const SpeechEvent& e : rec.events()) {
            if (e.kind != E::Word && e.kind != E::Sentence) continue;
            QVERIFY(e.a >= 0 && e.b >= 0 && e.a + e.b <= text.size());
        }
    }

    // A long text: the synthesiser works in pieces and the listener gets every word.
    void longText() {
        QString text;
        for (int i = 0; i < 400; ++i) text += QString("Sentence number %1 is here. ").arg(i);
        EspeakEngine engine;
        SpeechEventRecorder rec(&engine);
        const int stream = engine.speak(text);
        // Generous: in a sanitizer build on a busy machine the synthesis took over two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 300000);
        QCOMPARE(rec.count(E::Sentence), 400);
        const QList<SpeechEvent> sentences = rec.eventsOf(E::Sentence);
        QCOMPARE(text.mid(sentences[399].a, sentences[399].b), QString("Sentence number 399 is here."));
        checkStreamOrder(rec.events());
    }

    // The real-time outputs keep pace: a stream does not end before its audio would have been
    // heard (a lower bound only: a slow machine is only later), and pausing holds it. The sound
    // device row runs where there is one (a PulseAudio server, for instance).
    void realTimePacing_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("null sink") << "null sink";
        QTest::newRow("sound device") << "sound device";
    }
    void realTimePacing() {
        QFETCH(QString, output);
        qunsetenv("VORN_SPEECH_INSTANT");
        if (output == "null sink") qputenv("VORN_SPEECH_OUTPUT", "null");
        EspeakEngine engine;
        qputenv("VORN_SPEECH_INSTANT", "1");
        qunsetenv("VORN_SPEECH_OUTPUT");
        if (engine.outputName() != output) QSKIP("no sound device here");
        SpeechEventRecorder rec(&engine);
        QElapsedTimer clock;
        clock.start();
        const int stream = engine.speak("one two three");
        QTRY_VERIFY(rec.count(E::Word) == 1);
        QVERIFY(!rec.hasEnded(stream));
        engine.pause();
        const qsizetype held = rec.events().size();
        QTest::qWait(400);
        QCOMPARE(rec.events().size(), held);
        engine.resume();
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(stream), 10000);
        const qint64 audioMs = rec.events().last().streamPosition / 2 * 1000 / 22050;
        QVERIFY2(clock.elapsed() >= audioMs * 9 / 10 + 400,
                 qPrintable(QString("%1 ms for %2 ms of audio").arg(clock.elapsed()).arg(audioMs)));
        QCOMPARE(wordsAt("one two three", rec.eventsOf(E::Word)), QString("one|two|three"));
        checkStreamOrder(rec.events());

        // Skip in the middle of real-time speech ends it at once.
        const int next = engine.speak("four five six seven eight nine ten");
        QTRY_VERIFY(rec.count(E::Word, next) == 1);
        engine.skipAll();
        QTRY_VERIFY_WITH_TIMEOUT(rec.hasEnded(next), 30000);
        QVERIFY(rec.count(E::Word, next) < 7);
        checkStreamOrder(rec.events());
    }
};

QTEST_GUILESS_MAIN(TestEspeakEngine)
#include "tst_espeakengine.moc"
