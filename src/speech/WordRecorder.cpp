/*
 * Synthesises texts into sample buffers without playing them, using an EspeakSynth worker. The
 * worker's callback collects the samples and word IPA of each stream into a mutex-guarded Inbox,
 * and take blocks on the condition variable until that stream's last chunk has arrived. request
 * gives each job a new stream number. plan and next keep up to kRecordAhead requests in flight, in
 * plan order, with 0 standing for entries that have no voice. WavBytes packs samples into a 16-bit
 * mono PCM WAV with a 44-byte header.
 */
#include "WordRecorder.h"

#include <QHash>
#include <QtEndian>
#include <condition_variable>
#include <mutex>

#include "EspeakSynth.h"
#include "LanguageId.h"
#include "VoiceMatch.h"

namespace vorn {

// What the worker hands over: the words being spoken, by stream.
struct WordRecorder::Inbox {
    std::mutex mutex;
    std::condition_variable done;
    QHash<int, RecordedWord> words;
    QHash<int, bool> complete;
    qint64 received = 0;  // samples of all requests, handed back as consumed
    EspeakSynth* synth = nullptr;  // also while it is being destroyed
};

namespace {
// Words the worker may be ahead of the caller.
constexpr int kRecordAhead = 32;
}  // namespace

WordRecorder::WordRecorder() : m_inbox(std::make_unique<Inbox>()) {
    Inbox* inbox = m_inbox.get();
    m_synth = std::make_unique<EspeakSynth>([inbox](SynthChunk&& chunk) {
        std::lock_guard<std::mutex> lock(inbox->mutex);
        // This is a running total over all streams, so setConsumed always gets a cumulative count.
        inbox->received += chunk.samples.size();
        // Nothing is played: whatever was made counts as heard, so the worker never waits.
        if (inbox->synth) inbox->synth->setConsumed(inbox->received);
        // operator[] creates the stream's entry on its first chunk.
        RecordedWord& word = inbox->words[chunk.stream];
        word.samples.append(chunk.samples);
        for (const SpeechEvent& e : chunk.events) {
            if (e.kind != SpeechEvent::Word || e.text.isEmpty()) continue;
            // The IPA of several word events in one stream is joined with single blanks.
            if (!word.ipa.isEmpty()) word.ipa += QLatin1Char(' ');
            word.ipa += e.text;
        }
        if (chunk.last) {
            // Notify all, since each waiting take waits for its own stream.
            inbox->complete.insert(chunk.stream, true);
            inbox->done.notify_all();
        }
    });
    std::lock_guard<std::mutex> lock(inbox->mutex);
    // The pointer is set under the lock after construction; a callback that runs earlier sees null
    // and skips setConsumed.
    inbox->synth = m_synth.get();
}

// The synth is destroyed explicitly first, so its worker and callback finish while the Inbox still
// exists, whatever the member order.
WordRecorder::~WordRecorder() { m_synth.reset(); }

bool WordRecorder::available(QString* error) { return EspeakSynth::initialise(error); }

QString WordRecorder::voiceFor(const QString& voiceName, const QString& languageId) {
    // If espeak-ng cannot be initialised, the result is an empty identifier.
    if (!EspeakSynth::initialise()) return {};
    const QList<EspeakVoice>& all = EspeakSynth::voices();
    // An exact name match wins over any language match.
    if (!voiceName.isEmpty())
        for (const EspeakVoice& v : all)
            if (v.name == voiceName) return v.identifier;
    // The voice's language is converted with WindowsLanguageId and then matched upper-cased
    // against the trimmed id.
    if (!languageId.trimmed().isEmpty())
        for (const EspeakVoice& v : all)
            if (voices::Fits(WindowsLanguageId(v.language), languageId.trimmed(), true))
                return v.identifier;
    return {};
}

int WordRecorder::request(const QString& text, const QString& voice) {
    SynthJob job;
    // The counter is pre-incremented, so each request gets a number larger than any before it.
    job.stream = ++m_stream;
    job.text = text;
    job.voice = voice;
    m_synth->enqueue(std::move(job));
    m_synth->wake();
    return m_stream;
}

RecordedWord WordRecorder::take(int stream) {
    std::unique_lock<std::mutex> lock(m_inbox->mutex);
    m_inbox->done.wait(lock, [this, stream] { return m_inbox->complete.contains(stream); });
    // Both entries are removed, so the inbox does not grow and a stream can be taken only once.
    m_inbox->complete.remove(stream);
    return m_inbox->words.take(stream);
}

RecordedWord WordRecorder::record(const QString& text, const QString& voice) {
    return take(request(text, voice));
}

void WordRecorder::plan(QList<Planned> words) {
    // Each outstanding request is waited for, so its late chunks cannot land in the inbox after
    // the plan changes.
    while (!m_streams.isEmpty()) {  // words planned before and not taken: waited for, dropped
        const int stream = m_streams.takeFirst();
        if (stream) take(stream);
    }
    m_plan = std::move(words);
    m_taken = m_queued = 0;
}

RecordedWord WordRecorder::next() {
    if (m_taken >= m_plan.size()) return {};
    // With a plan of 100, the first call queues entries 0 to 31 and the second queues entry 32,
    // keeping 32 ahead of the words taken.
    for (; m_queued < m_plan.size() && m_queued < m_taken + kRecordAhead; ++m_queued) {
        const Planned& p = m_plan[m_queued];
        // An entry without a voice is not synthesised; its 0 makes next return an empty
        // RecordedWord, which keeps the plan's positions aligned.
        m_streams << (p.voice.isEmpty() ? 0 : request(p.text, p.voice));
    }
    ++m_taken;
    const int stream = m_streams.takeFirst();
    return stream ? take(stream) : RecordedWord();
}

QByteArray WavBytes(const QList<qint16>& samples, int sampleRate) {
    // Each sample takes two bytes.
    const quint32 dataBytes = quint32(samples.size()) * 2;
    QByteArray wav;
    wav.reserve(44 + qsizetype(dataBytes));
    const auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    const auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF", 4);
    // The RIFF size is the file length minus the 8-byte "RIFF" and size fields: 44 − 8 + data.
    u32(36 + dataBytes);
    wav.append("WAVEfmt ", 8);
    u32(16);                       // the format chunk's size
    u16(1);                        // PCM
    u16(1);                        // mono
    u32(quint32(sampleRate));
    u32(quint32(sampleRate) * 2);  // bytes a second
    u16(2);                        // bytes a frame
    u16(16);                       // bits a sample
    wav.append("data", 4);
    u32(dataBytes);
    const qsizetype head = wav.size();
    wav.resize(head + qsizetype(dataBytes));
    // The samples are converted in one pass into the space resized above, little-endian whatever
    // the host order.
    qToLittleEndian<qint16>(samples.constData(), samples.size(), wav.data() + head);
    return wav;
}

}  // namespace vorn
