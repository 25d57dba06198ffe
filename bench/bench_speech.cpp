// Speech engine latency and synthesis speed, side by side with espeak-ng itself.
//
// For each text, rounds alternate between
//   - espeak-ng called directly (synchronous mode, same voice and rate): time from the synth
//     call to its first samples, and the whole synthesis (real-time factor = synthesis time /
//     audio length);
//   - the engine: time spent inside speak() (it only queues), time from speak() to the
//     StartStream event on this thread, and to the first sentence event, which comes with the
//     stream's first samples (they have reached the output then); then the stream is skipped
//     and its EndStream awaited.
// The first round of each kind is reported apart (it loads the voice), the rest as median and
// 90th percentile.
//
// Usage: bench_speech [rounds]   (default 30). Output goes to whatever AudioOutput::create picks
// (the sound device, else the null sink; VORN_SPEECH_INSTANT=1 for the instant output).

#include <espeak-ng/speak_lib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "EspeakEngine.h"

using namespace vorn;

namespace {

struct Direct {
    double firstSamplesMs = -1;
    double synthesisMs = 0;
    qint64 samples = 0;
};

QElapsedTimer g_clock;
qint64 g_startNs = 0;
Direct* g_direct = nullptr;

int directCallback(short*, int count, espeak_EVENT*) {
    if (count > 0 && g_direct->firstSamplesMs < 0)
        g_direct->firstSamplesMs = (g_clock.nsecsElapsed() - g_startNs) / 1e6;
    g_direct->samples += std::max(count, 0);
    return 0;
}

// espeak-ng on its own, on this thread, while the engine is idle.
Direct synthesiseDirectly(const QByteArray& utf8, const QByteArray& voice) {
    Direct d;
    g_direct = &d;
    espeak_SetVoiceByName(voice.constData());
    espeak_SetParameter(espeakRATE, EspeakSynth::wordsPerMinute(0), 0);
    espeak_SetSynthCallback(directCallback);
    g_startNs = g_clock.nsecsElapsed();
    espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, nullptr);
    d.synthesisMs = (g_clock.nsecsElapsed() - g_startNs) / 1e6;
    g_direct = nullptr;
    return d;
}

struct EngineRound {
    double speakCallMs = 0;
    double startMs = -1;
    double audioMs = -1;  // speak() to the first sentence event: it comes with the first samples
};

EngineRound speakWithEngine(EspeakEngine& engine, const QString& text) {
    EngineRound r;
    QEventLoop loop;
    int stream = 0;
    qint64 t0 = 0;
    auto started = QObject::connect(&engine, &SpeechEngine::startStream, &loop, [&](int s) {
        if (s != stream) return;
        r.startMs = (g_clock.nsecsElapsed() - t0) / 1e6;
    });
    auto level = QObject::connect(&engine, &SpeechEngine::sentence, &loop, [&](int s) {
        if (s != stream || r.audioMs >= 0) return;
        r.audioMs = (g_clock.nsecsElapsed() - t0) / 1e6;
        engine.skipAll();
    });
    auto ended = QObject::connect(&engine, &SpeechEngine::endStream, &loop, [&](int s) {
        if (s == stream) loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    t0 = g_clock.nsecsElapsed();
    stream = engine.speak(text);
    r.speakCallMs = (g_clock.nsecsElapsed() - t0) / 1e6;
    loop.exec();
    QObject::disconnect(started);
    QObject::disconnect(level);
    QObject::disconnect(ended);
    return r;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(2, atoi(argv[1])) : 30;
    g_clock.start();

    QString error;
    if (!EspeakEngine::isAvailable(&error)) {
        std::fprintf(stderr, "bench_speech: %s\n", qPrintable(error));
        return 1;
    }
    EspeakEngine engine;
    const QByteArray voice = engine.voice().id.section(':', 1).toUtf8();
    std::printf("voice %s (%s), espeak-ng %s, output: %s, %d rounds\n\n",
                qPrintable(engine.voice().attribute("Name")), voice.constData(),
                qPrintable(EspeakSynth::version()), qPrintable(engine.outputName()), rounds);

    const QList<QPair<QString, QString>> texts{
        {"word", "book"},
        {"sentence", "The quick brown fox jumps over the lazy dog."},
        {"paragraph",
         "Speech synthesis is the artificial production of human speech. A computer system used "
         "for this purpose is called a speech synthesizer, and can be implemented in software or "
         "hardware products. A text-to-speech system converts normal language text into speech; "
         "other systems render symbolic linguistic representations like phonetic transcriptions "
         "into speech. The reverse process is speech recognition."}};

    std::printf("%-10s %7s %11s %10s %10s %11s %7s %10s\n", "text", "", "speak() ms",
                "start ms", "audio ms", "espeak 1st", "ratio", "synth RTF");
    for (const auto& [label, text] : texts) {
        const QByteArray utf8 = text.toUtf8();
        std::vector<double> call, start, audio, first, rtf;
        EngineRound firstEngine;
        Direct firstDirect;
        for (int i = 0; i < rounds; ++i) {
            Direct d;
            EspeakSynth::runExclusive([&] { d = synthesiseDirectly(utf8, voice); });
            const EngineRound e = speakWithEngine(engine, text);
            if (i == 0) {
                firstEngine = e;
                firstDirect = d;
                continue;
            }
            call.push_back(e.speakCallMs);
            start.push_back(e.startMs);
            audio.push_back(e.audioMs);
            first.push_back(d.firstSamplesMs);
            const double audioMs = d.samples * 1000.0 / EspeakSynth::sampleRate();
            rtf.push_back(d.synthesisMs / audioMs);
        }
        std::printf("%-10s %7s %11.3f %10.3f %10.3f %11.3f %7.2f %10s\n", qPrintable(label),
                    "first", firstEngine.speakCallMs, firstEngine.startMs, firstEngine.audioMs,
                    firstDirect.firstSamplesMs, firstEngine.startMs / firstDirect.firstSamplesMs,
                    "");
        for (double p : {0.5, 0.9}) {
            const double s = percentile(start, p), f = percentile(first, p);
            std::printf("%-10s %7s %11.3f %10.3f %10.3f %11.3f %7.2f %10.4f\n", "",
                        p == 0.5 ? "median" : "p90", percentile(call, p), s,
                        percentile(audio, p), f, s / f, percentile(rtf, p));
        }
    }
    std::printf("\nspeak() ms: time inside the call; start ms: speak() to StartStream on this "
                "thread;\naudio ms: speak() to the first sentence event (first samples at the "
                "output);\nespeak 1st: espeak-ng's own time to its first samples of the same text; "
                "ratio = start / espeak 1st;\nsynth RTF: espeak-ng synthesis time / audio length "
                "(lower is faster).\n");
    return 0;
}
