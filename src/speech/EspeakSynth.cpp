#include "EspeakSynth.h"

#include <espeak-ng/speak_lib.h>

#include <QtGlobal>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>

#include "PhoneMap.h"
#include "TextSpans.h"

namespace vorn {

namespace {

struct Library {
    std::mutex mutex;  // every call into espeak-ng
    bool ok = false;
    QString error;
    int sampleRate = 22050;
    QString version;
    QList<EspeakVoice> voices;
    QString currentVoice;  // identifier last set, to skip setting it again
};

Library& library() {
    static Library* lib = [] {
        auto* l = new Library;  // never destroyed: espeak-ng must not be terminated either
        std::lock_guard<std::mutex> guard(l->mutex);
        const int options = espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_PHONEME_IPA |
                            espeakINITIALIZE_DONT_EXIT;
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, options);
        if (rate <= 0) {
            l->error = QStringLiteral(
                "espeak-ng could not be initialised (is the espeak-ng-data package installed?)");
            return l;
        }
        l->ok = true;
        l->sampleRate = rate;
        l->version = QString::fromUtf8(espeak_Info(nullptr));
        for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
            EspeakVoice voice;
            voice.name = QString::fromUtf8((*v)->name).trimmed();
            voice.identifier = QString::fromUtf8((*v)->identifier);
            // languages: a priority byte, then the tag, NUL; the list ends with an empty tag.
            if ((*v)->languages && (*v)->languages[0])
                voice.language = QString::fromUtf8((*v)->languages + 1);
            voice.gender = (*v)->gender;
            voice.age = (*v)->age;
            l->voices.append(voice);
        }
        if (l->voices.isEmpty()) l->error = QStringLiteral("espeak-ng lists no voices");
        espeak_SetParameter(espeakVOLUME, 100, 0);  // the output scales the sound
        // The IPA of each clause, with stress marks, goes to the phoneme callback; the trace
        // file itself is not wanted.
        static FILE* devNull = std::fopen("/dev/null", "w");
        espeak_SetPhonemeTrace(espeakPHONEMES_IPA, devNull);
        return l;
    }();
    return *lib;
}

}  // namespace

// The events of one request, built from espeak-ng's callbacks on the worker thread.
class SynthJobState {
public:
    SynthJobState(const SynthJob& job, EspeakSynth* owner)
        : m_job(job), m_owner(owner), m_spans(job.text), m_rate(library().sampleRate) {}

    QByteArray speakableUtf8() const { return m_spans.speakable().toUtf8(); }

    int onSynth(const short* wav, int count, const espeak_EVENT* events);
    void onClauseIpa(const char* ipa);
    void finish();

private:
    enum class State { Final, OpenWord, OpenSentence, OpenPhoneme };
    struct Item {
        qint64 sample = 0;
        State state = State::Final;
        QList<SpeechEvent> events;
        QString name;               // OpenPhoneme: its IPA name
        bool boundaryAfter = false; // OpenPhoneme: a word or clause boundary came after it
        TextSpans::Span span;       // OpenWord
        int textPosition = 0;       // OpenSentence: espeak-ng's code point position
        bool level = false;         // an audio level event
    };

    static constexpr int kSentenceHoldSeconds = 10;

    SpeechEvent at(SpeechEvent e, qint64 sample) const {
        e.stream = m_job.stream;
        e.streamPosition = sample * 2;
        return e;
    }
    int ms(qint64 samples) const { return int(samples * 1000 / m_rate); }
    void push(Item item) { m_items.push_back(std::move(item)); }
    void pushFinal(const SpeechEvent& e, qint64 sample) {
        Item it;
        it.sample = sample;
        it.events = {at(e, sample)};
        push(std::move(it));
    }
    void closeWord(int boundCp);
    void closeSentence(int nextCp);
    void markBoundary();
    void onWord(const espeak_EVENT& ev);
    void resolvePhoneme(const QString& nextName, qint64 nextSample);
    QList<int> phonesOf(const QString& name, bool pause) const;
    void insertLevel(int level, qint64 sample);
    void flush(QList<qint16> samples, bool last);

