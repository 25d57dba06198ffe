#include "HistoryFile.h"

#include "Cp1254.h"
#include "TextFile.h"

namespace vorn {

QStringList ReadHistoryBytes(QByteArrayView data) {
    QStringList words;
    for (QByteArrayView line : textfile::splitLines(data, /*nulEndsText=*/true))
        words << cp1254::decode(line);
    return words;
}

Status LoadHistoryFile(const QString& fileName, QStringList* words, QByteArray* fileHash) {
    QByteArray data;
    if (Status s = textfile::readAll(fileName, &data); !s) return s;
    *words = ReadHistoryBytes(data);
    if (fileHash) *fileHash = textfile::contentHash(data);
    return Status::Ok();
}

QByteArray HistoryBytes(const QStringList& words) {
    std::vector<QByteArray> lines;
    lines.reserve(size_t(words.size()));
    for (const QString& w : words) lines.push_back(cp1254::encode(w));
    return textfile::joinLinesCrLf(lines);
}

Status SaveHistoryFile(const QString& fileName, const QStringList& words,
                       const QByteArray& expectedHash, QByteArray* newHash) {
    const QByteArray bytes = HistoryBytes(words);
    if (Status s = textfile::writeAtomically(fileName, bytes, expectedHash); !s) return s;
    if (newHash) *newHash = textfile::contentHash(bytes);
    return Status::Ok();
}

void THistoryFileState::Loaded(const QString& fileName, const QByteArray& hash) {
    file_ = fileName;
    hash_ = hash;
    changed_ = false;
}

void THistoryFileState::Unreadable() { Loaded({}, {}); }

Status THistoryFileState::Save(const QStringList& words, bool overwriteChanged) {
    if (file_.isEmpty()) return Status::Fail(QStringLiteral("The history was not read from a file"));
    if (Status s = textfile::writeKnownFile(file_, HistoryBytes(words), hash_, overwriteChanged); !s)
        return s;
    changed_ = false;
    return Status::Ok();
}

QString HistoryCopyFileName(const QString& dictionaryName, const QDateTime& when) {
    return QStringLiteral("History/hist_") + dictionaryName +
           when.toString(QStringLiteral("_yyyyMMdd_HHmmss")) + QStringLiteral(".txt");
}

}  // namespace vorn
