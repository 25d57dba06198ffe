#include "DesktopStart.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TextFile.h"

namespace vorn::desktop {

namespace {

const QString kOffFeatures =
    QStringLiteral("clipboard watch, hot key and screen shot are off (they need X11)");

// The first platform named in a QT_QPA_PLATFORM value ("wayland;xcb", "xcb:option").
QString FirstPlatformName(const QString& value) {
    return value.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
}

// The value of Qt's -NAME (or --NAME) argument; empty: none.
QString QtArgument(const QStringList& args, const QString& name) {
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1Char('-') + name || args[i] == QLatin1String("--") + name)
            return args[i + 1];
    return {};
}

}  // namespace

QString NoDisplayMessage() {
    return QStringLiteral(
        "vornsozluk: no display: the window program needs a graphical session (X11 or Wayland); "
        "the command-line tool vorn works without one (vorn --help)");
}

QString DisplayOpenError(const QString& display, int xcbError) {
    QString why;
    switch (xcbError) {
        case 5:  // PARSE_ERR
            why = QStringLiteral("the name is not a display name (such as :0 or host:0)");
            break;
        case 6: why = QStringLiteral("that screen does not exist"); break;  // INVALID_SCREEN
        case 3: why = QStringLiteral("out of memory"); break;              // MEM_INSUFFICIENT
        default:
            why = QStringLiteral("no X server answers there, or it refused this user "
                                 "(see XAUTHORITY and xhost)");
    }
    return QStringLiteral("vornsozluk: cannot open the X display \"%1\": %2; the command-line "
                          "tool vorn works without one (vorn --help)")
        .arg(display, why);
}

PlatformChoice ChoosePlatform(const QProcessEnvironment& env, const QStringList& args) {
    PlatformChoice choice;
    choice.x11Display = QtArgument(args, QStringLiteral("display"));
    if (choice.x11Display.isEmpty()) choice.x11Display = env.value(QStringLiteral("DISPLAY"));
    const bool x11Display = !choice.x11Display.isEmpty();
    QString asked = QtArgument(args, QStringLiteral("platform"));
    if (asked.isEmpty()) asked = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!FirstPlatformName(asked).isEmpty()) {
        const QString name = FirstPlatformName(asked);
        choice.withoutX11 = name != QLatin1String("xcb");
        // Only X11 alone is known to need DISPLAY; other platforms find their display themselves.
        const bool xcbOnly = name == QLatin1String("xcb") && !asked.contains(QLatin1Char(';'));
        choice.noDisplay = xcbOnly && !x11Display;
        choice.opensX11Only = xcbOnly && x11Display;
        if (name.startsWith(QLatin1String("wayland")))
            choice.notice = QStringLiteral("Wayland as asked: %1").arg(kOffFeatures);
        return choice;
    }
    const bool waylandDisplay = !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    if (!waylandDisplay && !x11Display) {  // a terminal without a session (ssh, a console)
        choice.noDisplay = true;
        return choice;
    }
    const bool waylandSession =
        waylandDisplay || env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    if (!waylandSession) {  // an X11 session: Qt picks xcb
        choice.opensX11Only = x11Display;
        return choice;
    }
    if (x11Display) {
        choice.setPlatform = QByteArrayLiteral("xcb");  // XWayland
        choice.opensX11Only = true;
        return choice;
    }
    choice.withoutX11 = true;
    choice.notice = QStringLiteral("Wayland without XWayland: %1").arg(kOffFeatures);
    return choice;
}

const QStringList& ShippedDataFolders() {
    static const QStringList folders = {QStringLiteral("LexiconData"), QStringLiteral("History"),
                                        QStringLiteral("Localization"),
                                        QStringLiteral("LipsMovs")};
    return folders;
}

ProgramPlace ProbeProgramPlace(const QString& programDir) {
    ProgramPlace place;
    place.programDir = QDir::cleanPath(programDir);
    const QDir dir(place.programDir);
    place.holdsData = QFileInfo::exists(dir.filePath(QStringLiteral("LexiconData/LexiconList.dat")));
    place.writable = QFileInfo(place.programDir).isWritable();
    const QString shared = QDir::cleanPath(dir.filePath(QStringLiteral("../share/vornsozluk")));
    if (QFileInfo::exists(shared + QStringLiteral("/LexiconData/LexiconList.dat")))
        place.sharedData = shared;
    return place;
}

DataFolder ChooseDataFolder(const ProgramPlace& place, const QProcessEnvironment& env) {
    DataFolder portable;
    portable.workingFolder = place.programDir;
    if (place.holdsData && place.writable) return portable;
    const QString seed = place.holdsData ? place.programDir : place.sharedData;
    if (seed.isEmpty()) return portable;  // no data anywhere: the errors name the missing files

    QString base = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (!QDir::isAbsolutePath(base)) {  // unset, empty or relative: the XDG default
        const QString home = env.value(QStringLiteral("HOME"));
        if (!QDir::isAbsolutePath(home)) return portable;
        base = home + QStringLiteral("/.local/share");
    }
    DataFolder user;
    user.workingFolder = QDir::cleanPath(base + QStringLiteral("/VornSozluk"));
    user.seedFrom = seed;
    user.perUser = true;
    return user;
}

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray NativePath(const QString& path) { return QFile::encodeName(path); }

