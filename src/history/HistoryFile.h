#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "Status.h"

namespace vorn {

// The history file: one word a line, newest first, cp1254, every line ended by CR LF (an empty
// history is a file of zero bytes). Reading accepts CR LF, lone CR and lone LF; a last line
// without an ending counts; a NUL byte ends the text; empty lines are words too.
QStringList ReadHistoryBytes(QByteArrayView data);
// fileHash, when given, receives the contentHash of what was read.
Status LoadHistoryFile(const QString& fileName, QStringList* words, QByteArray* fileHash = nullptr);

QByteArray HistoryBytes(const QStringList& words);
// Replaces the file atomically. With expectedHash (what LoadHistoryFile gave), a file changed by
// someone else since then is not replaced (code ChangedOnDisk). newHash receives the hash of
// what was written.
Status SaveHistoryFile(const QString& fileName, const QStringList& words,
                       const QByteArray& expectedHash = {}, QByteArray* newHash = nullptr);

// The time-stamped copy of a history file: "History/hist_<name>_yyyymmdd_hhnnss.txt".
QString HistoryCopyFileName(const QString& dictionaryName, const QDateTime& when);

}  // namespace vorn
