#pragma once

#include <QHash>
#include <QTimer>
#include <deque>
#include <memory>
#include <mutex>

#include "AudioOutput.h"
#include "EspeakSynth.h"
#include "SpeechEngine.h"

namespace vorn {

// The program's speech engine: espeak-ng voices, synthesised on a worker thread, played
// through the sound device (or paced by a null sink without one), events delivered on the
// thread that made the engine as the audio reaches them.
//
// Voices: every espeak-ng voice, English (America) first (it is the engine's voice at start),
// then the rest in espeak-ng's order. Attributes: Name (espeak-ng's voice name), Vendor
// "eSpeak NG", Version (the library's), Age "Adult" (espeak-ng leaves it open) or the age in
// years, Gender "Male"/"Female" as espeak-ng says, Language (WindowsLanguageId of the voice's
// language); id "espeak-ng:" + the voice file ("espeak-ng:gmw/en-US").
//
// Pacing: each event carries its position in the audio and is delivered when playback gets
// there. StartStream comes on the next turn of the event loop when the engine is idle (the
// first samples follow as soon as espeak-ng has them), otherwise when the streams before have
// been played; EndStream when the stream's last sample has been played. With VORN_SPEECH_INSTANT=1 everything counts as played as soon as it is
// synthesised (tests): the order of events stays the same.
class EspeakEngine : public SpeechEngine {
    Q_OBJECT
public:
    explicit EspeakEngine(QObject* parent = nullptr);
    ~EspeakEngine() override;

    // Whether espeak-ng works here; otherwise the reason. An engine without it has no voices and
    // its requests give just their StartStream and EndStream.
    static bool isAvailable(QString* error = nullptr);

    QList<VoiceToken> voices() const override { return m_voices; }
    VoiceToken voice() const override { return m_voice; }
    bool setVoice(const VoiceToken& token) override;

    int speak(const QString& text) override;
    void pause() override;
    void resume() override;
    int skipAll() override;

    // The espeak-ng language tag of a voice of this engine ("en-us"), "" for others.
    QString languageTag(const VoiceToken& token) const;
    // What the audio goes to: "sound device", "null sink" or "instant".
    QString outputName() const { return m_output->kindName(); }

protected:
    void volumeChanged(int volume) override;

private:
    struct Timed {
        qint64 at = 0;  // sample position on the output's timeline
        SpeechEvent event;
        bool evenWhenPaused = false;
    };

    void beginStream(int stream);
    void drainInbox();
    void onChunk(SynthChunk chunk);
    void process();
    void schedule(qint64 played);

    QList<VoiceToken> m_voices;
    QHash<QString, QString> m_languageTags;  // voice id -> espeak-ng language tag
    VoiceToken m_voice;
    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<EspeakSynth> m_synth;
    QTimer m_timer;
    std::mutex m_inboxMutex;
    std::deque<SynthChunk> m_inbox;  // chunks handed over by the worker
    bool m_drainPosted = false;
    bool m_wakeWorker = false;  // a request waits for the worker to be woken

    std::deque<Timed> m_queue;
    QHash<int, VoiceToken> m_requestVoices;  // stream -> voice it was requested with
    int m_lastIssued = 0;     // stream number of the last speak request
    int m_lastEnded = 0;      // last stream whose EndStream was delivered or queued by a skip
    int m_skipThrough = 0;    // streams up to this one were skipped
    int m_receiving = 0;      // stream whose chunks are arriving
    qint64 m_receivingBase = 0;
    int m_playing = 0;        // stream between its delivered StartStream and EndStream
    qint64 m_playingBase = 0;
    QString m_queuedVoiceId;  // voice of the last stream put on the timeline
    QString m_startedVoiceId; // voice of the last stream whose StartStream was delivered
    qint64 m_dropped = 0;     // samples thrown away by skips
};

}  // namespace vorn
