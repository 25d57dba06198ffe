/*
 * Reads and writes whole files for the program, using POSIX calls for atomic replacement. readAll
 * and splitLines turn a file into line views, and joinLinesCrLf builds the bytes to write back.
 * writeAtomically and writeAtomicallyBy both create a hidden temporary file named by
 * TempNameBeside, give it the permissions from ReplacementMode, flush it and then call
 * RenameIntoPlace. writeKnownFile wraps writeAtomically with a SHA-256 contentHash check against
 * the hash kept from the last read or write, and updates that hash on success.
 */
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

namespace {

// The permissions of a file replacing target: those of target, else those of a new file.
mode_t ReplacementMode(const QByteArray& target) {
    struct stat st;
    // Only the permission bits, including setuid, setgid and sticky, are kept, not the file-type
    // bits, so the value suits fchmod.
    if (::stat(target.constData(), &st) == 0) return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and restored at once; with a
    // mask of 022 a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The name pattern (for mkstemp) of the hidden temporary file beside a file. The temporary name
// adds 8 bytes: a long file name is shortened in it, so that any name the file system takes (255
// bytes) can be written.
QByteArray TempNameBeside(const QFileInfo& info) {
    // "/d/en2tr.txt" becomes "/d/.en2tr.txt.XXXXXX". The two dots and six X's are the 8 added
    // bytes, so a 255-byte name is cut to 247.
    return QFile::encodeName(info.absolutePath()) + "/." +
           QFile::encodeName(info.fileName()).left(255 - 8) + ".XXXXXX";
}

// Renames temp over target and flushes folder, so that the rename itself reaches the disk.
// 0, or the errno of the failed rename (temp is then removed).
int RenameIntoPlace(const QByteArray& temp, const QByteArray& target, const QByteArray& folder) {
    // rename replaces target in one step only within one file system, which is why the temporary
    // file sits in the target's folder.
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return err;
    }
    // A folder that cannot be opened or synced is not reported as a failure, because the file is
    // already in place by then.
    if (const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

}  // namespace

Status readAll(const QString& path, QByteArray* out) {
    const QFileInfo info(path);
    if (info.isDir())
        return Status::Fail(QStringLiteral("Cannot open %1: it is a folder, not a file").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::Fail(QStringLiteral("Cannot open %1: %2").arg(path, f.errorString()));
    QByteArray data = f.readAll();
    // readAll returns whatever it managed to read, so a read error shows only through error(), not
    // through the size.
    if (f.error() != QFileDevice::NoError)
        return Status::Fail(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    *out = std::move(data);
    return Status::Ok();
}

std::vector<QByteArrayView> splitLines(QByteArrayView data, bool nulEndsText) {
    if (nulEndsText) {
        // Everything from the first NUL on is dropped, including any lines after it.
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
        // CR LF counts as one ending, and a lone CR ends a line by itself: "a\r\nb\rc\n" gives
        // "a", "b", "c". "a\n\n" gives "a" and "", because the second LF ends an empty line.
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A final line without an ending is kept; empty data give no lines.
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
    // The check is skipped when no hash is given or when the file is gone, so a deleted file is
    // simply written anew.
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
    QByteArray temp = TempNameBeside(info);
    const auto fail = [&](int err) {
        return Status::Fail(QStringLiteral("Cannot write %1: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(err))));
    };
    // mkstemp fills in the X's in temp itself and creates the file exclusively with mode 0600,
    // which is why fchmod follows.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(errno);
    // From here on every failure closes the descriptor and removes the temporary file, leaving the
    // target untouched.
    const auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(err);
    };
    if (::fchmod(fd, ReplacementMode(target)) != 0) return abandon(errno);
    const char* p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop carries on from where it stopped and
        // retries after EINTR.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        p += n;
        left -= n;
    }
    // The data are flushed before the rename, so the rename never puts in place a file whose
    // contents have not reached the disk.
    if (::fsync(fd) != 0) return abandon(errno);
    // close can report a delayed write error; the descriptor is gone either way, so only the file
    // is removed.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(err);
    }
    if (const int err = RenameIntoPlace(temp, target, folder)) return fail(err);
    return Status::Ok();
}

Status writeAtomicallyBy(const QString& path, const std::function<QString(const QString&)>& write) {
    const QFileInfo info(path);
    if (info.isDir())
        return Status::Fail(QStringLiteral("Cannot write %1: it is a folder, not a file").arg(path));
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray temp = TempNameBeside(info);
    const auto fail = [&](const QString& why) {
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, why));
    };
    const auto reason = [](int err) { return QString::fromLocal8Bit(std::strerror(err)); };
    // The file is created only to claim a free name; its descriptor is closed at once, and the
    // writer works with the name.
    const int made = ::mkstemp(temp.data());
    if (made < 0) return fail(reason(errno));
    ::close(made);
    QString why = write(QFile::decodeName(temp));
    if (why.isEmpty()) {
        // The writer may have put a new file under the name: it is opened again to be flushed.
        const int fd = ::open(temp.constData(), O_RDONLY);
        // The permissions are set after the writer has run, since a file it created anew under the
        // name would have its own.
        if (fd < 0 || ::fchmod(fd, ReplacementMode(target)) != 0 || ::fsync(fd) != 0) why = reason(errno);
        if (fd >= 0) ::close(fd);
    }
    // A writer failure and a flush failure both end here: the temporary file is removed and the
    // reason follows "Cannot write <path>: ".
    if (!why.isEmpty()) {
        ::unlink(temp.constData());
        return fail(why);
    }
    if (const int err = RenameIntoPlace(temp, target, folder)) return fail(reason(err));
    return Status::Ok();
}

Status writeKnownFile(const QString& path, QByteArrayView data, QByteArray& knownHash,
                      bool overwriteChanged) {
    // overwriteChanged passes an empty hash, which turns the changed-on-disk check off.
    if (Status s = writeAtomically(path, data, overwriteChanged ? QByteArray() : knownHash); !s)
        return s;
    // The hash is updated only after a successful write, so after a failed write the next save
    // still checks against the file as it was last known.
    knownHash = contentHash(data);
    return Status::Ok();
}

}  // namespace vorn::textfile
