#include "HistoryDeck.h"

#include <QHash>
#include <QSet>
#include <memory>

#include "Sozcuk.h"
#include "WordDisplay.h"

namespace vorn::review {

RecordFinder ShownRecordFinder(const TSozcukList& list, const QStringList& words) {
    auto exact = std::make_shared<QHash<QString, const TSozcuk*>>();
    auto folded = std::make_shared<QHash<QString, const TSozcuk*>>();
    QSet<QString> wanted, wantedFolded;
    for (const QString& w : words) {
        wanted.insert(w);
        wantedFolded.insert(w.toCaseFolded());
    }
    // Only the records of the given words are kept.
    for (int i = 0; i < list.Count(); ++i) {
        const TSozcuk* r = list.Items(i);
        if (!r->SEC) continue;
        const QString name = r->NAME();
        if (wanted.contains(name) && !exact->contains(name)) exact->insert(name, r);
        const QString key = name.toCaseFolded();
        if (wantedFolded.contains(key) && !folded->contains(key)) folded->insert(key, r);
    }
    return [exact, folded](const QString& word) -> const TSozcuk* {
        if (const TSozcuk* r = exact->value(word)) return r;
        return folded->value(word.toCaseFolded());
    };
}

QList<DeckWord> HistoryDeckWords(const QStringList& history, const RecordFinder& find,
                                 const QString& dictionaryName, int minLookups) {
    QList<DeckWord> words;
    QSet<QString> seen;
    for (const QString& w : history) {
        if (seen.contains(w) || w.trimmed().isEmpty()) continue;
        seen.insert(w);
        DeckWord d;
        d.word = w;
        if (const TSozcuk* r = find ? find(w) : nullptr) {
            d.meaning = r->MemoSTR();
            d.lookups = r->KEZ;
            d.secondary = WordSideOf(r->TRANSLANG(), dictionaryName) == WordSide::Secondary;
        }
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
