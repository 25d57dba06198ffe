/*
 * Implements the three sample outputs and the factory that picks one from the environment. Each
 * counts samples handed in as m_written and reports played() as its clock; discard() brings
 * written back to played. The null output derives played from elapsed real time at the sample
 * rate, and the instant one copies written. The device output queues bytes, hands them to a
 * QAudioSink as its buffer frees, and reads the sink's processed time, with extra steps to finish
 * a tail the device holds back. Nothing here runs on its own: callers must keep calling played()
 * or pump() while samples wait.
 */
#include "AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QtGlobal>
#include <algorithm>

namespace vorn {

QString AudioOutput::kindName() const {
    switch (kind()) {
        case Kind::Device:
            return QStringLiteral("sound device");
        case Kind::Null:
            return QStringLiteral("null sink");
        case Kind::Instant:
            return QStringLiteral("instant");
    }
    return {};
}

std::unique_ptr<AudioOutput> AudioOutput::create(int sampleRate) {
    // Must be exactly 1: text such as "true" parses as 0.
    if (qEnvironmentVariableIntValue("VORN_SPEECH_INSTANT") == 1)
        return std::make_unique<InstantAudioOutput>(sampleRate);
    if (qEnvironmentVariable("VORN_SPEECH_OUTPUT") != QLatin1String("null")) {
        // A device that is missing, refuses 16-bit mono at this rate, or fails to start falls
        // through to the null output.
        if (auto device = DeviceAudioOutput::open(sampleRate)) return device;
    }
    return std::make_unique<NullAudioOutput>(sampleRate);
}

// ---- NullAudioOutput

NullAudioOutput::NullAudioOutput(int sampleRate) : AudioOutput(sampleRate) { m_clock.start(); }

void NullAudioOutput::advance() {
    const qint64 now = m_clock.nsecsElapsed();
    // Played grows by m_rate samples per second of elapsed time, never past written; time spent
    // suspended is skipped. At 22050 Hz, 20 ms adds 441 samples, and fractions carry over in the
    // double.
    if (!m_suspended)
        m_played = std::min(double(m_written), m_played + double(now - m_lastNs) * m_rate / 1e9);
    m_lastNs = now;
}

void NullAudioOutput::write(const qint16*, qsizetype count) {
    advance();  // time spent idle before this write is not playing time
    m_written += count;
}

qint64 NullAudioOutput::played() {
    advance();
    return qint64(m_played);
}

void NullAudioOutput::suspend() {
    advance();
    m_suspended = true;
}

void NullAudioOutput::resume() {
    advance();
    m_suspended = false;
}

qint64 NullAudioOutput::discard() {
    advance();
    const qint64 dropped = m_written - qint64(m_played);
    // The fraction is dropped so that written and played meet on a whole sample. Written 1000 and
    // played 600.7 give dropped 400 and both become 600.
    m_played = double(qint64(m_played));
    m_written = qint64(m_played);
    return dropped;
}

// ---- InstantAudioOutput

void InstantAudioOutput::write(const qint16*, qsizetype count) {
    m_written += count;
    // While suspended, written grows but played holds; resume() catches up at once.
    if (!m_suspended) m_played = m_written;
}

void InstantAudioOutput::resume() {
    m_suspended = false;
    m_played = m_written;
}

qint64 InstantAudioOutput::discard() {
    const qint64 dropped = m_written - m_played;
    m_written = m_played;
    return dropped;
}

// ---- DeviceAudioOutput

DeviceAudioOutput::DeviceAudioOutput(const QAudioDevice& device, const QAudioFormat& format)
    : AudioOutput(format.sampleRate()), m_deviceInfo(device), m_format(format) {}

DeviceAudioOutput::~DeviceAudioOutput() {
    if (m_sink) m_sink->stop();
}

std::unique_ptr<DeviceAudioOutput> DeviceAudioOutput::open(int sampleRate) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // A refused format means no device; no other format is tried.
    if (!device.isFormatSupported(format)) return nullptr;
    std::unique_ptr<DeviceAudioOutput> out(new DeviceAudioOutput(device, format));
    if (!out->start()) return nullptr;
    return out;
}

// A new sink, with the buffer the device gives a new one.
bool DeviceAudioOutput::start() {
    if (m_sink) m_sink->stop();
    m_sink = std::make_unique<QAudioSink>(m_deviceInfo, m_format);
    m_sink->setVolume(m_volume);
    // In push mode the sink hands back the QIODevice that pump() writes into.
    m_device = m_sink->start();
    // A new sink starts a new clock, so the stall watch starts over.
    resetStall();
    return m_device != nullptr && m_sink->error() == QAudio::NoError;
}

