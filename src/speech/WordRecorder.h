#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace vorn {

class EspeakSynth;

// A word as espeak-ng says it: its IPA (stress marks included, the IPA of each spoken word
// separated by a blank) and its samples (mono, 16 bits, EspeakSynth::sampleRate()).
struct RecordedWord {
    QString ipa;
    QList<qint16> samples;
};

// Speaks words into memory, one at a time, without a sound device and without the window's
// engine: for files that carry a word's sound and transcription. The caller waits while the
// word is synthesised (a short word takes a few tens of milliseconds).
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

private:
    struct Inbox;
    std::unique_ptr<Inbox> m_inbox;
    std::unique_ptr<EspeakSynth> m_synth;
    int m_stream = 0;
};

// The samples as a WAV file: RIFF, PCM, mono, 16 bits.
QByteArray WavBytes(const QList<qint16>& samples, int sampleRate);

}  // namespace vorn
