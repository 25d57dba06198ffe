#include "DesktopStart.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vorn::desktop {

namespace {

const QString kOffFeatures =
    QStringLiteral("clipboard watch, hot key and screen shot are off (they need X11)");

// The first platform named in a QT_QPA_PLATFORM value ("wayland;xcb", "xcb:option").
QString FirstPlatformName(const QString& value) {
    return value.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
}

// The platform named with Qt's -platform (or --platform) argument; empty: none.
QString PlatformArgument(const QStringList& args) {
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("-platform") || args[i] == QLatin1String("--platform"))
            return args[i + 1];
    return {};
}

}  // namespace

PlatformChoice ChoosePlatform(const QProcessEnvironment& env, const QStringList& args) {
    PlatformChoice choice;
    QString asked = PlatformArgument(args);
    if (asked.isEmpty()) asked = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!FirstPlatformName(asked).isEmpty()) {
        const QString name = FirstPlatformName(asked);
        choice.withoutX11 = name != QLatin1String("xcb");
        if (name.startsWith(QLatin1String("wayland")))
            choice.notice = QStringLiteral("Wayland as asked: %1").arg(kOffFeatures);
        return choice;
    }
    const bool waylandSession =
        !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
        env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    if (!waylandSession) return choice;  // an X11 session: Qt picks xcb
    if (!env.value(QStringLiteral("DISPLAY")).isEmpty()) {
        choice.setPlatform = QByteArrayLiteral("xcb");  // XWayland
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

Status CopyIfMissing(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) return Status::Ok();
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir))
        return Status::Fail(QStringLiteral("Cannot create the folder %1").arg(dir));
    const QString part = target + QStringLiteral(".seeding");
    QFile::remove(part);  // left over from an interrupted start
    QFile in(source);
    if (!in.copy(part))
        return Status::Fail(QStringLiteral("Cannot copy %1 to %2: %3")
                                .arg(source, target, in.errorString()));
    // The shipped copy may be read-only; the user's copy is the user's to change.
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
    // rename never replaces an existing file: a copy made meanwhile by another start wins.
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        if (!QFileInfo::exists(target))
            return Status::Fail(QStringLiteral("Cannot write %1").arg(target));
    }
    return Status::Ok();
}

}  // namespace

Status SeedDataFolder(const QString& from, const QString& to, QStringList* copied) {
    if (!QFileInfo(to).isDir()) {
        if (!QDir().mkpath(to))
            return Status::Fail(QStringLiteral("Cannot create the folder %1").arg(to));
        // History and word files are private to their user.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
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
    if (source.exists(QStringLiteral("VornYardim.txt"))) files << QStringLiteral("VornYardim.txt");
    files.sort();
    for (const QString& rel : files) {
        const bool present = target.exists(rel);
        if (Status s = CopyIfMissing(source.filePath(rel), target.filePath(rel)); !s) return s;
        if (!present && copied) *copied << rel;
    }
    return Status::Ok();
}

}  // namespace vorn::desktop
