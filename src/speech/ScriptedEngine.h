#pragma once

#include <QList>
#include <QStringList>
#include <QTimer>

#include "SpeechEngine.h"

namespace vorn {

// A speech engine for tests: it speaks nothing and plays back given event sequences, with the
// same queueing, pause, skip and delivery rules as the real engine (events only through the
// event loop, in order, never from inside a call).
class ScriptedEngine : public SpeechEngine {
    Q_OBJECT
public:
    struct Request {
        int stream = 0;
        QString text;
        VoiceToken voice;  // the voice at the time of the request
        int rate = 0;
    };

    explicit ScriptedEngine(const QList<VoiceToken>& voices = {}, QObject* parent = nullptr);

    // A voice token with the six attributes, for building voice lists in tests.
    static VoiceToken makeVoice(const QString& name, const QString& languageId,
                                const QString& gender = QStringLiteral("Female"));

    QList<VoiceToken> voices() const override { return m_voices; }
    VoiceToken voice() const override { return m_voice; }
    bool setVoice(const VoiceToken& token) override;

    int speak(const QString& text) override;
    void pause() override;
    void resume() override;
    int skipAll() override;

    // The script of the next speak request (queued scripts are used one per request, in
    // order). A script gets the request's stream number on every event, and StartStream in
    // front and EndStream at the end where it lacks them. Without a queued script a request
    // plays DefaultScript(text).
    void queueScript(const QList<SpeechEvent>& events);
    // StartStream, Sentence over the trimmed text (when it has any), one Word per run of
    // non-blanks, EndStream.
    static QList<SpeechEvent> DefaultScript(const QString& text);

    // Automatic delivery (the default) delivers one event per turn of the event loop; with
    // manual delivery nothing is delivered until deliverNext() is called.
    void setManualDelivery(bool manual);
    // Delivers the next event; false when none is waiting or the engine is paused.
    bool deliverNext();
    int pendingEventCount() const { return int(m_pending.size()); }

    const QList<Request>& requests() const { return m_requests; }
    // The calls made on the engine, in order: "speak", "pause", "resume", "skip" and
    // "voice <Name>" (rate and volume are read with rate() and volume()).
    const QStringList& calls() const { return m_calls; }

private:
    void schedule();

    QList<VoiceToken> m_voices;
    VoiceToken m_voice;
    QList<QList<SpeechEvent>> m_scripts;
    QList<SpeechEvent> m_pending;
    QList<Request> m_requests;
    QStringList m_calls;
    int m_nextStream = 1;
    int m_startedStream = 0;  // stream whose StartStream was delivered and EndStream not yet
    bool m_manual = false;
    QTimer m_timer;
};

}  // namespace vorn
