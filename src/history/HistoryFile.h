#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "Status.h"

namespace vorn {

// The history file: one word a line, newest first, cp1254, every line ended by CR LF (an empty
// history is a file of zero bytes). Reading accepts CR LF, lone CR and lone LF; a last line
// without an ending counts; a NUL byte ends the text; empty lines are words too.
// What follows a NUL is not read but kept: unreadTail receives the bytes from the NUL on, and
// writing puts them back after the words, so a save never drops them.
QStringList ReadHistoryBytes(QByteArrayView data, QByteArray* unreadTail = nullptr);
// fileHash, when given, receives the contentHash of what was read.
Status LoadHistoryFile(const QString& fileName, QStringList* words, QByteArray* fileHash = nullptr,
                       QByteArray* unreadTail = nullptr);

QByteArray HistoryBytes(const QStringList& words, QByteArrayView unreadTail = {});
// Replaces the file atomically. With expectedHash (what LoadHistoryFile gave), a file changed by
// someone else since then is not replaced (code ChangedOnDisk). newHash receives the hash of
// what was written.
Status SaveHistoryFile(const QString& fileName, const QStringList& words,
                       const QByteArray& expectedHash = {}, QByteArray* newHash = nullptr);

// The history file behind the window's lists: the file the lists were read from, its contents'
// fingerprint then, and whether the lists changed since. Lists that were not read from a file
// (its dictionary failed to open, or the file could not be read) are never written to it, and a
// file another program changed since it was read is not replaced without asking.
class THistoryFileState {
public:
    // The lists now hold fileName's words; hash is textfile::absentFileHash() for a file that did
    // not exist (one made later by someone else is then not replaced without asking), unreadTail
    // what followed a NUL in the file.
    void Loaded(const QString& fileName, const QByteArray& hash, const QByteArray& unreadTail = {});
    // fileName exists but could not be read: the lists belong to no file.
    void Unreadable();
    bool IsFor(const QString& fileName) const { return !file_.isEmpty() && file_ == fileName; }
    void MarkChanged() { changed_ = true; }
    // The lists hold changes not yet written to fileName.
    bool Unsaved(const QString& fileName) const { return changed_ && IsFor(fileName); }
    // Whether saving writes fileName: only for the lists' own file, and, with no words, only when
    // the lists were emptied since they were read (a history that never held words makes no file).
    bool ShouldWrite(const QString& fileName, int wordCount) const {
        return IsFor(fileName) && (wordCount > 0 || changed_);
    }
    // Writes words to the lists' file (failing with ChangedOnDisk for a file changed since it
    // was read, unless overwriteChanged).
    Status Save(const QStringList& words, bool overwriteChanged);
    // Writes the time-stamped copy copyName: the same bytes as the file.
    Status SaveCopy(const QString& copyName, const QStringList& words) const;

private:
    QString file_;
    QByteArray hash_;
    QByteArray unreadTail_;
    bool changed_ = false;
};

// The time-stamped copy of a history file: "History/hist_<name>_yyyymmdd_hhnnss.txt".
QString HistoryCopyFileName(const QString& dictionaryName, const QDateTime& when);

}  // namespace vorn
