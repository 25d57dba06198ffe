/*
 * Checks the scripted engine against the event rules. Each speak() returns the next stream number
 * from 1, and nothing is emitted inside speak(). Each request's events are wrapped in
 * StartStream/EndStream, and the default script marks the sentence and its words by offset and
 * length. Further tests cover manual one-at-a-time delivery, pause and resume, skipAll, and
 * clamping of voice, rate and volume settings. The kinds helper flattens events to "stream:event"
 * strings so whole sequences compare at once.
 */
#include <QtTest>

#include "ScriptedEngine.h"

using namespace vorn;
using E = SpeechEvent;

namespace {

QStringList kinds(const QList<SpeechEvent>& events) {
    QStringList out;
    // The stream number prefix keeps events of different requests apart in one list.
    for (const SpeechEvent& e : events) out.append(QString::number(e.stream) + ":" + e.toString());
    return out;
}

}  // namespace

// The scripted engine stands in for the real one in window tests: it must keep the same rules.
class TestScriptedEngine : public QObject {
    Q_OBJECT
private slots:
    void defaultScriptMarksTheWords() {
        ScriptedEngine engine;
        SpeechEventRecorder rec(&engine);
        engine.speak(" two  words ");
        QTRY_VERIFY(rec.hasEnded(1));
        // For " two  words ", the sentence spans indices 1 to 10 (length 10). The words are "two"
        // at 1 (length 3) and "words" at 6 (length 5), and the double space is skipped.
        QCOMPARE(kinds(rec.events()), (QStringList{"1:StartStream", "1:Sentence(1,10)",
                                                   "1:Word(1,3)", "1:Word(6,5)", "1:EndStream"}));
    }

    // A script gets the request's stream number and is wrapped in StartStream/EndStream.
    void scriptsAreWrappedAndQueued() {
        ScriptedEngine engine;
        SpeechEventRecorder rec(&engine);
        // The script's events carry stream 50 but are reported as stream 1, the request that used
        // them. The second speak falls back to the default script.
        engine.queueScript({E::make(E::Phoneme, 50, 0, 0, 7), E::make(E::Viseme, 50, 0, 0, 21)});
        const int first = engine.speak("b");
        const int second = engine.speak("c");
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
        QVERIFY(rec.events().isEmpty());  // nothing from inside speak()
        QTRY_VERIFY(rec.hasEnded(2));
        QCOMPARE(kinds(rec.events()),
                 (QStringList{"1:StartStream", "1:Phoneme(7)", "1:Viseme(21)", "1:EndStream",
                              "2:StartStream", "2:Sentence(0,1)", "2:Word(0,1)",
                              "2:EndStream"}));
    }

    void streamActiveFollowsTheEvents() {
        ScriptedEngine engine;
        engine.setManualDelivery(true);
        engine.speak("x");
        // speak() alone does not make a stream active; delivering its StartStream does.
        QVERIFY(!engine.isStreamActive());
        QVERIFY(engine.deliverNext());  // StartStream
        QVERIFY(engine.isStreamActive());
        while (engine.deliverNext()) {
        }
        QVERIFY(!engine.isStreamActive());
    }

    void pauseHoldsAndResumeGoesOn() {
        ScriptedEngine engine;
        SpeechEventRecorder rec(&engine);
        engine.pause();
        engine.speak("held");
        QTest::qWait(20);
        QVERIFY(rec.events().isEmpty());
        QVERIFY(engine.isPaused());
        engine.resume();
        QTRY_VERIFY(rec.hasEnded(1));
    }

    // Skip: the started stream ends, queued ones never start.
    void skipEndsTheStartedStreamOnly() {
        ScriptedEngine engine;
        SpeechEventRecorder rec(&engine);
        engine.setManualDelivery(true);
        engine.speak("one two three");
        engine.speak("queued");
        QVERIFY(engine.deliverNext());  // StartStream of 1
        QVERIFY(engine.deliverNext());  // its sentence
        // skipAll reports 2 here, with one stream started and one queued. Stream 1 then gets only
        // its EndStream, its words are dropped, and stream 2 emits nothing.
        QCOMPARE(engine.skipAll(), 2);
        while (engine.deliverNext()) {
        }
        QCOMPARE(kinds(rec.events()),
                 (QStringList{"1:StartStream", "1:Sentence(0,13)", "1:EndStream"}));
        QVERIFY(!engine.isStreamActive());
        QCOMPARE(engine.calls(), (QStringList{"speak", "speak", "skip"}));
    }

    void voicesAndSettings() {
        const VoiceToken en = ScriptedEngine::makeVoice("Anna", "409");
        const VoiceToken tr = ScriptedEngine::makeVoice("Filiz", "41F");
        ScriptedEngine engine({en, tr});
        QCOMPARE(engine.voice().attribute("Name"), QString("Anna"));
        QVERIFY(engine.setVoice(tr));
        // A voice not in the engine's list is refused, and the current voice stays.
        QVERIFY(!engine.setVoice(ScriptedEngine::makeVoice("Other", "407")));
        QCOMPARE(engine.voice().attribute("Language"), QString("41F"));
        engine.setRate(25);
        engine.setVolume(-3);
        // Rate is clamped to at most 10 and volume to at least 0. Requests record the clamped
        // value.
        QCOMPARE(engine.rate(), 10);
        QCOMPARE(engine.volume(), 0);
        engine.speak("merhaba");
        QCOMPARE(engine.requests().first().voice.attribute("Name"), QString("Filiz"));
        QCOMPARE(engine.requests().first().rate, 10);
    }
};

QTEST_GUILESS_MAIN(TestScriptedEngine)
#include "tst_scriptedengine.moc"
