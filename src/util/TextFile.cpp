#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vorn::textfile {

Status readAll(const QString& path, QByteArray* out) {
    const QFileInfo info(path);
    if (info.isDir())
        return Status::Fail(QStringLiteral("Cannot open %1: it is a folder, not a file").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::Fail(QStringLiteral("Cannot open %1: %2").arg(path, f.errorString()));
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Status::Fail(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    *out = std::move(data);
    return Status::Ok();
}

std::vector<QByteArrayView> splitLines(QByteArrayView data, bool nulEndsText) {
    if (nulEndsText) {
        const qsizetype nul = data.indexOf('\0');
        if (nul >= 0) data = data.first(nul);
    }
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(data.sliced(start, i - start));
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.push_back(data.sliced(start));
    return lines;
}

QByteArray joinLinesCrLf(const std::vector<QByteArray>& lines) {
    qsizetype total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const auto& l : lines) {
        out.append(l);
        out.append("\r\n", 2);
    }
    return out;
}

Status writeAtomically(const QString& path, QByteArrayView data) {
    if (QFileInfo(path).isDir())
        return Status::Fail(QStringLiteral("Cannot write %1: it is a folder, not a file").arg(path));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    if (f.write(data.data(), data.size()) != data.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!f.commit())
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    return Status::Ok();
}

}  // namespace vorn::textfile
