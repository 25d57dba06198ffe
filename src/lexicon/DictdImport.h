#pragma once

#include <QString>
#include <functional>

#include "Sozcuk.h"
#include "Status.h"

namespace vorn {

struct DictdImportReport {
    int entries = 0;      // dictionary entries read (the database's own entries not counted)
    int senses = 0;       // word records made, one per sense
    int replaced = 0;     // characters code page 1254 cannot hold, each replaced by '?'
};

// Turns a dictd dictionary (an .index file and its .dict or dictzip .dict.dz) into a word list:
// first the section mark `code`, then one record per sense: head word, meaning, 01.01.2001,
// 0 look-ups, 0 readings. Entries of the same head word are gathered at its first place so that
// each head word forms one run. Errors name the file and the line or offset.
// progress, when given, hears how many of the index lines have been done.
using ImportProgress = std::function<void(qint64 done, qint64 total)>;
Status ImportDictd(const QString& indexFile, const QString& dictFile, const QString& code,
                   TSozcukList& list, DictdImportReport* report,
                   const ImportProgress& progress = {});

// The same from the contents of the two files; the names only name them in errors.
Status ImportDictdBytes(const QByteArray& indexBytes, const QByteArray& dictBytes,
                        const QString& indexFile, const QString& dictFile, const QString& code,
                        TSozcukList& list, DictdImportReport* report,
                        const ImportProgress& progress = {});

// Decodes a number of the dictd index (base64 digits, most significant first).
bool DecodeDictdNumber(QStringView text, qint64* out);

}  // namespace vorn
