#include "frame/single_copy.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

// A folder that only this user can write, made if missing: anyone else's folder of that name,
// or one that others may write to, could hold a lock that keeps the game from starting.
bool PrivateFolder(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    ::mkdir(p.constData(), 0700);
    struct stat st {};
    return ::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

QString SingleCopy::DefaultLockPath() {
    const QString name = QStringLiteral("/halvora.lock");
    // Qt makes sure the runtime folder is the user's own and private, or gives none.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime + name;
    const QString user = QString::number(::geteuid());
    const QString temp = QDir::tempPath() + QStringLiteral("/halvora-") + user;
    if (PrivateFolder(temp)) return temp + name;
    // Someone else has taken that name in the shared temporary folder: use the home folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(cache);
    const QString own = cache + QStringLiteral("/halvora-") + user;
    PrivateFolder(own);
    return own + name;
}

SingleCopy::SingleCopy() : SingleCopy(DefaultLockPath()) {}

SingleCopy::SingleCopy(const QString& lockPath) : lock_(lockPath) {
    // Only a dead owner makes a lock stale: the running copy holds it for hours, so an age
    // limit would hand it to a second copy.
    lock_.setStaleLockTime(0);
}

bool SingleCopy::Acquire() {
    // Creating the lock file is atomic: of two copies started together exactly one wins.
    return lock_.isLocked() || lock_.tryLock(0);
}

}  // namespace hv
