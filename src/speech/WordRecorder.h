#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace vorn {

class EspeakSynth;

// A word as espeak-ng says it: its IPA (stress marks included, the IPA of each spoken word
// separated by a blank) and its samples (mono, 16 bits, EspeakSynth::sampleRate()).
struct RecordedWord {
    QString ipa;
    QList<qint16> samples;
};

// Speaks words into memory without a sound device and without the window's engine: for files
// that carry a word's sound and transcription. The synthesis runs on a worker thread; record()
// waits for one word, while plan() and next() keep the worker ahead of the caller through a
// list of words (a short word takes a few milliseconds; handing each one over and waiting for
// it would cost more than that on a busy machine).
class WordRecorder {
public:
    WordRecorder();
    ~WordRecorder();
    WordRecorder(const WordRecorder&) = delete;
    WordRecorder& operator=(const WordRecorder&) = delete;

    // Whether espeak-ng is there to speak; false with the reason otherwise.
    static bool available(QString* error = nullptr);

    // The espeak-ng voice to speak a dictionary's language with: the voice whose "Name" is
    // voiceName (as the dictionary table names it), else the first voice that fits languageId,
    // else "" (no voice: the language is silent).
    static QString voiceFor(const QString& voiceName, const QString& languageId);

    // Speaks text with the espeak-ng voice identifier (from voiceFor) at the normal rate.
    RecordedWord record(const QString& text, const QString& voice);

    // The words next() gives, in order: text and voice identifier (an empty voice: nothing is
    // spoken, next() gives an empty word). Replaces what was planned before.
    struct Planned {
        QString text;
        QString voice;
    };
    void plan(QList<Planned> words);
    // The next planned word, once spoken; an empty word after the last.
    RecordedWord next();

private:
    int request(const QString& text, const QString& voice);  // the stream number
    RecordedWord take(int stream);

    struct Inbox;
    std::unique_ptr<Inbox> m_inbox;
    std::unique_ptr<EspeakSynth> m_synth;
    int m_stream = 0;
    QList<Planned> m_plan;
    qsizetype m_taken = 0;   // of m_plan
    qsizetype m_queued = 0;  // of m_plan
    QList<int> m_streams;    // of the queued words not yet taken (0: not spoken)
};

// The samples as a WAV file: RIFF, PCM, mono, 16 bits.
QByteArray WavBytes(const QList<qint16>& samples, int sampleRate);

}  // namespace vorn
