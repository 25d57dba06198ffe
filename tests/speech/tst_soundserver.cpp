// The real engine through a real sound server: a private PulseAudio server with a null sink,
// started by this test, the way every Linux desktop plays sound. What the sink plays is
// recorded from its monitor with parec, as it is played, and measured with sox: how long a
// sentence sounds, and when its last sample was heard against when its EndStream came.
#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "EspeakEngine.h"

using namespace vorn;
using E = SpeechEvent;

namespace {

constexpr int kRate = 22050;  // the engine's samples, and the null sink's rate: no resampling

QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// A per-user PulseAudio server in a temporary folder, with one null sink that plays 16-bit
// mono at the engine's rate. This process talks to it through PULSE_SERVER.
class PulseServer {
public:
    ~PulseServer() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) m_server.kill();
            m_server.waitForFinished(2000);
        }
    }

    // Starts the server; false with the reason when it cannot run here.
    bool start(QString* why) {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (exe.isEmpty()) {
            *why = QStringLiteral("pulseaudio is not installed");
            return false;
        }
        const QString runtime = m_dir.filePath(QStringLiteral("run"));
        const QString home = m_dir.filePath(QStringLiteral("home"));
        QDir().mkpath(runtime);
        QDir().mkpath(home);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_socket = runtime + QStringLiteral("/native");
        // Private folders: the server (as root too, where it is not a system server) and this
        // process find nothing of a user's own sound set-up.
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        qputenv("HOME", home.toUtf8());
        qputenv("PULSE_SERVER", ("unix:" + m_socket).toUtf8());
        qputenv("PULSE_RUNTIME_PATH", (runtime + "/pulse").toUtf8());
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(exe, {QStringLiteral("--system=false"), QStringLiteral("--daemonize=no"),
                             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                             QStringLiteral("--use-pid-file=false"),
                             QStringLiteral("--log-target=stderr"),
                             QStringLiteral("--load=module-null-sink sink_name=vorn_null rate=%1 "
                                            "channels=1 format=s16le")
                                 .arg(kRate),
                             QStringLiteral("--load=module-native-protocol-unix "
                                            "auth-anonymous=1 socket=")
                                 + m_socket});
        if (!m_server.waitForStarted(5000)) {
            *why = QStringLiteral("pulseaudio did not start: ") + m_server.errorString();
            return false;
        }
        const auto up = [this] {
            int code = -1;
            runTool(QStringLiteral("pactl"), {QStringLiteral("info")}, &code);
            return code == 0;
        };
        if (!QTest::qWaitFor([&] { return m_server.state() != QProcess::Running || up(); },
                             10000) ||
            m_server.state() != QProcess::Running) {
            *why = QStringLiteral("pulseaudio did not come up: ") +
                   QString::fromUtf8(m_server.readAll()).right(2000);
            return false;
        }
        return true;
    }

    // The engine's stream on the server, from pactl: its buffer latency in microseconds, or
    // -1 when there is no such stream.
    static qint64 bufferLatencyUs() {
        const QString list = runTool(QStringLiteral("pactl"),
                                     {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        static const QRegularExpression re(QStringLiteral("Buffer Latency: (\\d+) usec"));
        const QRegularExpressionMatch m = re.match(list);
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    }

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_server;
};

// parec on the null sink's monitor with 20 ms latency, read as it comes: each sample gets the
// time it was played, on the clock of the engine's events.
class MonitorRecorder {
public:
    explicit MonitorRecorder(const QElapsedTimer* clock) : m_clock(clock) {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=vorn_null.monitor"),
                       QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                       QStringLiteral("--raw")});
    }
    ~MonitorRecorder() {
        m_parec.terminate();
        if (!m_parec.waitForFinished(3000)) m_parec.kill();
        m_parec.waitForFinished(2000);
    }
    bool started() { return m_parec.waitForStarted(5000) && QTest::qWaitFor([this] { return m_samples > kRate / 10; }, 5000); }
    qint64 samples() const { return m_samples; }

    // Milliseconds on the clock at which sample k was played. Sample n was played at the
    // latest when the data up to it arrived; the earliest such bound over all reads fixes the
    // recording's start.
    double playedAtMs(qint64 k) const { return m_startMs + k * 1000.0 / kRate; }

    // Writes samples [from, to) as a WAV file for sox.
    bool saveWav(const QString& path, qint64 from, qint64 to) const {
        from = std::clamp<qint64>(from, 0, m_samples);
        to = std::clamp<qint64>(to, from, m_samples);
        const QString raw = path + ".raw";
        QFile f(raw);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(m_data.constData() + from * 2, (to - from) * 2);
        f.close();
        int code = -1;
        runTool(QStringLiteral("sox"), {"-t", "raw", "-r", QString::number(kRate), "-e",
                                        "signed", "-b", "16", "-c", "1", raw, path},
                &code);
        QFile::remove(raw);
        return code == 0;
    }

