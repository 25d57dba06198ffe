/*
 * Turns a dictionary's history into deck words, and those words into an AnkiDeckSource whose note
 * callback builds each note only when asked. ShownRecordFinder wraps a ShownRecordIndex in a
 * shared pointer, so copies of the finder share one index; that index holds pointers into the
 * list.
 */
#include "HistoryDeck.h"

#include <QHash>
#include <QSet>
#include <memory>

#include "DictionaryData.h"
#include "Sozcuk.h"
#include "WordDisplay.h"

namespace vorn::review {

RecordFinder ShownRecordFinder(const TSozcukList& list, const QString& dictionaryName) {
    auto index = std::make_shared<const ShownRecordIndex>(list, dictionaryName);
    return [index](const QString& word) { return index->Find(word); };
}

QList<DeckWord> HistoryDeckWords(const QStringList& history, const RecordFinder& find,
                                 const QString& dictionaryName, int minLookups) {
    QList<DeckWord> words;
    QSet<QString> seen;
    for (const QString& w : history) {
        // Duplicates are dropped by exact text, and blank lines are skipped.
        if (seen.contains(w) || w.trimmed().isEmpty()) continue;
        seen.insert(w);
        DeckWord d;
        d.word = w;
        // Without a finder, every word has no record.
        if (const TSozcuk* r = find ? find(w) : nullptr) {
            d.meaning = r->MemoSTR();
            d.lookups = r->KEZ;
            d.secondary = WordSideOf(r->TRANSLANG(), dictionaryName) == WordSide::Secondary;
        }
        // Applied after the lookup: a word without a record has 0 look-ups, so any minLookups > 0
        // drops it, and a later duplicate of a dropped word stays out because it was already
        // marked as seen.
        if (minLookups > 0 && d.lookups < minLookups) continue;
        words << d;
    }
    return words;
}

AnkiDeckSource HistoryDeckSource(const QString& dictionaryName, const QString& dictionaryCaption,
                                 QList<DeckWord> words, WordSpeaker speak) {
    AnkiDeckSource source;
    source.dictionaryName = dictionaryName;
    source.dictionaryCaption = dictionaryCaption;
    source.count = words.size();
    // words and speak move into the callback, so speak runs only as each note is requested;
    // without speak the transcription and the sound stay empty.
    source.note = [words = std::move(words), speak = std::move(speak)](qsizetype i) {
        const DeckWord& d = words[i];
        AnkiNote note;
        note.word = d.word;
        note.meaning = d.meaning;
        note.lookups = d.lookups;
        if (speak) {
            WordSound sound = speak(d);
            note.transcription = sound.ipa;
            note.wav = std::move(sound.wav);
        }
        return note;
    };
    return source;
}

}  // namespace vorn::review
