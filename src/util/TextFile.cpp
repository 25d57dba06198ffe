#include "TextFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QByteArray contentHash(QByteArrayView data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

Status writeAtomically(const QString& path, QByteArrayView data, const QByteArray& expectedHash) {
    const QFileInfo info(path);
    if (info.isDir())
        return Status::Fail(QStringLiteral("Cannot write %1: it is a folder, not a file").arg(path));
    if (!expectedHash.isEmpty() && info.exists()) {
        QByteArray current;
        if (Status s = readAll(path, &current); !s) return s;
        if (contentHash(current) != expectedHash)
            return Status::Fail(QStringLiteral("%1 was changed by another program since it was "
                                               "read; it was not written, so that change is not lost")
                                    .arg(path),
                                Status::Code::ChangedOnDisk);
    }
    // A hidden temporary file beside the target, written, flushed to disk, then renamed over it.
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // The temporary name adds 8 bytes: a long file name is shortened in it, so that any name
    // the file system takes (255 bytes) can be written.
    QByteArray temp = folder + "/." + QFile::encodeName(info.fileName()).left(255 - 8) + ".XXXXXX";
    const auto fail = [&](int err) {
        return Status::Fail(QStringLiteral("Cannot write %1: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(err))));
    };
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(errno);
    const auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(err);
    };
    struct stat st;
    mode_t mode = 0;
    if (::stat(target.constData(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    const char* p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        p += n;
        left -= n;
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(err);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(err);
    }
    if (const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
        ::fsync(dfd);  // the rename itself reaches the disk
        ::close(dfd);
    }
    return Status::Ok();
}

Status writeKnownFile(const QString& path, QByteArrayView data, QByteArray& knownHash,
                      bool overwriteChanged) {
    if (Status s = writeAtomically(path, data, overwriteChanged ? QByteArray() : knownHash); !s)
        return s;
    knownHash = contentHash(data);
    return Status::Ok();
}

}  // namespace vorn::textfile
