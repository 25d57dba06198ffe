#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QObject;

namespace vorn {

class SpeechEngine;

// Whether a spoken range (0-based start and length) holds word: the text from one character
// before the range, length + 1 characters long, contains word (exactly). An empty word is in
// no text.
bool SpokenPieceHoldsWord(QStringView text, int start, int length, QStringView word);

// The parts of the main window that speech events write to.
enum class SpeechPart {
    LbIPA,       // phonetic label of the Words page
    MemoIPA,     // phonetic memo of the Words page
    RaText,      // the meaning text of the Words page (marked while it is spoken)
    SampleList,  // the sample word list last played on the Phonetic page (may be none)
    PhonIPA,     // phonetic symbols on the Phonetic page
    PhonENG      // the engine's phone symbols on the Phonetic page
};

// What the event handling needs of the window. Pages: 0 Words, 1 Phonetic, 2 Localization.
class SpeechView {
public:
    virtual ~SpeechView() = default;
    virtual int ActivePage() const = 0;
    // True: the speech target is the word label; false: the meaning text.
    virtual bool WordLabelMode() const = 0;
    virtual void SetStreamActive(bool active) = 0;
    virtual void SetText(SpeechPart part, const QString& text) = 0;
    virtual void Append(SpeechPart part, const QString& text) = 0;
    virtual int TextLength(SpeechPart part) const = 0;
    // Colours the spoken range (0-based start) green, or red where it holds the looked-up word.
    virtual void MarkSpokenRange(SpeechPart part, int start, int length) = 0;
    virtual void SetRangeStyle(SpeechPart part, int start, int length, bool italic) = 0;
    // Takes the colours and the style an earlier reading left off the part's text, so that a
    // text read again shows only what this reading spoke. (The sample lists: the meaning text
    // is written anew before each reading.)
    virtual void ClearSpokenMarks(SpeechPart part) = 0;
    virtual void Progress(const QString& line) = 0;  // a line of the progress log
    virtual void Trace(const QString& text) = 0;     // the hidden trace memo
    virtual void BlinkWordLight() = 0;               // the red state light
    virtual void ShowViseme(int visemeId) = 0;       // the lips window
    virtual void SetAudioLevel(int level) = 0;       // both VU meters
};

// The main window's handling of the ten engine events: which display each event writes, by
// page (Words, Phonetic) and by speech target (word label or meaning text).
//
// Words page, word mode: the label reads "/ " + the phonetic symbols of the words, one blank
// between words, + " /". Text mode: the memo gets the transcription, one line per sentence,
// while the meaning text shows the spoken word green (red where it holds the looked-up word)
// and the spoken sentence italic. Phonetic page: the progress log gets a line per event, the
// sample list is marked like the meaning text, PhonENG gets the engine's phone symbols and
// PhonIPA the phonetic symbols, one line per sentence.
//
// Voices without phones of the American English set (every voice of another language) report
// phone id 0: for them the word's own IPA, as the synthesiser gives it with the word event, is
// written where the phonetic symbols would go, at the word's first sound.
class SpeechEventTable {
public:
    static constexpr int kWordsPage = 0;
    static constexpr int kPhoneticPage = 1;

    // ipaSymbols: the 49 display symbols of the phone ids (entry k for id k + 1); read at every
    // phoneme event, so it may be filled later.
    SpeechEventTable(SpeechView* view, const QStringList* ipaSymbols);

    void StartStream(int stream, qint64 position);
    void EndStream(int stream, qint64 position);
    void Word(int stream, qint64 position, int characterPosition, int length, const QString& ipa);
    void Sentence(int stream, qint64 position, int characterPosition, int length);
    void Phoneme(int stream, qint64 position, int currentPhoneId, const QString& phonemeIpa);
    void Viseme(int stream, qint64 position, int visemeId);
    void AudioLevel(int level);
    void Bookmark(int stream, qint64 position, int bookmarkId, const QString& bookmark);
    void VoiceChange(int stream, qint64 position, const QString& voiceDescription);
    void EnginePrivate(int stream, qint64 position);

    // Routes every event of engine to this table (context: the receiver whose lifetime bounds
    // the connections).
    void Connect(SpeechEngine* engine, QObject* context);

    // No sentence boundary of the current stream has been handled yet.
    bool FirstSentence = false;
    // The sentence marked italic at present (0-based start and length).
    int LastSentenceStart = 0;
    int LastSentenceLength = 0;

private:
    bool UsablePhone(int id) const;

    SpeechView* v_;
    const QStringList* ipa_;
    QString wordIpa_;        // IPA of the word being spoken, not yet written
    bool wordIpaDue_ = false;
};

}  // namespace vorn
