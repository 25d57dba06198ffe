#pragma once

// A dictionary's data as scripts need it, without a window: its row of the dictionary table
// (caption, languages, voices), its word file and its history, found in a data folder by the
// dictionary's name. Nothing here writes.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "Sozcuk.h"
#include "Status.h"

namespace vorn::review {

// A dictionary's row of LexiconData/LexiconList.dat and the paths of its files.
struct DictionaryInfo {
    QString dataFolder;   // the folder holding LexiconData/ and History/
    QString name;         // "en2tr": the base name of its files
    QString caption;      // Description: the menu entry's and the window's caption
    QString langPr, langSr;    // Lang_ID_pr, Lang_ID_sr ("409", "041f")
    QString voicePr, voiceSr;  // Voice_pr_name, Voice_sr_name
    QString wordFile;     // <dataFolder>/LexiconData/<name>.txt
    QString historyFile;  // <dataFolder>/History/hist_<name>.txt
    QString historyFolder() const;  // <dataFolder>/History
};

// Finds the row of `name` in <dataFolder>/LexiconData/LexiconList.dat. Fails for a name that is
// not a plain dictionary name, a table that cannot be read (naming the file and byte offset), or
// a name the table does not hold (listing the names it holds).
Status FindDictionary(const QString& dataFolder, const QString& name, DictionaryInfo* out);

// The shown records (SEC) of a word list by head word, the one rule by which a history word
// finds its record (the window's Anki export and `vorn` alike): the first in file order with
// exactly this text, else the first equal ignoring letter case under the record's own case rules
// (Turkish for Turkish words, as the history list compares). The list must outlive the index.
class ShownRecordIndex {
public:
    ShownRecordIndex() = default;
    ShownRecordIndex(const TSozcukList& list, const QString& dictionaryName);
    const TSozcuk* Find(const QString& word) const;  // nullptr when there is none

private:
    QHash<QString, const TSozcuk*> exact_;
    // Upper-cased head words, each under its own word's case rules (General, Turkish).
    QHash<QString, const TSozcuk*> upper_[2];
};

// One word of the history with the shown record of that word in the word file.
struct HistoryWord {
    QString word;                    // as the history file holds it
    const TSozcuk* record = nullptr;  // nullptr: no shown record has this head word
};

// A dictionary opened for reading: its table row, its whole word file and its history.
class DictionaryData {
public:
    DictionaryData();
    ~DictionaryData();
    DictionaryData(const DictionaryData&) = delete;
    DictionaryData& operator=(const DictionaryData&) = delete;

    // Reads the table row, the word file (every field) and the history file (a missing history
    // file is an empty history). A word file that cannot be read completely fails, naming the
    // file and the line.
    Status Open(const QString& dataFolder, const QString& name);

    const DictionaryInfo& info() const { return info_; }
    const TSozcukList& words() const { return *words_; }
    // The history file's words as stored: newest first (or as the user ordered them).
    const QStringList& history() const { return history_; }
    // The history's words, newest first, each with its shown record.
    QList<HistoryWord> HistoryWords() const;

    // The shown record (SEC) of this head word (ShownRecordIndex); nullptr when there is none.
    const TSozcuk* Find(const QString& word) const { return index_.Find(word); }

private:
    DictionaryInfo info_;
    std::unique_ptr<TSozcukList> words_;
    QStringList history_;
    ShownRecordIndex index_;
};

}  // namespace vorn::review
