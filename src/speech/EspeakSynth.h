#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "SpeechEngine.h"

namespace vorn {

// One espeak-ng voice as the library lists it.
struct EspeakVoice {
    QString name;        // "English (America)"
    QString identifier;  // "gmw/en-US", what selects it
    QString language;    // its first language tag, "en-us"
    int gender = 0;      // 0 unknown, 1 male, 2 female
    int age = 0;         // 0 unknown
};

struct SynthJob {
    int stream = 0;
    QString text;
    QString voice;  // espeak-ng voice identifier; empty: the library's default voice
    int wordsPerMinute = 175;
    bool english = false;  // report phone ids of the American English set
};

// A piece of a synthesised stream: its next samples and the events that are complete so far.
// Event stream positions are bytes of this stream's audio (two per sample).
struct SynthChunk {
    int stream = 0;
    QList<qint16> samples;
    QList<SpeechEvent> events;
    bool last = false;         // the stream is complete
    qint64 totalSamples = 0;   // with last: the stream's length in samples
};

// Synthesises speak requests one after the other on a worker thread of its own, with
// libespeak-ng in synchronous mode, and hands the results on as chunks (on the worker thread).
//
// espeak-ng is one process-wide library: it is initialised once and never terminated (a second
// initialisation after a terminate hangs), and every call into it is serialised.
//
// Events built from espeak-ng's: sentence and word positions are converted to 0-based UTF-16
// positions in the request's text and snapped to its words (TextSpans); consecutive word
// events on the same word are merged and carry that word's IPA (from espeak-ng's phoneme
// trace, one word per word event). A word event covers the words up to the engine's next
// event ("in the" is one word to it), and a sentence runs to the engine's next sentence event,
// so both are held back until that event (a sentence at most a few seconds of audio). Each phoneme becomes one phoneme and one viseme event per
// phone (PhoneMap), with its duration and the next phone; an unnamed phoneme is a pause when a
// word or clause boundary follows it, otherwise a glide inside a word, which is dropped.
// Repeated r and repeated silence are merged. An audio level event (peak of the chunk, 0..100)
// starts every chunk, and a stream always ends with a silence viseme and level 0.
class EspeakSynth {
public:
    using ChunkSink = std::function<void(SynthChunk&&)>;

    // Initialises the library on first use; false (with the reason) when espeak-ng or its data
    // are missing. Later calls return the first result.
    static bool initialise(QString* error = nullptr);
    // Starts initialise() on a thread of its own, so that a program can do other work meanwhile;
    // the first call that needs espeak-ng waits for it.
    static void initialiseInBackground();
    static int sampleRate();  // 22050 once initialised
    static QString version();
    static const QList<EspeakVoice>& voices();
    // Runs f with the library to itself (no request is being synthesised meanwhile), for code
    // that calls espeak-ng directly; the voice the engines had selected is selected again after.
    static void runExclusive(const std::function<void()>& f);
    // Words per minute for a rate of −10..10: 80 at −10, 175 at 0, 525 at 10, geometric between.
    static int wordsPerMinute(int rate);

    // The synthesiser keeps at most this much audio ahead of what the listener has consumed.
    static constexpr int kLookAheadSeconds = 30;

    explicit EspeakSynth(ChunkSink sink);
    ~EspeakSynth();  // stops the request being synthesised, drops the queue, joins the thread

    // Queues a request; the worker starts on it at the next wake(). (Waking a thread can hand
    // it the processor at once on a busy machine, so the caller chooses the moment.)
    void enqueue(SynthJob job);
    void wake();
    // Stops the request being synthesised and drops the queued ones whose stream is at most
    // stream; their chunks stop coming (a chunk already handed on may still arrive).
    void dropThrough(int stream);
    // Samples the listener has played or thrown away so far (all streams together).
    void setConsumed(qint64 samples) { m_consumed.store(samples); }

private:
    friend class SynthJobState;
    void run();
    void synthesise(const SynthJob& job);
    bool aborted(int stream) const { return m_quit.load() || stream <= m_dropThrough.load(); }
    void post(SynthChunk&& chunk);

    ChunkSink m_sink;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<SynthJob> m_jobs;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_dropThrough{0};
    std::atomic<qint64> m_produced{0};
    std::atomic<qint64> m_consumed{0};
    std::thread m_thread;
};

}  // namespace vorn