    SynthJob m_job;
    EspeakSynth* m_owner;
    TextSpans m_spans;
    int m_rate;
    std::deque<Item> m_items;
    int m_openWord = -1;       // index into m_items
    int m_openSentence = -1;   // index into m_items
    int m_openPhoneme = -1;    // index into m_items
    QStringList m_ipaWords;    // IPA of the clause's words not yet given to a word event
    qint64 m_samples = 0;
    qint64 m_postedSample = 0;  // the latest position handed on
    int m_lastPhone = 0;
    int m_lastViseme = 0;
};

namespace {
SynthJobState* g_active = nullptr;  // the request being synthesised (library mutex held)

int synthCallback(short* wav, int count, espeak_EVENT* events) {
    return g_active ? g_active->onSynth(wav, count, events) : 1;
}

int phonemeCallback(const char* ipa) {
    if (g_active) g_active->onClauseIpa(ipa);
    return 0;
}
}  // namespace

void SynthJobState::onClauseIpa(const char* ipa) {
    // The trace comes just before the clause's events: words left over from the previous
    // clause would only shift this one's.
    m_ipaWords = QString::fromUtf8(ipa).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& w : m_ipaWords) w = w.trimmed();
}

// A word event is held until the engine's next word, clause or sentence event: the words
// between are part of what it reads for this one.
void SynthJobState::closeWord(int boundCp) {
    if (m_openWord < 0) return;
    Item& it = m_items[m_openWord];
    it.state = State::Final;
    it.span = m_spans.extendWord(it.span, boundCp);
    it.events.first().a = it.span.start;
    it.events.first().b = it.span.length;
    m_openWord = -1;
}

// A sentence event is held until the engine starts the next sentence (or the stream ends):
// only then is it known where the engine ended this one. A sentence still open after
// kSentenceHoldSeconds of audio goes out as running to the end of the text, so that a long
// text without full stops is not marked late.
void SynthJobState::closeSentence(int nextCp) {
    if (m_openSentence < 0) return;
    Item& it = m_items[m_openSentence];
    const TextSpans::Span s = m_spans.sentenceBetween(it.textPosition, nextCp);
    it.state = State::Final;
    it.events = {at(SpeechEvent::make(SpeechEvent::Sentence, s.start, s.length), it.sample)};
    m_openSentence = -1;
}

void SynthJobState::markBoundary() {
    if (m_openPhoneme >= 0) m_items[m_openPhoneme].boundaryAfter = true;
}