private:
    void read() {
        const QByteArray chunk = m_parec.readAllStandardOutput();
        const double now = m_clock->nsecsElapsed() / 1e6;
        m_data += chunk;
        m_samples = m_data.size() / 2;
        m_startMs = std::min(m_startMs, now - m_samples * 1000.0 / kRate);
    }

    const QElapsedTimer* m_clock;
    QProcess m_parec;
    QByteArray m_data;
    qint64 m_samples = 0;
    double m_startMs = 1e18;
};

// sox's view of a recording: where the sound begins and ends (in samples from its start),
// sound being anything above 0.1 % of full scale.
struct SoundSpan {
    qint64 first = -1, last = -1;  // -1: silence throughout
    double seconds() const { return first < 0 ? 0 : double(last - first) / kRate; }
};

qint64 soxSamples(const QString& wav) {
    return runTool(QStringLiteral("soxi"), {QStringLiteral("-s"), wav}).trimmed().toLongLong();
}

SoundSpan measure(const QString& wav) {
    const QString head = wav + ".head.wav", tail = wav + ".tail.wav";
    // Silence trimmed from the start, and (reversed) from the end.
    runTool(QStringLiteral("sox"), {wav, head, "silence", "1", "1s", "0.1%"});
    runTool(QStringLiteral("sox"), {wav, tail, "reverse", "silence", "1", "1s", "0.1%",
                                    "reverse"});
    const qint64 total = soxSamples(wav), afterStart = soxSamples(head),
                 toEnd = soxSamples(tail);
    QFile::remove(head);
    QFile::remove(tail);
    if (afterStart <= 0 || toEnd <= 0) return {};
    return {total - afterStart, toEnd};
}

// The times (ms on the test's clock) at which each stream's StartStream and EndStream came.
struct StreamTimes {
    QHash<int, double> start, end;
};

}  // namespace

class TestSoundServer : public QObject {
    Q_OBJECT

    PulseServer* m_server = nullptr;
    QTemporaryDir m_work;
    QElapsedTimer m_clock;

    // Speaks, records, and checks that the stream's EndStream came after its last sample had
    // been played and not long after. Returns the sound's span in the recording (sox).
    SoundSpan speakAndMeasure(EspeakEngine& engine, MonitorRecorder& rec, StreamTimes& times,
                              const QString& text, const QString& what, int* stream = nullptr) {
        const qint64 from = rec.samples();
        const int s = engine.speak(text);
        if (stream) *stream = s;
        if (!QTest::qWaitFor([&] { return times.end.contains(s); }, 30000)) {
            QTest::qFail(qPrintable(what + ": the stream never ended"), __FILE__, __LINE__);
            return {};
        }
        const double endAt = times.end.value(s);
        QTest::qWait(300);  // the monitor's last reads
        const QString wav = m_work.filePath(QStringLiteral("stream%1.wav").arg(s));
        if (!rec.saveWav(wav, from, rec.samples())) {
            QTest::qFail("sox could not write the recording", __FILE__, __LINE__);
            return {};
        }
        const SoundSpan span = measure(wav);
        if (span.first >= 0) {
            const double lastSoundAt = rec.playedAtMs(from + span.last);
            // The end event comes after the last sample was heard (20 ms for the monitor's
            // reads), and soon after: within half a second.
            const QString msg = QStringLiteral("%1: last sound at %2 ms, EndStream at %3 ms")
                                    .arg(what)
                                    .arg(lastSoundAt, 0, 'f', 0)
                                    .arg(endAt, 0, 'f', 0);
            if (endAt < lastSoundAt - 40 || endAt > lastSoundAt + 500)
                QTest::qFail(qPrintable(msg), __FILE__, __LINE__);
        }
        return span;
    }

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(EspeakEngine::isAvailable(&error), qPrintable(error));
        qunsetenv("VORN_SPEECH_INSTANT");
        qunsetenv("VORN_SPEECH_OUTPUT");
        for (const char* tool : {"parec", "pactl", "sox", "soxi"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     qPrintable(QString("%1 is not installed").arg(tool)));
        m_server = new PulseServer;
        if (!m_server->start(&error)) {
            delete m_server;
            m_server = nullptr;
            QSKIP(qPrintable("no PulseAudio server could be started here: " + error));
        }
        m_clock.start();
    }
    void cleanupTestCase() { delete m_server; }

