#include "EspeakEngine.h"

#include <QMetaObject>
#include <algorithm>

#include "LanguageId.h"

namespace vorn {

namespace {

const QString kIdPrefix = QStringLiteral("espeak-ng:");

VoiceToken tokenOf(const EspeakVoice& v) {
    VoiceToken t;
    t.id = kIdPrefix + v.identifier;
    t.description = v.name;
    t.attributes.insert(QStringLiteral("Name"), v.name);
    t.attributes.insert(QStringLiteral("Vendor"), QStringLiteral("eSpeak NG"));
    t.attributes.insert(QStringLiteral("Version"), EspeakSynth::version());
    t.attributes.insert(QStringLiteral("Age"),
                        v.age > 0 ? QString::number(v.age) : QStringLiteral("Adult"));
    t.attributes.insert(QStringLiteral("Gender"), v.gender == 2   ? QStringLiteral("Female")
                                                  : v.gender == 1 ? QStringLiteral("Male")
                                                                  : QString());
    t.attributes.insert(QStringLiteral("Language"), WindowsLanguageId(v.language));
    return t;
}

}  // namespace

bool EspeakEngine::isAvailable(QString* error) { return EspeakSynth::initialise(error); }

EspeakEngine::EspeakEngine(QObject* parent) : SpeechEngine(parent) {
    QString error;
    if (!EspeakSynth::initialise(&error)) qWarning("%s", qUtf8Printable(error));
    for (const EspeakVoice& v : EspeakSynth::voices()) {
        const VoiceToken t = tokenOf(v);
        m_languageTags.insert(t.id, v.language);
        m_voices.append(t);
    }
    // espeak-ng's own default voice leads the list.
    const auto us = std::find_if(m_voices.begin(), m_voices.end(), [this](const VoiceToken& t) {
        return m_languageTags.value(t.id) == QLatin1String("en-us");
    });
    if (us != m_voices.end()) std::rotate(m_voices.begin(), us, us + 1);
    if (!m_voices.isEmpty()) m_voice = m_voices.first();
    m_queuedVoiceId = m_startedVoiceId = m_voice.id;

    m_output = AudioOutput::create(EspeakSynth::sampleRate());
    m_output->setVolume(volume());
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &EspeakEngine::process);
    // Chunks cross from the worker through the inbox; one queued call drains what has come.
    m_synth = std::make_unique<EspeakSynth>([this](SynthChunk&& chunk) {
        std::lock_guard<std::mutex> lock(m_inboxMutex);
        m_inbox.push_back(std::move(chunk));
        if (!m_drainPosted) {
            m_drainPosted = true;
            QMetaObject::invokeMethod(this, &EspeakEngine::drainInbox, Qt::QueuedConnection);
        }
    });
}

void EspeakEngine::drainInbox() {
    std::deque<SynthChunk> chunks;
    {
        std::lock_guard<std::mutex> lock(m_inboxMutex);
        chunks.swap(m_inbox);
        m_drainPosted = false;
    }
    for (SynthChunk& chunk : chunks) onChunk(std::move(chunk));
}

EspeakEngine::~EspeakEngine() {
    m_synth.reset();  // joins the worker: no chunk is posted after this
}

bool EspeakEngine::setVoice(const VoiceToken& token) {
    for (const VoiceToken& v : m_voices) {
        if (v.id == token.id) {
            m_voice = v;
            return true;
        }
    }
    return false;
}

QString EspeakEngine::languageTag(const VoiceToken& token) const {
    return m_languageTags.value(token.id);
}

int EspeakEngine::speak(const QString& text) {
    const int stream = ++m_lastIssued;
    m_requestVoices.insert(stream, m_voice);
    SynthJob job;
    job.stream = stream;
    job.text = text;
    job.voice = m_voice.id.startsWith(kIdPrefix) ? m_voice.id.mid(kIdPrefix.size()) : QString();
    job.wordsPerMinute = EspeakSynth::wordsPerMinute(rate());
    job.english = languageTag(m_voice).startsWith(QLatin1String("en"));
    m_synth->enqueue(std::move(job));
    // The worker is woken from the event loop, right after this call has returned: woken from
    // here, it could take the processor from this thread for the whole synthesis.
    m_wakeWorker = true;
    m_timer.start(0);
    // An idle engine starts the stream at once (StartStream on the next turn of the event
    // loop); the samples follow as soon as they are synthesised.
    // (All earlier streams ended means all their audio was played: nothing needs asking the
    // sound device, which can take milliseconds.)
    if (m_queue.empty() && m_receiving == 0 && m_playing == 0 && m_lastEnded == stream - 1 &&
        !isPaused()) {
        beginStream(stream);
    }
    return stream;
}

void EspeakEngine::beginStream(int stream) {
    m_receiving = stream;
    m_receivingBase = m_output->written();
    SpeechEvent start;
    start.kind = SpeechEvent::StartStream;
    start.stream = stream;
    m_queue.push_back({m_receivingBase, start, false});
    const VoiceToken voice = m_requestVoices.value(stream);
    if (voice.id != m_queuedVoiceId) {
        SpeechEvent change;
        change.kind = SpeechEvent::VoiceChange;
        change.stream = stream;
        change.voice = voice;
        m_queue.push_back({m_receivingBase, change, false});
        m_queuedVoiceId = voice.id;
    }
}