// The folder the program keeps its data in: made private when new; one of the user's that others
// may read is made private (said in notices); one that is no folder, or another user's, cannot be
// used.
Status PrepareOwnFolder(const QString& to, QStringList* notices) {
    const QByteArray path = NativePath(to);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        const QString parent = QFileInfo(to).absolutePath();
        if (!QDir().mkpath(parent) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST))
            return Status::Fail(QStringLiteral("Cannot create the folder %1: %2").arg(to, ErrnoText(errno)));
        if (::stat(path.constData(), &st) != 0)
            return Status::Fail(QStringLiteral("Cannot create the folder %1: %2").arg(to, ErrnoText(errno)));
    }
    if (!S_ISDIR(st.st_mode))
        return Status::Fail(QStringLiteral("Cannot create the folder %1: something that is not a folder "
                                           "has that name").arg(to));
    if (st.st_uid != ::geteuid())
        return Status::Fail(QStringLiteral("The folder %1 belongs to another user; the program keeps "
                                           "your data only in a folder of your own").arg(to));
    if ((st.st_mode & 077) != 0) {
        const QString mode = QString::number(st.st_mode & 0777, 8);
        if (::chmod(path.constData(), 0700) == 0) {
            if (notices)
                *notices << QStringLiteral("The folder %1 could be read by other users (mode %2); "
                                           "it is now readable by its owner only.").arg(to, mode);
        } else if (notices) {
            *notices << QStringLiteral("The folder %1 can be read by other users (mode %2) and "
                                       "could not be made private: %3").arg(to, mode, ErrnoText(errno));
        }
    }
    return Status::Ok();
}

// Writes all of bytes to fd; false with errno set on failure.
bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Puts part in place as target unless something (a file, a folder, a link) is already there.
bool LinkIntoPlace(const QByteArray& part, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;  // EEXIST among them
    // A file system without the no-replace rename: a hard link never replaces either.
    if (::link(part.constData(), target.constData()) != 0) return false;
    ::unlink(part.constData());
    return true;
}

// Copies source to target when nothing has the target's name (a link to a missing file is
// reported and left alone). *copiedIt tells whether the copy was made.
Status CopyIfMissing(const QString& source, const QString& target, bool* copiedIt,
                     QStringList* notices) {
    *copiedIt = false;
    const QByteArray nativeTarget = NativePath(target);
    struct stat st {};
    if (::lstat(nativeTarget.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode) && ::stat(nativeTarget.constData(), &st) != 0 && notices)
            *notices << QStringLiteral("%1 is a symbolic link to a missing file (%2); it was left "
                                       "alone, and the shipped file was not copied.")
                            .arg(target, QFile::symLinkTarget(target));
        return Status::Ok();
    }
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir))
        return Status::Fail(QStringLiteral("Cannot create the folder %1").arg(dir));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::Fail(QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, in.errorString()));
    const QByteArray bytes = in.readAll();
    const QByteArray part = NativePath(target + QStringLiteral(".seeding"));
    ::unlink(part.constData());  // left over from an interrupted start (a link goes, not its target)
    // The user's copy is the user's to change, whatever the shipped file's mode.
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(target, ErrnoText(errno)));
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(part.constData());
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(target, ErrnoText(writeError)));
    }
    if (!LinkIntoPlace(part, nativeTarget)) {
        const int linkError = errno;
        ::unlink(part.constData());
        // Something took the name meanwhile (another start's copy, or the user's): it stays.
        if (::lstat(nativeTarget.constData(), &st) != 0)
            return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(target, ErrnoText(linkError)));
        return Status::Ok();
    }
    *copiedIt = true;
    return Status::Ok();
}

// What the user's folder was given of each shipped file, kept in the folder as
// "<path>\t<shipped size>\t<shipped time of change>\t<SHA-256 of what was given, hex>" lines.
// A shipped file whose size and time are as recorded has not changed since: nothing is read.
const QString kShippedRecord = QStringLiteral(".vorn-shipped");

// The record of a file that was there before anything was recorded and differs from the shipped
// one: never replaced.
const QByteArray kUsersOwn(64, '-');

struct Given {
    qint64 size = -1;
    qint64 changed = -1;   // ms since the epoch
    QByteArray hash;       // hex
};