void SynthJobState::onWord(const espeak_EVENT& ev) {
    if (ev.length <= 0) return;  // espeak-ng's empty word at a message's end
    const QString ipa = m_ipaWords.isEmpty() ? QString() : m_ipaWords.takeFirst();
    markBoundary();
    const TextSpans::Span span = m_spans.snapWord(ev.text_position, ev.length);
    if (m_openWord >= 0 && m_items[m_openWord].span == span) {
        // One word of the text spoken as several ("12.5%"): one event, all of its IPA.
        QString& text = m_items[m_openWord].events.first().text;
        if (!ipa.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + ipa;
        return;
    }
    closeWord(ev.text_position);
    Item it;
    it.sample = ev.sample;
    it.state = State::OpenWord;
    it.span = span;
    it.events = {at(SpeechEvent::make(SpeechEvent::Word, span.start, span.length, 0, 0, ipa),
                    ev.sample)};
    push(std::move(it));
    m_openWord = int(m_items.size()) - 1;
}

QList<int> SynthJobState::phonesOf(const QString& name, bool pause) const {
    if (name.isEmpty()) return pause ? QList<int>{phones::kSilence} : QList<int>{};
    return phones::PhonesForIpa(name, m_job.english);
}

void SynthJobState::resolvePhoneme(const QString& nextName, qint64 nextSample) {
    if (m_openPhoneme < 0) return;
    const int index = m_openPhoneme;
    m_openPhoneme = -1;
    Item& it = m_items[index];
    it.state = State::Final;
    const qint64 sample = it.sample;
    const QString name = it.name;
    const qint64 end = nextSample < 0 ? m_samples : std::max(nextSample, sample);
    QList<int> ids = phonesOf(name, it.boundaryAfter);
    if (ids.isEmpty() && !name.isEmpty()) {
        // A sound no phone fits: its IPA still goes out; the mouth keeps its shape.
        it.events = {at(SpeechEvent::make(SpeechEvent::Phoneme, ms(end - sample), 0,
                                          FeatureNone, 0, name),
                        sample)};
        return;
    }
    const int r = phones::PhoneId(u"r");
    if (!ids.isEmpty() && ids.first() == r && m_lastPhone == r) ids.removeFirst();
    if (ids == QList<int>{phones::kSilence} && m_lastPhone == phones::kSilence) ids.clear();
    if (ids.isEmpty()) return;  // a glide inside a word, or a repeat

    // The next phone, for the "next" parameters: a following unnamed phoneme counts as silence.
    const QList<int> nextIds = nextSample < 0 ? QList<int>{} : phonesOf(nextName, true);
    // Phones of one phoneme share its time, without passing the next word or sentence event.
    qint64 splitEnd = end;
    for (size_t j = size_t(index) + 1; j < m_items.size(); ++j) {
        if (!m_items[j].level) {
            splitEnd = std::clamp(m_items[j].sample, sample, end);
            break;
        }
    }
    const int n = int(ids.size());
    const bool report = m_job.english;
    std::vector<Item> parts(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const qint64 s = sample + (splitEnd - sample) * k / n;
        const int dur = ms((end - sample) / n);
        const int phone = ids[k];
        const int next = k + 1 < n ? ids[k + 1] : (nextIds.isEmpty() ? 0 : nextIds.first());
        Item& part = parts[size_t(k)];
        part.sample = s;
        part.events = {at(SpeechEvent::make(SpeechEvent::Phoneme, dur, report ? next : 0,
                                            FeatureNone, report ? phone : 0,
                                            k == 0 ? name : QString()),
                          s),
                       at(SpeechEvent::make(SpeechEvent::Viseme, dur,
                                            phones::VisemeForPhone(next), FeatureNone,
                                            phones::VisemeForPhone(phone)),
                          s)};
        m_lastPhone = phone;
        m_lastViseme = phones::VisemeForPhone(phone);
    }
    m_items[size_t(index)] = std::move(parts[0]);
    m_items.insert(m_items.begin() + index + 1, std::make_move_iterator(parts.begin() + 1),
                   std::make_move_iterator(parts.end()));
    if (m_openWord > index) m_openWord += n - 1;
    if (m_openSentence > index) m_openSentence += n - 1;
    // Audio levels that came in while the phoneme was open go back into time order.
    auto first = m_items.begin() + index;
    auto last = first + n;
    while (last != m_items.end() && last->level) ++last;
    std::stable_sort(first, last, [](const Item& a, const Item& b) { return a.sample < b.sample; });
}

int SynthJobState::onSynth(const short* wav, int count, const espeak_EVENT* events) {
    if (m_owner->aborted(m_job.stream)) return 1;
    const qint64 chunkStart = m_samples;
    // No event lies beyond the audio given so far: at the fastest rates espeak-ng shortens the
    // audio after placing the events (they would come after the stream's end).
    const int audioEnd = int(std::min<qint64>(chunkStart + std::max(count, 0), INT_MAX));
    for (const espeak_EVENT* in = events; in && in->type != espeakEVENT_LIST_TERMINATED; ++in) {
        espeak_EVENT clamped = *in;
        clamped.sample = std::min(clamped.sample, audioEnd);
        const espeak_EVENT* ev = &clamped;
        switch (ev->type) {
            case espeakEVENT_SENTENCE: {
                closeWord(ev->text_position);
                closeSentence(ev->text_position);
                markBoundary();
                Item it;
                it.sample = ev->sample;
                it.state = State::OpenSentence;
                it.textPosition = ev->text_position;
                push(std::move(it));
                m_openSentence = int(m_items.size()) - 1;
                break;
            }
            case espeakEVENT_WORD:
                onWord(*ev);
                break;
            case espeakEVENT_END:
                closeWord(ev->text_position);
                markBoundary();
                break;
            case espeakEVENT_PHONEME: {
                const QString name = QString::fromUtf8(ev->id.string, qstrnlen(ev->id.string, 8));
                resolvePhoneme(name, ev->sample);
                Item it;
                it.sample = ev->sample;
                it.state = State::OpenPhoneme;
                it.name = name;
                push(std::move(it));
                m_openPhoneme = int(m_items.size()) - 1;
                break;
            }
            case espeakEVENT_MARK: {
                const QString mark = QString::fromUtf8(ev->id.name ? ev->id.name : "");
                pushFinal(SpeechEvent::make(SpeechEvent::Bookmark, mark.toInt(), 0, 0, 0, mark),
                          ev->sample);
                break;
            }
            default:
                break;
        }
    }
    if (count > 0) {
        int peak = 0;
        for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(wav[i])));
        insertLevel((peak * 100 + 16383) / 32767, chunkStart);
    }
    m_samples += std::max(count, 0);
    if (m_openSentence >= 0 &&
        m_samples - m_items[m_openSentence].sample > qint64(kSentenceHoldSeconds) * m_rate)
        closeSentence(0);
    flush(QList<qint16>(wav, wav + std::max(count, 0)), false);
    return m_owner->aborted(m_job.stream) ? 1 : 0;
}

