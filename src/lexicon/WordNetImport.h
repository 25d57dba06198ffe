#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "DictdImport.h"
#include "Sozcuk.h"
#include "Status.h"

namespace vorn {

struct WordNetImportReport {
    int headWords = 0;  // distinct lemmas
    int senses = 0;     // word records made, one per sense
    int replaced = 0;   // characters code page 1254 cannot hold, each replaced by '?'
};

// One part of speech of a WordNet database: its index.<pos> and data.<pos> files.
struct WordNetPart {
    QString name;      // "noun", "verb", "adj", "adv"
    QByteArray index;  // contents of index.<pos>
    QByteArray data;   // contents of data.<pos>
};

// Turns a WordNet database (the index.* and data.* files of the four parts of speech, as in
// Debian's wordnet-base) into an English word list: first the section mark "en2en", then one
// record per sense: the lemma (underscores as blanks), its part of speech and gloss
// ("(n.) a member of the genus Canis ..."), 01.01.2001, 0 look-ups, 0 readings. Lemmas are in
// byte order and each forms one run, its senses in WordNet's order within each part of
// speech (nouns, then verbs, adjectives, adverbs). Errors name the file and the line.
// progress, when given, hears how many of the index lines have been done.
Status ImportWordNetParts(const std::vector<WordNetPart>& parts, TSozcukList& list,
                          WordNetImportReport* report,
                          const ImportProgress& progress = {});

// The same from a folder holding the files (Debian: /usr/share/wordnet).
Status ImportWordNet(const QString& folder, TSozcukList& list, WordNetImportReport* report,
                     const ImportProgress& progress = {});

}  // namespace vorn
