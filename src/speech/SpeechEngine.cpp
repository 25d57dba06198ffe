/*
 * Holds the parts of speech that do not depend on an engine: the readable form of SpeechEvent, the
 * shared rate, volume and stream-active state, the single dispatch from an event value to its
 * signal, and a recorder that turns those signals back into event values. A subclass builds
 * SpeechEvent values and passes each one to deliver(), which emits the matching signal.
 * SpeechEventRecorder connects to every signal and rebuilds the fields each kind carries, so a
 * recorded list can be compared with a played script.
 */
#include "SpeechEngine.h"

#include <algorithm>

namespace vorn {

QString SpeechEvent::toString() const {
    // The names follow the order of Kind, because kNames[kind] is indexed by the enum value; a new
    // Kind needs its name at the same place.
    static const char* kNames[] = {"StartStream", "EndStream", "VoiceChange", "Bookmark",
                                   "Word",        "Sentence",  "Phoneme",     "Viseme",
                                   "AudioLevel",  "EnginePrivate"};
    QString s = QString::fromLatin1(kNames[kind]);
    switch (kind) {
        case Word:
        case Sentence:
            // Word and Sentence show position and length, e.g. "Word(3,5)"; the IPA text is left
            // out.
            return s + QStringLiteral("(%1,%2)").arg(a).arg(b);
        case Phoneme:
        case Viseme:
            // Phoneme and Viseme show only d, the current id.
            return s + QStringLiteral("(%1)").arg(d);
        case AudioLevel:
        case Bookmark:
            return s + QStringLiteral("(%1)").arg(a);
        default:
            return s;
    }
}

SpeechEngine::SpeechEngine(QObject* parent) : QObject(parent) {
    // Registering VoiceToken lets the voiceChange argument travel through queued connections.
    qRegisterMetaType<vorn::VoiceToken>();
}

SpeechEngine::~SpeechEngine() = default;

// Out-of-range rates are clamped, e.g. −15 becomes −10 and 12 becomes 10; no hook is called.
void SpeechEngine::setRate(int rate) { m_rate = std::clamp(rate, kMinRate, kMaxRate); }

void SpeechEngine::setVolume(int volume) {
    m_volume = std::clamp(volume, kMinVolume, kMaxVolume);
    // The hook gets the clamped value (150 arrives as 100), and it is called even when the volume
    // did not change.
    volumeChanged(m_volume);
}

void SpeechEngine::deliver(const SpeechEvent& e) {
    switch (e.kind) {
        case SpeechEvent::StartStream:
            // Set before the emit, so startStream slots already see isStreamActive() as true.
            m_streamActive = true;
            emit startStream(e.stream, e.streamPosition);
            break;
        case SpeechEvent::EndStream:
            emit endStream(e.stream, e.streamPosition);
            // Cleared only after the emit, so endStream slots still see an active stream.
            m_streamActive = false;
            break;
        case SpeechEvent::VoiceChange:
            emit voiceChange(e.stream, e.streamPosition, e.voice);
            break;
        case SpeechEvent::Bookmark:
            emit bookmark(e.stream, e.streamPosition, e.text, e.a);
            break;
        case SpeechEvent::Word:
            emit word(e.stream, e.streamPosition, e.a, e.b, e.text);
            break;
        case SpeechEvent::Sentence:
            emit sentence(e.stream, e.streamPosition, e.a, e.b);
            break;
        case SpeechEvent::Phoneme:
            emit phoneme(e.stream, e.streamPosition, e.a, e.b, e.c, e.d, e.text);
            break;
        case SpeechEvent::Viseme:
            emit viseme(e.stream, e.streamPosition, e.a, e.b, e.c, e.d);
            break;
        case SpeechEvent::AudioLevel:
            emit audioLevel(e.stream, e.streamPosition, e.a);
            break;
        case SpeechEvent::EnginePrivate:
            emit enginePrivate(e.stream, e.streamPosition, e.data);
            break;
    }
}

SpeechEventRecorder::SpeechEventRecorder(SpeechEngine* engine, QObject* parent)
    : QObject(parent) {
    using E = SpeechEvent;
    connect(engine, &SpeechEngine::startStream, this,
            [this](int s, qint64 p) { add(E::StartStream, s, p); });
    connect(engine, &SpeechEngine::endStream, this,
            [this](int s, qint64 p) { add(E::EndStream, s, p); });
    connect(engine, &SpeechEngine::voiceChange, this,
            [this](int s, qint64 p, const VoiceToken& v) {
                add(E::VoiceChange, s, p);
                // add() appends first, so last() is this event; add() has no parameter for voice
                // or data, so they are filled in afterwards.
                m_events.last().voice = v;
            });
    connect(engine, &SpeechEngine::bookmark, this,
            [this](int s, qint64 p, const QString& b, int id) { add(E::Bookmark, s, p, id, 0, 0, 0, b); });
    connect(engine, &SpeechEngine::word, this,
            [this](int s, qint64 p, int pos, int len, const QString& ipa) {
                add(E::Word, s, p, pos, len, 0, 0, ipa);
            });
    connect(engine, &SpeechEngine::sentence, this,
            [this](int s, qint64 p, int pos, int len) { add(E::Sentence, s, p, pos, len); });
    connect(engine, &SpeechEngine::phoneme, this,
            [this](int s, qint64 p, int dur, int next, int feat, int cur, const QString& ipa) {
                add(E::Phoneme, s, p, dur, next, feat, cur, ipa);
            });
    connect(engine, &SpeechEngine::viseme, this,
            [this](int s, qint64 p, int dur, int next, int feat, int cur) {
                add(E::Viseme, s, p, dur, next, feat, cur);
            });
    connect(engine, &SpeechEngine::audioLevel, this,
            [this](int s, qint64 p, int level) { add(E::AudioLevel, s, p, level); });
    connect(engine, &SpeechEngine::enginePrivate, this, [this](int s, qint64 p, qint64 data) {
        add(E::EnginePrivate, s, p);
        m_events.last().data = data;
    });
}

void SpeechEventRecorder::add(SpeechEvent::Kind kind, int stream, qint64 position, int a, int b,
                              int c, int d, const QString& text) {
    SpeechEvent e = SpeechEvent::make(kind, a, b, c, d, text);
    e.stream = stream;
    e.streamPosition = position;
    m_events.append(e);
}

QList<SpeechEvent> SpeechEventRecorder::eventsOf(SpeechEvent::Kind kind, int stream) const {
    QList<SpeechEvent> out;
    for (const SpeechEvent& e : m_events)
        if (e.kind == kind && (stream < 0 || e.stream == stream)) out.append(e);
    return out;
}

int SpeechEventRecorder::count(SpeechEvent::Kind kind, int stream) const {
    return int(eventsOf(kind, stream).size());
}

bool SpeechEventRecorder::hasEnded(int stream) const {
    // True once at least one EndStream for this stream has been recorded, even if a later stream
    // is running.
    return count(SpeechEvent::EndStream, stream) > 0;
}

}  // namespace vorn

#include "moc_SpeechEngine.cpp"
