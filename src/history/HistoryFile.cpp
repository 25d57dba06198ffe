/*
 * Converts between history word lists and the bytes of a history file, and tracks which file a
 * window's lists came from. Reading splits the bytes at line ends, decodes each line from cp1254,
 * and keeps every byte from the first NUL on as a tail. HistoryBytes encodes the words back, joins
 * them with CR LF and appends that tail. THistoryFileState keeps the file name, content hash and
 * tail that Loaded was given, and Save writes through textfile::writeKnownFile against that hash,
 * so Loaded must come before any Save.
 */
#include "HistoryFile.h"

#include "Cp1254.h"
#include "TextFile.h"

namespace vorn {

QStringList ReadHistoryBytes(QByteArrayView data, QByteArray* unreadTail) {
    QStringList words;
    for (QByteArrayView line : textfile::splitLines(data, /*nulEndsText=*/true))
        words << cp1254::decode(line);
    // For example, "a\r\nb\0xy" gives the words a and b and the tail "\0xy", NUL included. Data
    // with no NUL gives an empty tail.
    if (unreadTail) {
        const qsizetype nul = data.indexOf('\0');
        *unreadTail = nul >= 0 ? data.sliced(nul).toByteArray() : QByteArray();
    }
    return words;
}

Status LoadHistoryFile(const QString& fileName, QStringList* words, QByteArray* fileHash,
                       QByteArray* unreadTail) {
    QByteArray data;
    if (Status s = textfile::readAll(fileName, &data); !s) return s;
    *words = ReadHistoryBytes(data, unreadTail);
    if (fileHash) *fileHash = textfile::contentHash(data);
    return Status::Ok();
}

QByteArray HistoryBytes(const QStringList& words, QByteArrayView unreadTail) {
    std::vector<QByteArray> lines;
    lines.reserve(size_t(words.size()));
    for (const QString& w : words) lines.push_back(cp1254::encode(w));
    return textfile::joinLinesCrLf(lines).append(unreadTail);
}

Status SaveHistoryFile(const QString& fileName, const QStringList& words,
                       const QByteArray& expectedHash, QByteArray* newHash) {
    // No tail is passed, so this function writes only the words. Keeping the tail happens through
    // THistoryFileState.
    const QByteArray bytes = HistoryBytes(words);
    if (Status s = textfile::writeAtomically(fileName, bytes, expectedHash); !s) return s;
    if (newHash) *newHash = textfile::contentHash(bytes);
    return Status::Ok();
}

void THistoryFileState::Loaded(const QString& fileName, const QByteArray& hash,
                               const QByteArray& unreadTail) {
    file_ = fileName;
    hash_ = hash;
    unreadTail_ = unreadTail;
    changed_ = false;
}

// An empty name makes IsFor false for every file, so ShouldWrite refuses and Save fails at its
// first check.
void THistoryFileState::Unreadable() { Loaded({}, {}); }

Status THistoryFileState::Save(const QStringList& words, bool overwriteChanged) {
    if (file_.isEmpty()) return Status::Fail(QStringLiteral("The history was not read from a file"));
    if (Status s = textfile::writeKnownFile(file_, HistoryBytes(words, unreadTail_), hash_,
                                            overwriteChanged);
        !s)
        return s;
    // The changed flag is cleared only after the write succeeded. A failed or refused save leaves
    // the lists marked unsaved.
    changed_ = false;
    return Status::Ok();
}

Status THistoryFileState::SaveCopy(const QString& copyName, const QStringList& words) const {
    // Unlike Save, there is no hash check: the copy is written whatever the target already holds.
    return textfile::writeAtomically(copyName, HistoryBytes(words, unreadTail_));
}

QString HistoryCopyFileName(const QString& dictionaryName, const QDateTime& when) {
    return QStringLiteral("History/hist_") + dictionaryName +
           when.toString(QStringLiteral("_yyyyMMdd_HHmmss")) + QStringLiteral(".txt");
}

}  // namespace vorn
