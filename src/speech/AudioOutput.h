#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <memory>

class QAudioSink;
class QIODevice;

namespace vorn {

// Where the engine's samples (16-bit mono) go, and the clock that says how far they have been
// played. Positions count samples since the output was made; played() never passes written().
class AudioOutput {
public:
    enum class Kind {
        Device,   // a sound device through Qt Multimedia
        Null,     // no device: the samples are consumed at real-time pace
        Instant,  // tests: everything written counts as played at once (unless suspended)
    };

    // Instant when VORN_SPEECH_INSTANT=1; otherwise the default sound device when there is one
    // that opens (VORN_SPEECH_OUTPUT=null skips the device), else Null.
    static std::unique_ptr<AudioOutput> create(int sampleRate);

    virtual ~AudioOutput() = default;
    virtual Kind kind() const = 0;
    QString kindName() const;

    // Appends samples to the play queue.
    virtual void write(const qint16* samples, qsizetype count) = 0;
    qint64 written() const { return m_written; }
    // How many of the written samples have been played; monotonic.
    virtual qint64 played() = 0;
    // Holds and continues the clock (and the sound).
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Drops what was written and not yet played: written() becomes played(). Returns the
    // number of samples dropped.
    virtual qint64 discard() = 0;
    // 0..100, applied to the sound at once.
    virtual void setVolume(int) {}
    // Moves queued samples on to the device; called regularly while samples wait.
    virtual void pump() {}

protected:
    explicit AudioOutput(int sampleRate) : m_rate(sampleRate) {}
    int m_rate;
    qint64 m_written = 0;
};

// Consumes samples at real-time pace without playing them.
class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(int sampleRate);
    Kind kind() const override { return Kind::Null; }
    void write(const qint16* samples, qsizetype count) override;
    qint64 played() override;
    void suspend() override;
    void resume() override;
    qint64 discard() override;

private:
    void advance();
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    double m_played = 0;
    bool m_suspended = false;
};

// Counts everything written as played at once; suspended, it holds.
class InstantAudioOutput : public AudioOutput {
public:
    explicit InstantAudioOutput(int sampleRate) : AudioOutput(sampleRate) {}
    Kind kind() const override { return Kind::Instant; }
    void write(const qint16*, qsizetype count) override;
    qint64 played() override { return m_played; }
    void suspend() override { m_suspended = true; }
    void resume() override;
    qint64 discard() override;

private:
    qint64 m_played = 0;
    bool m_suspended = false;
};

// Plays through a QAudioSink in push mode.
//
// Stop (discard) makes a new sink rather than resetting the old one: a PulseAudio sink that is
// reset and started again asks for the latency it was given as its new buffer, and the server
// halves it each time, down to a buffer too small to play from.
//
// The end of the sound: a sound server may hold back a tail shorter than its start-up buffer
// and report its clock in steps, so the last samples would never count as played. When the
// device has all the samples and its clock stands still, the output plays silence after them
// (it counts as written) so the device plays them out; should the clock still not move, the
// samples count as played once their time is up.
class DeviceAudioOutput : public AudioOutput {
public:
    // Null when the default device does not exist or does not open.
    static std::unique_ptr<DeviceAudioOutput> open(int sampleRate);
    ~DeviceAudioOutput() override;
    Kind kind() const override { return Kind::Device; }
    void write(const qint16* samples, qsizetype count) override;
    qint64 played() override;
    void suspend() override;
    void resume() override;
    qint64 discard() override;
    void setVolume(int volume) override;
    void pump() override;

    // The sink's buffer in bytes (for tests).
    qsizetype bufferBytes() const;

    // How long the clock may stand still, with everything handed over, before silence follows.
    static constexpr int kStallMs = 40;
    // Silence played after the last samples, at least.
    static constexpr int kPaddingMs = 100;
    // Beyond the time the held samples (and the silence) take, how long a device that does not
    // play them out is waited for.
    static constexpr int kGiveUpMs = 500;

private:
    DeviceAudioOutput(const QAudioDevice& device, const QAudioFormat& format);
    bool start();
    void resetStall();
    QAudioDevice m_deviceInfo;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_device = nullptr;
    QByteArray m_queue;     // written, not yet handed to the device
    qint64 m_base = 0;      // samples played before the sink was started
    qint64 m_lastPlayed = 0;
    qreal m_volume = 1.0;
    // The tail: everything handed to the device, not all of it played yet.
    bool m_inTail = false;
    QElapsedTimer m_tailClock;  // since the tail began
    qint64 m_tailMs = 0;        // how long it may take
    qint64 m_stallAt = -1;      // the device clock's last value, and since when it stands
    QElapsedTimer m_stallClock;
    bool m_padded = false;      // silence was added after this tail
};

}  // namespace vorn
