/*
 * Turns engine events into what the speech pages show: spoken-range marks, sentence highlighting,
 * IPA text built phone by phone, visemes, audio level and log lines. Connect() routes each
 * SpeechEngine signal to one handler, which acts on the SpeechView given to the constructor
 * according to its active page. The words page writes IPA to MemoIPA, or to LbIPA in word-label
 * mode; the phonetic page writes to PhonENG and PhonIPA and logs each event. State carried between
 * events: FirstSentence controls the newline before later sentences, LastSentenceStart and
 * LastSentenceLength let the previous highlight be removed, and wordIpa_ with wordIpaDue_ holds a
 * word's synthesiser IPA until a phoneme shows whether phones of the set cover it.
 */
#include "SpeechEventTable.h"

#include <algorithm>

#include "PhoneMap.h"
#include "ProgramTexts.h"
#include "SpeechEngine.h"

namespace vorn {

namespace {

// The lines of the speech log on the Phonetic page; the event names stay as they are.
VORN_TEXT(txtLogStartStream, "OnStartStream: stream %1, position: %2");
VORN_TEXT(txtLogEndStream, "OnEndStream: stream %1, position: %2");
VORN_TEXT(txtLogWord, "OnWord: stream %1, position: %2, char. pos. %3, length %4");
VORN_TEXT(txtLogSentence, "OnSentence: stream %1, position: %2, char. pos. %3, length %4");
VORN_TEXT(txtLogViseme, "OnViseme: stream %1, position: %2, viseme %3");
VORN_TEXT(txtLogBookmark, "OnBookmark: stream %1, position %2, bookmark id %3, bookmark: %4");
VORN_TEXT(txtLogVoiceChange, "OnVoiceChange: stream %1, position: %2, voice: %3");
VORN_TEXT(txtLogEnginePrivate, "OnEnginePrivate: stream %1, position: %2");

// UsablePhone rejects this id together with phones::kSilence, so neither adds a symbol.
constexpr int kCommaPhone = 4;

}  // namespace

bool SpokenPieceHoldsWord(QStringView text, int start, int length, QStringView word) {
    if (word.isEmpty() || length < 0) return false;
    // The search starts one character before start so a word reported one position late is still
    // found: in "a cat", start 3 and length 3 search from index 2 and find "cat". start 0 stays at
    // 0, and mid cuts the piece at the end of the text; an empty word or a negative length gives
    // false.
    const qsizetype from = std::clamp<qsizetype>(start - 1, 0, text.size());
    return text.mid(from, length + 1).contains(word);
}

SpeechEventTable::SpeechEventTable(SpeechView* view, const QStringList* ipaSymbols)
    : v_(view), ipa_(ipaSymbols) {}

void SpeechEventTable::StartStream(int stream, qint64 position) {
    v_->SetStreamActive(true);
    // Each stream begins with its first sentence again, and a word IPA left over from an earlier
    // stream is dropped.
    FirstSentence = true;
    wordIpa_.clear();
    wordIpaDue_ = false;
    switch (v_->ActivePage()) {
        case kWordsPage:
            v_->SetText(SpeechPart::MemoIPA, QString());
            // The label opens with "/ " here and EndStream closes it with " /", so the label reads
            // "/ … /".
            v_->SetText(SpeechPart::LbIPA, QStringLiteral("/ "));
            break;
        case kPhoneticPage:
            v_->Progress(Tx(txtLogStartStream).arg(stream).arg(position));
            v_->ClearSpokenMarks(SpeechPart::SampleList);
            v_->SetText(SpeechPart::PhonENG, QString());
            v_->SetText(SpeechPart::PhonIPA, QString());
            break;
    }
}

void SpeechEventTable::EndStream(int stream, qint64 position) {
    switch (v_->ActivePage()) {
        case kWordsPage:
            if (!v_->WordLabelMode()) {
                // Word-label mode never marks or highlights RaText, so only the other mode clears
                // the spoken mark and the last sentence's style.
                v_->MarkSpokenRange(SpeechPart::RaText, 0, 0);
                v_->SetRangeStyle(SpeechPart::RaText, LastSentenceStart, LastSentenceLength, false);
            }
            v_->Append(SpeechPart::LbIPA, QStringLiteral(" /"));
            break;
        case kPhoneticPage:
            v_->Progress(Tx(txtLogEndStream).arg(stream).arg(position));
            v_->MarkSpokenRange(SpeechPart::SampleList, 0, 0);
            v_->SetRangeStyle(SpeechPart::SampleList, LastSentenceStart, LastSentenceLength, false);
            break;
    }
    // A word IPA still waiting at stream end is dropped, never written.
    wordIpaDue_ = false;
    v_->SetStreamActive(false);
}

void SpeechEventTable::Word(int stream, qint64 position, int characterPosition, int length,
                            const QString& ipa) {
    v_->BlinkWordLight();
    switch (v_->ActivePage()) {
        case kWordsPage:
            if (v_->WordLabelMode()) {
                // In label mode each word adds a blank both to the label and to the trace.
                v_->Append(SpeechPart::LbIPA, QStringLiteral(" "));
                v_->Trace(QStringLiteral(" "));
            } else {
                v_->MarkSpokenRange(SpeechPart::RaText, characterPosition, length);
                v_->Append(SpeechPart::MemoIPA, QStringLiteral(" "));
            }
            break;
        case kPhoneticPage: {
            v_->Progress(Tx(txtLogWord)
                             .arg(stream)
                             .arg(position)
                             .arg(characterPosition)
                             .arg(length));
            v_->MarkSpokenRange(SpeechPart::SampleList, characterPosition, length);
            v_->Append(SpeechPart::PhonIPA, QStringLiteral(" "));
            for (SpeechPart p : {SpeechPart::PhonIPA, SpeechPart::PhonENG}) {
                const int n = v_->TextLength(p);
                // Marks the last character of each phonetic text, which for PhonIPA is the blank
                // just added; an empty PhonENG (n=0) gives the range (0,0).
                v_->MarkSpokenRange(p, std::max(0, n - 1), std::min(1, n));
            }
            break;
        }
    }
    wordIpa_ = ipa;
    // The word's own IPA is kept for Phoneme, which writes it only if a phoneme with id 0 arrives
    // before any usable phone; an empty ipa is never due.
    wordIpaDue_ = !ipa.isEmpty();
}

void SpeechEventTable::Sentence(int stream, qint64 position, int characterPosition, int length) {
    // Removes the style of the range remembered from the previous sentence, styles the new one and
    // remembers it for the next Sentence or EndStream.
    const auto remark = [&](SpeechPart part) {
        v_->SetRangeStyle(part, LastSentenceStart, LastSentenceLength, false);
        v_->SetRangeStyle(part, characterPosition, length, true);
        LastSentenceStart = characterPosition;
        LastSentenceLength = length;
    };
    switch (v_->ActivePage()) {
        case kWordsPage:
            if (!v_->WordLabelMode()) remark(SpeechPart::RaText);
            // Newlines go between sentences, never before the first: the trace gets "\r\n" in
            // label mode, MemoIPA gets "\n" otherwise.
            if (!FirstSentence) {
                if (v_->WordLabelMode()) v_->Trace(QStringLiteral("\r\n"));
                else v_->Append(SpeechPart::MemoIPA, QStringLiteral("\n"));
            }
            break;
        case kPhoneticPage:
            v_->Progress(Tx(txtLogSentence)
                             .arg(stream)
                             .arg(position)
                             .arg(characterPosition)
                             .arg(length));
            remark(SpeechPart::SampleList);
            if (!FirstSentence) {
                v_->Append(SpeechPart::PhonENG, QStringLiteral("\n"));
                v_->Append(SpeechPart::PhonIPA, QStringLiteral("\n"));
            }
            break;
    }
    // Cleared on every page, so a sentence seen on another page still counts as the first.
    FirstSentence = false;
}

bool SpeechEventTable::UsablePhone(int id) const {
    // Usable ids run from 1 to kLastPhone, except kCommaPhone and kSilence, and must have an entry
    // in ipa_, which is 0-based (id 1 uses entry 0).
    return id >= 1 && id <= phones::kLastPhone && id != kCommaPhone && id != phones::kSilence &&
           id <= ipa_->size();
}

void SpeechEventTable::Phoneme(int, qint64, int currentPhoneId, const QString& phonemeIpa) {
    if (UsablePhone(currentPhoneId)) {
        // A usable phone means the set covers the word, so the word's synthesiser IPA is no longer
        // due.
        wordIpaDue_ = false;
        const QString symbol = ipa_->at(currentPhoneId - 1);
        switch (v_->ActivePage()) {
            case kWordsPage:
                if (v_->WordLabelMode()) {
                    v_->Append(SpeechPart::LbIPA, symbol);
                    // The trace gets the 0-based index of the symbol, e.g. id 5 writes "4".
                    v_->Trace(QString::number(currentPhoneId - 1));
                } else {
                    v_->Append(SpeechPart::MemoIPA, symbol);
                }
                break;
            case kPhoneticPage:
                // PhonENG gets each phone's symbol followed by a blank, while PhonIPA gets the IPA
                // symbols run together.
                v_->Append(SpeechPart::PhonENG, phones::PhoneSymbol(currentPhoneId) + QLatin1Char(' '));
                v_->Append(SpeechPart::PhonIPA, symbol);
                break;
        }
        return;
    }
    // A sound with no phone of the set: the word is shown in the synthesiser's own IPA.
    if (currentPhoneId != 0 || phonemeIpa.isEmpty() || !wordIpaDue_) return;
    wordIpaDue_ = false;
    switch (v_->ActivePage()) {
        case kWordsPage:
            // The whole word's IPA is written once, at its first phoneme without a phone; the
            // phoneme's own IPA is only checked for being non-empty.
            v_->Append(v_->WordLabelMode() ? SpeechPart::LbIPA : SpeechPart::MemoIPA, wordIpa_);
            break;
        case kPhoneticPage:
            v_->Append(SpeechPart::PhonIPA, wordIpa_);
            break;
    }
}

void SpeechEventTable::Viseme(int stream, qint64 position, int visemeId) {
    // Visemes, bookmarks, voice changes and engine-private events are logged whatever the page,
    // unlike stream, word and sentence events.
    v_->ShowViseme(visemeId);
    v_->Progress(Tx(txtLogViseme)
                     .arg(stream)
                     .arg(position)
                     .arg(visemeId));
}

void SpeechEventTable::AudioLevel(int level) { v_->SetAudioLevel(level); }

void SpeechEventTable::Bookmark(int stream, qint64 position, int bookmarkId,
                                const QString& bookmark) {
    v_->Progress(Tx(txtLogBookmark)
                     .arg(stream)
                     .arg(position)
                     .arg(bookmarkId)
                     .arg(bookmark));
}

void SpeechEventTable::VoiceChange(int stream, qint64 position, const QString& voiceDescription) {
    v_->Progress(Tx(txtLogVoiceChange)
                     .arg(stream)
                     .arg(position)
                     .arg(voiceDescription));
}

void SpeechEventTable::EnginePrivate(int stream, qint64 position) {
    // The engine's data value is not logged, only stream and position.
    v_->Progress(Tx(txtLogEnginePrivate)
                     .arg(stream)
                     .arg(QString::number(position)));
}

void SpeechEventTable::Connect(SpeechEngine* e, QObject* context) {
    // Each connection uses context as receiver, so it ends when context is destroyed and its slot
    // runs on context's thread; the lambdas capture this, so the table has to live as long as
    // context does.
    QObject::connect(e, &SpeechEngine::startStream, context,
                     [this](int s, qint64 p) { StartStream(s, p); });
    QObject::connect(e, &SpeechEngine::endStream, context,
                     [this](int s, qint64 p) { EndStream(s, p); });
    QObject::connect(e, &SpeechEngine::voiceChange, context,
                     [this](int s, qint64 p, const VoiceToken& v) { VoiceChange(s, p, v.description); });
    QObject::connect(e, &SpeechEngine::bookmark, context,
                     [this](int s, qint64 p, const QString& b, int id) { Bookmark(s, p, id, b); });
    QObject::connect(e, &SpeechEngine::word, context,
                     [this](int s, qint64 p, int c, int l, const QString& ipa) { Word(s, p, c, l, ipa); });
    QObject::connect(e, &SpeechEngine::sentence, context,
                     [this](int s, qint64 p, int c, int l) { Sentence(s, p, c, l); });
    QObject::connect(e, &SpeechEngine::phoneme, context,
                     [this](int s, qint64 p, int, int, int, int current, const QString& ipa) {
                         Phoneme(s, p, current, ipa);
                     });
    QObject::connect(e, &SpeechEngine::viseme, context,
                     [this](int s, qint64 p, int, int, int, int current) { Viseme(s, p, current); });
    QObject::connect(e, &SpeechEngine::audioLevel, context,
                     [this](int, qint64, int level) { AudioLevel(level); });
    QObject::connect(e, &SpeechEngine::enginePrivate, context,
                     [this](int s, qint64 p, qint64) { EnginePrivate(s, p); });
}

}  // namespace vorn