    // Rounds of Play, a second of speech, Stop: the output keeps its buffer, and the sentence
    // sounds as long and as smooth after them as before.
    void stopKeepsTheBuffer() {
        EspeakEngine engine;
        QCOMPARE(engine.outputName(), QString("sound device"));
        StreamTimes times;
        connect(&engine, &SpeechEngine::endStream, this,
                [&](int s) { times.end.insert(s, m_clock.nsecsElapsed() / 1e6); });
        MonitorRecorder rec(&m_clock);
        QVERIFY(rec.started());
        const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog.");
        const SoundSpan before = speakAndMeasure(engine, rec, times, sentence, "first reading");
        QVERIFY2(before.seconds() > 1.5, qPrintable(QString::number(before.seconds())));
        qint64 latencyBefore = 0, latencyAfter = 0;  // the server's view
        for (int round = 0; round < 14; ++round) {
            const int s = engine.speak(sentence);
            QElapsedTimer second;
            second.start();
            while (second.elapsed() < 1000) {
                // The fullest the stream's buffer gets over the first and the last three rounds:
                // it fills up to the size asked for (a busy machine may not fill it every round;
                // halving at each Stop would leave a thousandth of it after eleven).
                if (round < 3 || round >= 11) {
                    qint64& latency = round < 3 ? latencyBefore : latencyAfter;
                    latency = std::max(latency, PulseServer::bufferLatencyUs());
                }
                QTest::qWait(40);
            }
            engine.skipAll();
            QVERIFY2(QTest::qWaitFor([&] { return times.end.contains(s); }, 5000),
                     qPrintable(QString("round %1: no end after Stop").arg(round)));
        }
        const SoundSpan after = speakAndMeasure(engine, rec, times, sentence, "after 14 Stops");
        const QString figures = QStringLiteral("sentence %1 s before, %2 s after; buffer latency "
                                               "%3 us before, %4 us after")
                                    .arg(before.seconds())
                                    .arg(after.seconds())
                                    .arg(latencyBefore)
                                    .arg(latencyAfter);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(after.seconds() < before.seconds() * 1.1 + 0.05, qPrintable(figures));
        QVERIFY2(latencyAfter * 10 >= latencyBefore * 7, qPrintable(figures));
    }

    // Every stream ends, with its end event after its last sample: empty text at once, "." and
    // short words, streams at the fastest rate, a number in Spanish, one request after another
    // and several queued together.
    void everyStreamEnds_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("language");  // espeak-ng language tag of the voice
        QTest::addColumn<bool>("queued");       // all requests at once
        QTest::newRow("empty text") << QStringList{"", "", ""} << 0 << "en-us" << false;
        QTest::newRow("a full stop") << QStringList{".", ".", "."} << 0 << "en-us" << false;
        QTest::newRow("house, eight times")
            << QStringList(8, QStringLiteral("house")) << 0 << "en-us" << false;
        QTest::newRow("rate 10")
            << QStringList{"The quick brown fox jumps over the lazy dog.", "house", "one two",
                           "Hello.", "a", "Good morning."}
            << 10 << "en-us" << false;
        QTest::newRow("Spanish number")
            << QStringList{"dos mil veintitrés", "novecientos noventa y nueve"} << 0 << "es-419"
            << false;
        QTest::newRow("queued together")
            << QStringList{"house", "", "one two three", ".", "garden"} << 0 << "en-us" << true;
    }
    void everyStreamEnds() {
        QFETCH(QStringList, texts);
        QFETCH(int, rate);
        QFETCH(QString, language);
        QFETCH(bool, queued);
        EspeakEngine engine;
        for (const VoiceToken& v : engine.voices())
            if (engine.languageTag(v) == language) engine.setVoice(v);
        QCOMPARE(engine.languageTag(engine.voice()), language);
        engine.setRate(rate);
        StreamTimes times;
        connect(&engine, &SpeechEngine::startStream, this,
                [&](int s) { times.start.insert(s, m_clock.nsecsElapsed() / 1e6); });
        connect(&engine, &SpeechEngine::endStream, this,
                [&](int s) { times.end.insert(s, m_clock.nsecsElapsed() / 1e6); });
        MonitorRecorder rec(&m_clock);
        QVERIFY(rec.started());
        if (queued) {
            QList<int> streams;
            const double asked = m_clock.nsecsElapsed() / 1e6;
            for (const QString& t : texts) streams << engine.speak(t);
            QVERIFY2(QTest::qWaitFor([&] { return times.end.size() == streams.size(); }, 30000),
                     qPrintable(QString("%1 of %2 streams ended")
                                    .arg(times.end.size())
                                    .arg(streams.size())));
            for (int i = 1; i < streams.size(); ++i)
                QVERIFY(times.start.value(streams[i]) >= times.end.value(streams[i - 1]));
            QVERIFY(times.end.value(streams.last()) > asked);
            return;
        }
        for (const QString& text : texts) {
            const double asked = m_clock.nsecsElapsed() / 1e6;
            int stream = 0;
            const SoundSpan span =
                speakAndMeasure(engine, rec, times, text, "\"" + text + "\"", &stream);
            if (QTest::currentTestFailed()) return;
            if (text.isEmpty()) {
                QCOMPARE(span.first, qint64(-1));
                // Nothing to play: the end comes at once.
                QVERIFY2(times.end.value(stream) - asked < 200,
                         qPrintable(QString::number(times.end.value(stream) - asked)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
