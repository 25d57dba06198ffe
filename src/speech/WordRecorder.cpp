#include "WordRecorder.h"

#include <QtEndian>

#include "EspeakSynth.h"
#include "LanguageId.h"
#include "VoiceMatch.h"

namespace vorn {

// What the worker hands over for the request being waited for.
struct WordRecorder::Inbox {
    std::mutex mutex;
    std::condition_variable done;
    int stream = 0;  // the request being waited for
    RecordedWord word;
    bool last = false;
    qint64 received = 0;  // samples of all requests, handed back as consumed
};

WordRecorder::WordRecorder() : m_inbox(std::make_unique<Inbox>()) {
    Inbox* inbox = m_inbox.get();
    m_synth = std::make_unique<EspeakSynth>([this, inbox](SynthChunk&& chunk) {
        std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->received += chunk.samples.size();
        // Nothing is played: whatever was made counts as heard, so the worker never waits.
        m_synth->setConsumed(inbox->received);
        if (chunk.stream != inbox->stream) return;
        inbox->word.samples.append(chunk.samples);
        for (const SpeechEvent& e : chunk.events) {
            if (e.kind != SpeechEvent::Word || e.text.isEmpty()) continue;
            if (!inbox->word.ipa.isEmpty()) inbox->word.ipa += QLatin1Char(' ');
            inbox->word.ipa += e.text;
        }
        if (chunk.last) {
            inbox->last = true;
            inbox->done.notify_all();
        }
    });
}

WordRecorder::~WordRecorder() { m_synth.reset(); }

bool WordRecorder::available(QString* error) { return EspeakSynth::initialise(error); }

QString WordRecorder::voiceFor(const QString& voiceName, const QString& languageId) {
    if (!EspeakSynth::initialise()) return {};
    const QList<EspeakVoice>& all = EspeakSynth::voices();
    if (!voiceName.isEmpty())
        for (const EspeakVoice& v : all)
            if (v.name == voiceName) return v.identifier;
    if (!languageId.trimmed().isEmpty())
        for (const EspeakVoice& v : all)
            if (voices::Fits(WindowsLanguageId(v.language), languageId.trimmed(), true))
                return v.identifier;
    return {};
}

RecordedWord WordRecorder::record(const QString& text, const QString& voice) {
    SynthJob job;
    job.stream = ++m_stream;
    job.text = text;
    job.voice = voice;
    {
        std::lock_guard<std::mutex> lock(m_inbox->mutex);
        m_inbox->stream = job.stream;
        m_inbox->word = {};
        m_inbox->last = false;
    }
    m_synth->enqueue(std::move(job));
    m_synth->wake();
    std::unique_lock<std::mutex> lock(m_inbox->mutex);
    m_inbox->done.wait(lock, [this] { return m_inbox->last; });
    return std::move(m_inbox->word);
}

QByteArray WavBytes(const QList<qint16>& samples, int sampleRate) {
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
    qToLittleEndian<qint16>(samples.constData(), samples.size(), wav.data() + head);
    return wav;
}

}  // namespace vorn