QHash<QString, Given> ReadShippedRecord(const QString& path) {
    QHash<QString, Given> record;
    QByteArray bytes;
    if (!textfile::readAll(path, &bytes)) return record;  // none yet: a folder seeded before
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 4) continue;
        bool sizeOk = false, timeOk = false;
        Given g{f[1].toLongLong(&sizeOk), f[2].toLongLong(&timeOk), f[3]};
        if (sizeOk && timeOk && g.hash.size() == 64) record.insert(QString::fromUtf8(f[0]), g);
    }
    return record;
}

QByteArray ShippedRecordBytes(const QHash<QString, Given>& record) {
    QStringList paths = record.keys();
    paths.sort();
    QByteArray out;
    for (const QString& rel : paths) {
        const Given& g = record[rel];
        out += rel.toUtf8() + '\t' + QByteArray::number(g.size) + '\t' + QByteArray::number(g.changed) +
               '\t' + g.hash + '\n';
    }
    return out;
}

// A regular file's bytes (no link followed); false for anything else or what cannot be read.
bool ReadRegularFile(const QString& path, QByteArray* bytes) {
    struct stat st {};
    if (::lstat(NativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return textfile::readAll(path, bytes).ok();
}

// The user's copy of a shipped file that changed since it was given: replaced by the new one when
// it is still exactly what was given (nobody changed it: a new release's help text, translations
// or word files reach the user), else left as the user's. *given becomes what the folder now has
// from the shipped file. *updated: whether the copy was replaced.
void BringUpToDate(const QString& source, const QString& target, Given* given, bool* updated) {
    *updated = false;
    const QFileInfo shippedInfo(source);
    const Given now{shippedInfo.size(), shippedInfo.lastModified().toMSecsSinceEpoch(), {}};
    if (given->size == now.size && given->changed == now.changed && !given->hash.isEmpty()) return;
    QByteArray shipped, mine;
    if (!textfile::readAll(source, &shipped) || !ReadRegularFile(target, &mine)) return;
    const QByteArray shippedHash = textfile::contentHash(shipped).toHex();
    const QByteArray myHash = textfile::contentHash(mine).toHex();
    if (myHash == shippedHash) {
        *given = {now.size, now.changed, shippedHash};  // the same already
        return;
    }
    if (myHash == given->hash) {
        // Written only if the file is still what was hashed. A write-protected copy stays, and
        // is not tried again before the shipped file changes again.
        if (textfile::writeAtomically(target, shipped, textfile::contentHash(mine))) {
            *given = {now.size, now.changed, shippedHash};
            *updated = true;
        } else {
            *given = {now.size, now.changed, given->hash};
        }
        return;
    }
    // The user's own: changed since it was given, or found in a folder seeded before the record
    // was kept. It stays, and is not read again before the shipped file changes again.
    *given = {now.size, now.changed, given->hash.isEmpty() ? kUsersOwn : given->hash};
}

}  // namespace

Status SeedDataFolder(const QString& from, const QString& to, QStringList* copied,
                      QStringList* notices) {
    if (Status s = PrepareOwnFolder(to, notices); !s) return s;
    const QDir source(from);
    const QDir target(to);
    QStringList files;
    for (const QString& folder : ShippedDataFolders()) {
        if (!target.mkpath(folder))
            return Status::Fail(QStringLiteral("Cannot create the folder %1").arg(target.filePath(folder)));
        QDirIterator it(source.filePath(folder), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = source.relativeFilePath(it.next());
            if (QFileInfo(rel).fileName() != QLatin1String(".gitkeep")) files << rel;
        }
    }
    // The help text, and its translations ("VornYardim_1055.txt").
    for (const QString& help : source.entryList({QStringLiteral("VornYardim.txt"), QStringLiteral("VornYardim_*.txt")},
                                                QDir::Files))
        files << help;
    files.sort();
    const QString recordPath = target.filePath(kShippedRecord);
    QHash<QString, Given> record = ReadShippedRecord(recordPath);
    const QByteArray recordBefore = ShippedRecordBytes(record);
    for (const QString& rel : files) {
        bool copiedIt = false;
        if (Status s = CopyIfMissing(source.filePath(rel), target.filePath(rel), &copiedIt, notices); !s)
            return s;
        Given& given = record[rel];
        // What was just given is recorded anew: a missing record of it would make the next start
        // treat the copy as the user's file.
        if (copiedIt) given = {};
        bool updated = false;
        BringUpToDate(source.filePath(rel), target.filePath(rel), &given, &updated);
        if (given.hash.isEmpty()) record.remove(rel);
        if ((copiedIt || updated) && copied) *copied << rel;
    }
    const QByteArray recordAfter = ShippedRecordBytes(record);
    if (recordAfter != recordBefore) {
        // Without the record the copies count as the user's files at the next start: kept, and
        // no later release replaces them. Said, but the program works on.
        if (Status s = textfile::writeAtomically(recordPath, recordAfter); !s && notices)
            *notices << s.message();
    }
    return Status::Ok();
}

}  // namespace vorn::desktop
