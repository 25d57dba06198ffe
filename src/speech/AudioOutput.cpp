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
    if (qEnvironmentVariableIntValue("VORN_SPEECH_INSTANT") == 1)
        return std::make_unique<InstantAudioOutput>(sampleRate);
    if (qEnvironmentVariable("VORN_SPEECH_OUTPUT") != QLatin1String("null")) {
        if (auto device = DeviceAudioOutput::open(sampleRate)) return device;
    }
    return std::make_unique<NullAudioOutput>(sampleRate);
}

// ---- NullAudioOutput

NullAudioOutput::NullAudioOutput(int sampleRate) : AudioOutput(sampleRate) { m_clock.start(); }

void NullAudioOutput::advance() {
    const qint64 now = m_clock.nsecsElapsed();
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
    m_played = double(qint64(m_played));
    m_written = qint64(m_played);
    return dropped;
}

// ---- InstantAudioOutput

void InstantAudioOutput::write(const qint16*, qsizetype count) {
    m_written += count;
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

DeviceAudioOutput::DeviceAudioOutput(int sampleRate) : AudioOutput(sampleRate) {}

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
    if (!device.isFormatSupported(format)) return nullptr;
    std::unique_ptr<DeviceAudioOutput> out(new DeviceAudioOutput(sampleRate));
    out->m_sink = std::make_unique<QAudioSink>(device, format);
    if (!out->start()) return nullptr;
    return out;
}

bool DeviceAudioOutput::start() {
    m_device = m_sink->start();
    return m_device != nullptr && m_sink->error() == QAudio::NoError;
}

void DeviceAudioOutput::write(const qint16* samples, qsizetype count) {
    m_queue.append(reinterpret_cast<const char*>(samples), count * qsizetype(sizeof(qint16)));
    m_written += count;
    pump();
}

void DeviceAudioOutput::pump() {
    if (!m_device || m_queue.isEmpty() || m_sink->state() == QAudio::SuspendedState) return;
    qsizetype n = std::min<qsizetype>(m_sink->bytesFree(), m_queue.size());
    n -= n % qsizetype(sizeof(qint16));
    if (n <= 0) return;
    const qint64 done = m_device->write(m_queue.constData(), n);
    if (done > 0) m_queue.remove(0, done);
}

qint64 DeviceAudioOutput::played() {
    qint64 p = m_base + m_sink->processedUSecs() * m_rate / 1000000;
    if (m_queue.isEmpty() && m_sink->state() == QAudio::IdleState) p = m_written;  // drained
    // A device that failed (unplugged, server gone) plays nothing more: what it had counts
    // as played, so the events still come and no stream stays open for ever.
    if (m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        m_queue.clear();
        p = m_written;
    }
    p = std::clamp(p, m_lastPlayed, m_written);
    m_lastPlayed = p;
    return p;
}

void DeviceAudioOutput::suspend() { m_sink->suspend(); }

void DeviceAudioOutput::resume() {
    m_sink->resume();
    pump();
}

qint64 DeviceAudioOutput::discard() {
    const qint64 now = played();
    const qint64 dropped = m_written - now;
    const bool wasSuspended = m_sink->state() == QAudio::SuspendedState;
    m_sink->reset();
    m_queue.clear();
    m_base = now;
    m_written = now;
    m_lastPlayed = now;
    start();
    if (wasSuspended) m_sink->suspend();
    return dropped;
}

void DeviceAudioOutput::setVolume(int volume) {
    m_sink->setVolume(std::clamp(volume, 0, 100) / 100.0);
}

}  // namespace vorn
