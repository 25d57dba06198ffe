/*
 * Finds where the single-instance lock file lives and takes that lock without waiting. It also
 * gives the message shown when a running copy already holds it.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace vorn {

QString SingleInstanceLockPath() {
    const QString overridden = qEnvironmentVariable("VORN_INSTANCE_LOCK");
    if (!overridden.isEmpty()) return overridden;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QStringLiteral("/{5C1E7A20-94B3-4D6F-A218-73E0B94C1D55}.lock");
}

bool AcquireSingleInstance(QLockFile& lock) {
    lock.setStaleLockTime(0);  // stale only when its process is gone
    if (lock.tryLock(0)) return true;
    // Any failure other than LockFailedError, such as a permission or unknown error, returns true,
    // so the program still starts.
    return lock.error() != QLockFile::LockFailedError;
}

QString AlreadyRunningMessage() {
    return QStringLiteral("Vorn Sözlük is already running...") + QStringLiteral("\n\r") +
           QStringLiteral("Please look at the icons on the right bottom corner.");
}

}  // namespace vorn
