#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "Sozcuk.h"
#include "Status.h"

namespace vorn {

// How a word file is read: Full reads all five fields; ClearTraces keeps head word and meaning
// and gives every record the reset trace (01.01.2001, 0 look-ups, 0 readings).
enum LexiconMode : int { ClearTraces = 0, Full = 1 };

// Reads a word file into list (which should be new and empty). Lines are tab-separated:
// head word, meaning, date, look-ups, readings; a line whose first five characters are a
// direction code is a section mark that sets TRANSLANG of itself and the lines after it.
// On a bad line the reading stops there: the records before it stay in the list, the list
// keeps the unread bytes (ReadState Partial), and the error names the file and the line.
// progress, when given, is told now and then how many of the file's bytes have been read.
using LexiconProgress = std::function<void(qint64 done, qint64 total)>;
Status LoadLexiconText(TSozcukList& list, const QString& fileName, int mode,
                       const LexiconProgress& progress = {});
// The same from bytes already in memory; fileName only names the source in errors. The list
// keeps data (shared, not copied): its records point into it.
Status LoadLexiconData(TSozcukList& list, const QByteArray& data, const QString& fileName, int mode,
                       const LexiconProgress& progress = {});
// The same from a view: the bytes are copied first.
Status LoadLexiconBytes(TSozcukList& list, QByteArrayView data, const QString& fileName, int mode);

// The word file text of list: every record, shown or not, in list order, then the unread lines
// of a partially read file unchanged. Fails, naming the record, when a head word or meaning
// holds a character code page 1254 cannot hold.
Status LexiconTextBytes(const TSozcukList& list, QByteArray* out);

// Writes the word file of list, replacing fileName atomically. Refuses a list read from a file
// that could not be read at all (saving it would replace the whole dictionary with nothing), and
// a file changed by someone else since it was read (code ChangedOnDisk) unless overwriteChanged.
Status SaveLexiconText(const TSozcukList& list, const QString& fileName,
                       bool overwriteChanged = false);

// Whether the word file can be read anew and written back (as clearing the traces does) without
// losing what it holds: the list was read from the whole file (the reading did not stop at a bad
// line, the file was there and readable), and the file is still what was read (code
// ChangedOnDisk otherwise). The failure names the file, and the line where the reading stopped.
Status CheckReadWholeAndUnchanged(const TSozcukList& list, const QString& fileName);

// A 32-bit decimal integer with an optional sign; blanks at both ends are ignored.
bool StrToInt32(QStringView text, qint32* out);
QString InvalidIntegerMessage(QStringView text);  // '<text>' is not a valid integer value

// The reset date of the trace fields: 01.01.2001 00:00.
TDateTime ResetDate();

// Appends a record as the imports make them: head word, meaning and the reset trace.
void AddImportedRecord(TSozcukList& list, const QString& head, const QString& meaning);

}  // namespace vorn