void SynthJobState::insertLevel(int level, qint64 sample) {
    // After the events at or before its sample (a word starting the chunk comes first), and
    // never before an event already handed on.
    sample = std::max(sample, m_postedSample);
    int pos = int(m_items.size());
    while (pos > 0 && m_items[pos - 1].sample > sample) --pos;
    Item it;
    it.sample = sample;
    it.level = true;
    it.events = {at(SpeechEvent::make(SpeechEvent::AudioLevel, level), sample)};
    m_items.insert(m_items.begin() + pos, std::move(it));
    if (m_openWord >= pos) ++m_openWord;
    if (m_openPhoneme >= pos) ++m_openPhoneme;
    if (m_openSentence >= pos) ++m_openSentence;
}

void SynthJobState::finish() {
    markBoundary();
    resolvePhoneme(QString(), -1);
    closeWord(0);
    closeSentence(0);
    if (m_lastViseme != 0) {
        pushFinal(SpeechEvent::make(SpeechEvent::Phoneme, 0, 0, FeatureNone,
                                    m_job.english ? phones::kSilence : 0),
                  m_samples);
        pushFinal(SpeechEvent::make(SpeechEvent::Viseme), m_samples);
    }
    pushFinal(SpeechEvent::make(SpeechEvent::AudioLevel, 0), m_samples);
    flush({}, true);
}

void SynthJobState::flush(QList<qint16> samples, bool last) {
    SynthChunk chunk;
    chunk.stream = m_job.stream;
    chunk.samples = std::move(samples);
    int done = 0;
    for (const Item& it : m_items) {
        if (it.state != State::Final) break;
        chunk.events.append(it.events);
        m_postedSample = std::max(m_postedSample, it.sample);
        ++done;
    }
    m_items.erase(m_items.begin(), m_items.begin() + done);
    if (m_openWord >= 0) m_openWord -= done;
    if (m_openPhoneme >= 0) m_openPhoneme -= done;
    if (m_openSentence >= 0) m_openSentence -= done;
    chunk.last = last;
    chunk.totalSamples = m_samples;
    if (chunk.samples.isEmpty() && chunk.events.isEmpty() && !last) return;
    m_owner->post(std::move(chunk));
}

// ---- EspeakSynth

