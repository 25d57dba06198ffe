#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Status.h"

namespace vorn {

// The two sample word lists of the Phonetic page, 44 lines each, every line ending with a full
// stop so that the engine speaks each line as a sentence: "IPA" (two words a line, two blanks
// between them) and "Oxford" (one word a line).
const QStringList& IpaSampleLines();
const QStringList& OxfordSampleLines();

// The languages of the "Read number" page, in the order of its list: the item text, the
// language id a voice must fit, and the converter.
struct NumberLanguage {
    QString item;
    QString languageId;
    QString (*toWords)(double, const QString&, const QString&, Status*);
};
const QList<NumberLanguage>& NumberLanguages();

// The word label's text for value read in language index: five blanks, then the words (with
// " " as both separators). Fails with the reading limit's message (10^15 and above), with the
// converter's message (a negative value), or naming an index that is not in the list.
Status NumberLabelText(int languageIndex, double value, QString* text);

}  // namespace vorn
