#pragma once

// The words of a dictionary's history as the notes of an Anki deck (AnkiDeck.h): each word with
// the meanings and look-ups of its record in the word list, its transcription and its sound.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "AnkiDeck.h"
#include "Status.h"

namespace vorn {
class TSozcuk;
class TSozcukList;
}

namespace vorn::review {

// A word of the history with what its record holds.
struct DeckWord {
    QString word;
    QString meaning;    // MemoSTR: every meaning of the head word, each after a line break
    int lookups = 0;    // KEZ
    bool secondary = false;  // a word of the dictionary's secondary language
};

// The record a history word stands for (the one the grid shows), nullptr for none.
using RecordFinder = std::function<const TSozcuk*(const QString& word)>;

// A finder over the shown records (SEC) of list by ShownRecordIndex's rule, the one `vorn` uses
// too. The list must outlive the finder.
RecordFinder ShownRecordFinder(const TSozcukList& list, const QString& dictionaryName);

// The history's words in its order, each once (the first of equal words; empty lines left out),
// with their records' meanings and look-ups. A word without a record keeps an empty meaning and
// no look-ups. With minLookups > 0 only words looked up at least that often.
QList<DeckWord> HistoryDeckWords(const QStringList& history, const RecordFinder& find,
                                 const QString& dictionaryName, int minLookups = 0);

// A word's transcription and sound (a WAV file; empty: none).
struct WordSound {
    QString ipa;
    QByteArray wav;
};
using WordSpeaker = std::function<WordSound(const DeckWord& word)>;

// The deck of those words; speak (may be empty: no transcription, no sounds) is called once a
// word, in the order of words, while the deck is written.
AnkiDeckSource HistoryDeckSource(const QString& dictionaryName, const QString& dictionaryCaption,
                                 QList<DeckWord> words, WordSpeaker speak);

}  // namespace vorn::review