void EspeakEngine::pause() {
    if (isPaused()) return;
    setPausedState(true);
    m_output->suspend();
    m_timer.stop();
}

void EspeakEngine::resume() {
    if (!isPaused()) return;
    setPausedState(false);
    m_output->resume();
    m_timer.start(0);  // events go out through the event loop, not from inside this call
}

int EspeakEngine::skipAll() {
    const int dropped = m_lastIssued - m_lastEnded;
    m_skipThrough = m_lastIssued;
    m_synth->dropThrough(m_lastIssued);
    m_queue.clear();
    m_dropped += m_output->discard();
    const qint64 played = m_output->played();
    m_receiving = 0;
    m_requestVoices.clear();
    m_queuedVoiceId = m_startedVoiceId;
    if (m_playing != 0) {
        // The stream that was being heard ends where it was cut off.
        Timed t;
        t.at = played;
        t.event.kind = SpeechEvent::EndStream;
        t.event.stream = m_playing;
        t.event.streamPosition = (t.at - m_playingBase) * 2;
        t.evenWhenPaused = true;
        m_queue.push_back(t);
    }
    m_lastEnded = m_lastIssued;
    m_synth->setConsumed(played + m_dropped);
    m_timer.start(0);
    return dropped;
}

void EspeakEngine::volumeChanged(int volume) {
    if (m_output) m_output->setVolume(volume);
}

void EspeakEngine::onChunk(SynthChunk chunk) {
    if (chunk.stream <= m_skipThrough) {
        m_dropped += chunk.samples.size();
        m_synth->setConsumed(m_output->played() + m_dropped);
        return;
    }
    auto push = [this](qint64 at, const SpeechEvent& e) { m_queue.push_back({at, e, false}); };
    if (chunk.stream != m_receiving) beginStream(chunk.stream);
    if (!chunk.samples.isEmpty()) m_output->write(chunk.samples.constData(), chunk.samples.size());
    for (const SpeechEvent& e : chunk.events) push(m_receivingBase + e.streamPosition / 2, e);
    if (chunk.last) {
        SpeechEvent end;
        end.kind = SpeechEvent::EndStream;
        end.stream = chunk.stream;
        end.streamPosition = chunk.totalSamples * 2;
        push(m_receivingBase + chunk.totalSamples, end);
        m_requestVoices.remove(chunk.stream);
        m_receiving = 0;
    }
    process();
}

void EspeakEngine::process() {
    m_timer.stop();
    qint64 played = m_output->played();  // read once: a sound device takes a lock for it
    while (!m_queue.empty()) {
        const Timed& front = m_queue.front();
        if (!front.evenWhenPaused && (isPaused() || front.at > played)) break;
        SpeechEvent e = front.event;
        const qint64 at = front.at;
        m_queue.pop_front();
        switch (e.kind) {
            case SpeechEvent::StartStream:
                m_playing = e.stream;
                m_playingBase = at;
                break;
            case SpeechEvent::EndStream:
                m_playing = 0;
                m_lastEnded = std::max(m_lastEnded, e.stream);
                break;
            case SpeechEvent::VoiceChange:
                m_startedVoiceId = e.voice.id;
                break;
            case SpeechEvent::AudioLevel:
                e.a = e.a * volume() / kMaxVolume;
                break;
            default:
                break;
        }
        deliver(e);  // a handler may speak, pause or skip: the loop re-reads the state
    }
    m_output->pump();
    m_synth->setConsumed(played + m_dropped);
    schedule(played);
    if (m_wakeWorker) {
        m_wakeWorker = false;
        m_synth->wake();
    }
}

void EspeakEngine::schedule(qint64 played) {
    const bool audioWaiting = played < m_output->written();
    if (m_queue.empty() && !(audioWaiting && m_output->kind() == AudioOutput::Kind::Device))
        return;
    if (!m_queue.empty() && m_queue.front().evenWhenPaused) {
        m_timer.start(0);
        return;
    }
    if (isPaused()) return;
    int interval = 0;
    switch (m_output->kind()) {
        case AudioOutput::Kind::Instant:
            if (m_queue.front().at > played) return;  // waits for its samples
            interval = 0;
            break;
        case AudioOutput::Kind::Null: {
            const qint64 ahead = m_queue.front().at - played;
            interval = int(std::clamp<qint64>(
                (ahead * 1000 + EspeakSynth::sampleRate() - 1) / EspeakSynth::sampleRate(), 0,
                50));
            break;
        }
        case AudioOutput::Kind::Device:
            interval = 5;  // the device's clock moves in steps; the queue needs feeding too
            break;
    }
    m_timer.start(interval);
}

}  // namespace vorn

#include "moc_EspeakEngine.cpp"
