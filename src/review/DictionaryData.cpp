/*
 * Finds a dictionary's row in the data folder's LexiconList.dat table, then loads its word file
 * and its history file if one exists, and builds the index by which history words find their shown
 * records. Open resets the word list, history and index before reading anything, because
 * ShownRecordIndex keeps raw pointers into the word list; the index is rebuilt only once the new
 * list has loaded completely. Find first looks for the exact head word, then for upper-cased keys
 * under both case rule sets.
 */
#include "DictionaryData.h"

#include <QDir>
#include <QFileInfo>

#include "HistoryFile.h"
#include "LexiconText.h"
#include "MemTable.h"
#include "QivGlobals.h"
#include "TableFiles.h"
#include "WordSearch.h"

namespace vorn::review {

QString DictionaryInfo::historyFolder() const { return dataFolder + QStringLiteral("/History"); }

Status FindDictionary(const QString& dataFolder, const QString& name, DictionaryInfo* out) {
    // The name is checked before it is joined into any path.
    if (Status s = CheckDictionaryName(name); !s) return s;
    // cleanPath gives the stored dataFolder and every derived path one form, e.g. "data/" becomes
    // "data".
    const QString folder = QDir::cleanPath(dataFolder);
    const QString tableFile = folder + QStringLiteral("/LexiconData/LexiconList.dat");
    // A missing table fails separately from one that cannot be read, hinting that the folder is
    // not a data folder.
    if (!QFileInfo::exists(tableFile))
        return Status::Fail(QStringLiteral("%1: no dictionary table (is %2 a data folder?)")
                                .arg(tableFile, folder));
    LexionListTable table;
    if (Status s = LoadLexionListDat(table, tableFile); !s) return s;
    // Every name read is collected so that the failure can list them; a match returns early, so
    // only the first row with this name is used.
    QStringList names;
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString rowName = table.text(r, u"Name");
        names << rowName;
        if (rowName != name) continue;
        DictionaryInfo& d = *out;
        // Resetting out keeps no field from an earlier lookup.
        d = DictionaryInfo{};
        d.dataFolder = folder;
        d.name = name;
        d.caption = table.text(r, u"Description");
        d.langPr = table.text(r, u"Lang_ID_pr");
        d.langSr = table.text(r, u"Lang_ID_sr");
        d.voicePr = table.text(r, u"Voice_pr_name");
        d.voiceSr = table.text(r, u"Voice_sr_name");
        d.wordFile = folder + QStringLiteral("/LexiconData/") + name + QStringLiteral(".txt");
        d.historyFile = folder + QStringLiteral("/History/hist_") + name + QStringLiteral(".txt");
        return Status::Ok();
    }
    return Status::Fail(QStringLiteral("%1: no dictionary named \"%2\" (there are: %3)")
                            .arg(tableFile, name, names.join(QStringLiteral(", "))));
}

DictionaryData::DictionaryData() : words_(std::make_unique<TSozcukList>()) {}
DictionaryData::~DictionaryData() = default;

Status DictionaryData::Open(const QString& dataFolder, const QString& name) {
    words_ = std::make_unique<TSozcukList>();
    history_.clear();
    index_ = ShownRecordIndex();
    if (Status s = FindDictionary(dataFolder, name, &info_); !s) return s;
    if (Status s = LoadLexiconText(*words_, info_.wordFile, Full); !s) return s;
    // A missing history file leaves history_ empty; an existing one that cannot be read fails
    // Open.
    if (QFileInfo::exists(info_.historyFile)) {
        if (Status s = LoadHistoryFile(info_.historyFile, &history_); !s) return s;
    }
    // Built only after the whole list has loaded, since the index stores pointers into *words_.
    index_ = ShownRecordIndex(*words_, info_.name);
    return Status::Ok();
}

ShownRecordIndex::ShownRecordIndex(const TSozcukList& list, const QString& dictionaryName) {
    for (int i = 0; i < list.Count(); ++i) {
        const TSozcuk* r = list.Items(i);
        // Only shown records (SEC) are indexed.
        if (!r->SEC) continue;
        const QString w = r->NAME();
        // The contains check keeps the first record, because QHash::insert would overwrite it with
        // a later one.
        if (!exact_.contains(w)) exact_.insert(w, r);  // the first in file order wins
        const CaseRules rules = CaseRulesForWord(r->TRANSLANG(), dictionaryName);
        QHash<QString, const TSozcuk*>& upper = upper_[int(rules)];
        const QString key = UpperKey(w, rules);
        if (!upper.contains(key)) upper.insert(key, r);
    }
}

const TSozcuk* ShownRecordIndex::Find(const QString& word) const {
    if (const TSozcuk* r = exact_.value(word)) return r;
    const TSozcuk* found = nullptr;
    for (CaseRules rules : {CaseRules::General, CaseRules::Turkish}) {
        // The word is upper-cased under each rule set and looked up in that set's table; when both
        // tables hit, the record with the smaller ID wins.
        const TSozcuk* r = upper_[int(rules)].value(UpperKey(word, rules));
        if (r && (!found || r->ID < found->ID)) found = r;
    }
    return found;
}

QList<HistoryWord> DictionaryData::HistoryWords() const {
    QList<HistoryWord> list;
    list.reserve(history_.size());
    // Duplicates and history order are kept; a word without a shown record pairs with nullptr.
    for (const QString& w : history_) list.append({w, Find(w)});
    return list;
}

}  // namespace vorn::review
