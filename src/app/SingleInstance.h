#pragma once

#include <QLockFile>
#include <QString>

namespace vorn {

// The lock that keeps a second copy of the program from running: a lock file named after the
// program's mutex name in the user's runtime folder. VORN_INSTANCE_LOCK names another file.
QString SingleInstanceLockPath();

// Takes the lock. A lock left by a copy that has ended (a crash) is taken over. False only when
// a running copy holds it; a lock that cannot be made at all (no writable folder) lets the
// program start.
bool AcquireSingleInstance(QLockFile& lock);

// "Vorn Sözlük is already running..." LF CR "Please look at the icons on the right bottom corner."
QString AlreadyRunningMessage();

}  // namespace vorn