bool EspeakSynth::initialise(QString* error) {
    Library& lib = library();
    if (error) *error = lib.error;
    return lib.ok;
}

void EspeakSynth::runExclusive(const std::function<void()>& f) {
    Library& lib = library();
    std::lock_guard<std::mutex> guard(lib.mutex);
    f();
    if (lib.ok && !lib.currentVoice.isEmpty())
        espeak_SetVoiceByName(lib.currentVoice.toUtf8().constData());
}

void EspeakSynth::initialiseInBackground() {
    // The future of std::async waits for the thread when it is destroyed at exit.
    static std::future<void> pending = std::async(std::launch::async, [] { library(); });
}

int EspeakSynth::sampleRate() { return library().sampleRate; }
QString EspeakSynth::version() { return library().version; }
const QList<EspeakVoice>& EspeakSynth::voices() { return library().voices; }

int EspeakSynth::wordsPerMinute(int rate) {
    rate = std::clamp(rate, int(SpeechEngine::kMinRate), int(SpeechEngine::kMaxRate));
    const double wpm = rate <= 0 ? 175.0 * std::pow(175.0 / 80.0, rate / 10.0)
                                 : 175.0 * std::pow(3.0, rate / 10.0);
    return int(std::lround(wpm));
}

EspeakSynth::EspeakSynth(ChunkSink sink) : m_sink(std::move(sink)) {
    initialise();
    m_thread = std::thread([this] { run(); });
}

EspeakSynth::~EspeakSynth() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void EspeakSynth::enqueue(SynthJob job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
}

void EspeakSynth::wake() { m_wake.notify_one(); }

void EspeakSynth::dropThrough(int stream) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (stream > m_dropThrough.load()) m_dropThrough = stream;
    while (!m_jobs.empty() && m_jobs.front().stream <= stream) m_jobs.pop_front();
}

void EspeakSynth::post(SynthChunk&& chunk) {
    const int stream = chunk.stream;
    m_produced += chunk.samples.size();
    m_sink(std::move(chunk));
    // Let the thread that takes the chunk run now: on a busy processor the worker would
    // otherwise keep it until the whole text is synthesised.
    std::this_thread::yield();
    // Stay within the look-ahead: a long text is not synthesised hours ahead of playing.
    const qint64 limit = qint64(kLookAheadSeconds) * sampleRate();
    while (!aborted(stream) && m_produced.load() - m_consumed.load() > limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void EspeakSynth::run() {
    for (;;) {
        SynthJob job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit.load() || !m_jobs.empty(); });
            if (m_quit) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (!aborted(job.stream)) synthesise(job);
    }
}

void EspeakSynth::synthesise(const SynthJob& job) {
    SynthJobState state(job, this);
    Library& lib = library();
    if (lib.ok) {
        std::lock_guard<std::mutex> guard(lib.mutex);
        if (!job.voice.isEmpty() && job.voice != lib.currentVoice) {
            if (espeak_SetVoiceByName(job.voice.toUtf8().constData()) == EE_OK)
                lib.currentVoice = job.voice;
            else
                qWarning("espeak-ng: voice \"%s\" could not be selected; speaking with \"%s\"",
                         qUtf8Printable(job.voice), qUtf8Printable(lib.currentVoice));
        }
        espeak_SetParameter(espeakRATE, job.wordsPerMinute, 0);
        espeak_SetSynthCallback(synthCallback);
        espeak_SetPhonemeCallback(phonemeCallback);
        const QByteArray text = state.speakableUtf8();
        g_active = &state;
        const espeak_ERROR err = espeak_Synth(text.constData(), size_t(text.size()) + 1, 0,
                                              POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                                              nullptr);
        g_active = nullptr;
        if (err != EE_OK && !aborted(job.stream))
            qWarning("espeak-ng: synthesis of stream %d failed (error %d)", job.stream, int(err));
    }
    // Without the library (or after a failure) the request still has its start and end.
    if (!aborted(job.stream)) state.finish();
}

}  // namespace vorn
