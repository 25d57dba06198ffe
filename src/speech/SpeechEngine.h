#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace vorn {

// One installed voice, as the voice list shows it: a description for display and the
// attributes "Name", "Vendor", "Version", "Age", "Gender" and "Language" (a Windows language
// id in hexadecimal text such as "409" or "41F"), plus an id that names the voice uniquely.
struct VoiceToken {
    QString id;
    QString description;
    QMap<QString, QString> attributes;

    // The attribute's text, "" when the voice does not have it.
    QString attribute(const QString& name) const { return attributes.value(name); }
    bool isNull() const { return id.isEmpty(); }
    bool operator==(const VoiceToken& o) const { return id == o.id; }
};

// One engine event with its parameters, as a value: what the scripted engine plays back and
// what SpeechEventRecorder records. Which fields mean what depends on the kind:
//   StartStream, EndStream   -
//   Word, Sentence           a = character position (0-based, in the text given to speak),
//                            b = length; text = the word's IPA (Word only, "" when unknown)
//   Phoneme                  a = duration (ms), b = next phone id, c = feature bits,
//                            d = current phone id (0 where no phone of the set fits);
//                            text = the phoneme's IPA name as the synthesiser gave it
//   Viseme                   a = duration (ms), b = next viseme id, c = feature bits,
//                            d = current viseme id
//   AudioLevel               a = level 0..100
//   Bookmark                 a = bookmark id, text = bookmark
//   VoiceChange              voice = the new voice
//   EnginePrivate            data = the engine's value
struct SpeechEvent {
    enum Kind {
        StartStream,
        EndStream,
        VoiceChange,
        Bookmark,
        Word,
        Sentence,
        Phoneme,
        Viseme,
        AudioLevel,
        EnginePrivate
    };
    Kind kind = StartStream;
    int stream = 0;
    qint64 streamPosition = 0;  // byte offset of the event in the stream's audio
    int a = 0, b = 0, c = 0, d = 0;
    QString text;
    VoiceToken voice;
    qint64 data = 0;

    static SpeechEvent make(Kind kind, int a = 0, int b = 0, int c = 0, int d = 0,
                            const QString& text = {}) {
        SpeechEvent e;
        e.kind = kind;
        e.a = a, e.b = b, e.c = c, e.d = d;
        e.text = text;
        return e;
    }
    // A short readable form for test messages, e.g. "Word(3,5)".
    QString toString() const;
};

// Feature bits of phoneme and viseme events.
enum SpeechFeature { FeatureNone = 0, FeatureStressed = 1, FeatureEmphasis = 2 };

// A text-to-speech engine as the program uses it: a voice list, one current voice, rate and
// volume, and asynchronous speaking with events.
//
// speak() only queues: it returns at once with the request's stream number (1, 2, 3 ... per
// engine), and requests are spoken one after the other, never cutting into each other. Each
// spoken request produces StartStream, then its sentence, word, phoneme, viseme, audio level
// (and bookmark or voice change) events, then EndStream. Every event is delivered by the
// signals below on the thread the engine lives on (the user-interface thread), through its
// event loop: never from inside speak() or another call, and in the order the speech produces
// them. Events of a stream never interleave with those of another.
//
// Stream position: byte offset of the event in the stream's audio (16-bit mono samples).
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinRate = -10, kMaxRate = 10;
    static constexpr int kMinVolume = 0, kMaxVolume = 100;

    explicit SpeechEngine(QObject* parent = nullptr);
    ~SpeechEngine() override;

    // The installed voices, in the engine's order.
    virtual QList<VoiceToken> voices() const = 0;
    // The voice later speak requests use; a null token when there is no voice at all.
    virtual VoiceToken voice() const = 0;
    // Makes token (one of voices(), found by its id) the voice of later speak requests.
    // Returns false, changing nothing, for a token that is not one of this engine's voices.
    virtual bool setVoice(const VoiceToken& token) = 0;

    // Rate −10 (slowest) .. 10 (fastest), 0 normal; volume 0..100. Values outside are clamped.
    // The rate applies from the next speak request on, the volume at once.
    int rate() const { return m_rate; }
    void setRate(int rate);
    int volume() const { return m_volume; }
    void setVolume(int volume);

    // Queues text to be spoken with the current voice and rate; returns its stream number.
    virtual int speak(const QString& text) = 0;
    // Holds the speech (and so its events) where it is; speak requests keep queueing.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Stops the stream being spoken and drops every queued request. A stream whose
    // StartStream was delivered still gets its EndStream (through the event loop); requests
    // that had not started produce no events at all. Returns how many requests were dropped.
    virtual int skipAll() = 0;

    bool isPaused() const { return m_paused; }
    // True from the delivery of a StartStream to the delivery of its EndStream.
    bool isStreamActive() const { return m_streamActive; }

signals:
    void startStream(int stream, qint64 streamPosition);
    void endStream(int stream, qint64 streamPosition);
    void voiceChange(int stream, qint64 streamPosition, const vorn::VoiceToken& voice);
    void bookmark(int stream, qint64 streamPosition, const QString& bookmark, int bookmarkId);
    // ipa: the word as the synthesiser pronounces it, with stress marks ("bˈʊk"); "" if unknown.
    void word(int stream, qint64 streamPosition, int characterPosition, int length,
              const QString& ipa);
    void sentence(int stream, qint64 streamPosition, int characterPosition, int length);
    // currentPhoneId: 1..49 of the American English set for English voices; 0 where no phone
    // of that set fits (every phoneme of a voice of another language). ipa: the phoneme's own
    // IPA name ("" for a pause).
    void phoneme(int stream, qint64 streamPosition, int duration, int nextPhoneId, int feature,
                 int currentPhoneId, const QString& ipa);
    void viseme(int stream, qint64 streamPosition, int duration, int nextVisemeId, int feature,
                int currentVisemeId);
    void audioLevel(int stream, qint64 streamPosition, int audioLevel);
    void enginePrivate(int stream, qint64 streamPosition, qint64 engineData);

protected:
    // Emits the signal of e; keeps isStreamActive(): set before StartStream is emitted,
    // cleared after EndStream is.
    void deliver(const SpeechEvent& e);
    // Implementations report the paused state here and apply volume changes in volumeChanged.
    void setPausedState(bool paused) { m_paused = paused; }
    virtual void volumeChanged(int) {}

private:
    int m_rate = 0;
    int m_volume = kMaxVolume;
    bool m_paused = false;
    bool m_streamActive = false;
};

// Records every event of an engine, in order, as SpeechEvent values (for tests and logs).
class SpeechEventRecorder : public QObject {
    Q_OBJECT
public:
    explicit SpeechEventRecorder(SpeechEngine* engine, QObject* parent = nullptr);
    const QList<SpeechEvent>& events() const { return m_events; }
    QList<SpeechEvent> eventsOf(SpeechEvent::Kind kind, int stream = -1) const;
    int count(SpeechEvent::Kind kind, int stream = -1) const;
    // Whether EndStream of stream has been recorded.
    bool hasEnded(int stream) const;
    void clear() { m_events.clear(); }

private:
    void add(SpeechEvent::Kind kind, int stream, qint64 position, int a = 0, int b = 0,
             int c = 0, int d = 0, const QString& text = {});
    QList<SpeechEvent> m_events;
};

}  // namespace vorn

Q_DECLARE_METATYPE(vorn::VoiceToken)
