#include "HistoryDeck.h"

#include <QHash>
#include <QSet>
#include <memory>

#include <QDir>
#include <QFileInfo>

#include "HistoryFile.h"
#include "LexiconText.h"
#include "MemTable.h"
#include "QivGlobals.h"
#include "Sozcuk.h"
#include "TableFiles.h"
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

Status OpenDeckDictionary(const QString& dataFolder, const QString& name, DeckDictionary* out) {
    if (Status s = CheckDictionaryName(name); !s) return s;
    const QDir folder(dataFolder);
    const QString tableFile = folder.filePath(QStringLiteral("LexiconData/LexiconList.dat"));
    LexionListTable table;
    if (Status s = LoadLexionListDat(table, tableFile); !s) return s;
    int row = -1;
    QStringList names;
    for (int r = 0; r < table.rowCount(); ++r) {
        names << table.text(r, u"Name");
        if (row < 0 && names.last().compare(name, Qt::CaseInsensitive) == 0) row = r;
    }
    if (row < 0)
        return Status::Fail(QStringLiteral("%1 has no dictionary named \"%2\" (it has: %3)")
                                .arg(tableFile, name, names.join(QLatin1String(", "))));
    DeckDictionary d;
    d.name = table.text(row, u"Name");
    if (Status s = CheckDictionaryName(d.name); !s) return s;
    d.caption = table.text(row, u"Description");
    d.langPr = table.text(row, u"Lang_ID_pr");
    d.langSr = table.text(row, u"Lang_ID_sr");
    d.voicePr = table.text(row, u"Voice_pr_name");
    d.voiceSr = table.text(row, u"Voice_sr_name");
    d.words = std::make_shared<TSozcukList>();
    if (Status s = LoadLexiconText(*d.words, folder.filePath(QStringLiteral("LexiconData/%1.txt").arg(d.name)), Full); !s)
        return s;
    const QString historyFile = folder.filePath(QStringLiteral("History/hist_%1.txt").arg(d.name));
    if (QFileInfo::exists(historyFile))
        if (Status s = LoadHistoryFile(historyFile, &d.history); !s) return s;
    *out = std::move(d);
    return Status::Ok();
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