qsizetype DeviceAudioOutput::bufferBytes() const { return m_sink->bufferSize(); }

void DeviceAudioOutput::resetStall() {
    m_inTail = false;
    m_stallAt = -1;
    m_padded = false;
}

void DeviceAudioOutput::write(const qint16* samples, qsizetype count) {
    m_queue.append(reinterpret_cast<const char*>(samples), count * qsizetype(sizeof(qint16)));
    m_written += count;
    resetStall();
    pump();
}

void DeviceAudioOutput::pump() {
    // Nothing moves while suspended, so the sink's buffer is not refilled during a pause.
    if (!m_device || m_queue.isEmpty() || m_sink->state() == QAudio::SuspendedState) return;
    qsizetype n = std::min<qsizetype>(m_sink->bytesFree(), m_queue.size());
    // Only whole samples are handed over: with 5 bytes free, 4 are written.
    n -= n % qsizetype(sizeof(qint16));
    if (n <= 0) return;
    const qint64 done = m_device->write(m_queue.constData(), n);
    // The device may take fewer bytes than offered; the rest stays queued for the next pump.
    if (done > 0) m_queue.remove(0, done);
}

qint64 DeviceAudioOutput::played() {
    // The clock in whole samples, rounded: truncating it leaves the last sample unplayed.
    qint64 p = m_base + (m_sink->processedUSecs() * m_rate + 500000) / 1000000;
    const QAudio::State state = m_sink->state();
    if (m_queue.isEmpty() && state == QAudio::IdleState) p = m_written;  // drained
    // A device that failed (unplugged, server gone) plays nothing more: what it had counts
    // as played, so the events still come and no stream stays open for ever.
    if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        m_queue.clear();
        p = m_written;
    }
    // Kept monotonic and never past what was written.
    p = std::clamp(p, m_lastPlayed, m_written);
    if (p < m_written && m_queue.isEmpty() && state != QAudio::SuspendedState) {
        // Everything is with the device, and some of it not yet played.
        if (!m_inTail) {
            m_inTail = true;
            m_tailClock.start();
            // The time allowed is the held samples' own length plus padding and margin: 2205
            // samples at 22050 Hz give 100 + 100 + 500 = 700 ms.
            m_tailMs = (m_written - p) * 1000 / m_rate + kPaddingMs + kGiveUpMs;
        }
        if (p != m_stallAt) {
            m_stallAt = p;
            m_stallClock.start();
        } else if (!m_padded && m_stallClock.elapsed() >= kStallMs) {
            const qsizetype bytes = std::max<qsizetype>(
                m_sink->bufferSize(), qsizetype(m_rate) * kPaddingMs / 1000 * 2);
            const QByteArray silence(bytes - bytes % 2, '\0');
            m_queue += silence;
            m_written += silence.size() / 2;
            // The silence lengthens the time the tail may take.
            m_tailMs += silence.size() / 2 * 1000 / m_rate;
            m_padded = true;
            pump();
        }
        if (m_tailClock.elapsed() >= m_tailMs) {
            m_queue.clear();  // the device does not play: the rest counts as played
            p = m_written;
        }
    }
    m_lastPlayed = p;
    return p;
}

void DeviceAudioOutput::suspend() { m_sink->suspend(); }

void DeviceAudioOutput::resume() {
    m_sink->resume();
    resetStall();
    pump();
}

qint64 DeviceAudioOutput::discard() {
    // Read before the sink is replaced, so dropped is measured against the old clock.
    const qint64 now = played();
    const qint64 dropped = m_written - now;
    const bool wasSuspended = m_sink->state() == QAudio::SuspendedState;
    m_queue.clear();
    // The new sink's clock starts at 0, so m_base carries the played count over.
    m_base = now;
    m_written = now;
    m_lastPlayed = now;
    start();
    // A paused output stays paused across the new sink.
    if (wasSuspended) m_sink->suspend();
    return dropped;
}

void DeviceAudioOutput::setVolume(int volume) {
    // Kept so that start() gives each new sink the same volume; 150 becomes 1.0 and -5 becomes 0.
    m_volume = std::clamp(volume, 0, 100) / 100.0;
    m_sink->setVolume(m_volume);
}

}  // namespace vorn
