#include "frame/single_copy.h"

#include <QDir>
#include <QStandardPaths>

namespace hv {

QString SingleCopy::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/halvora.lock");
}

SingleCopy::SingleCopy() : SingleCopy(DefaultLockPath()) {}

SingleCopy::SingleCopy(const QString& lockPath) : path_(lockPath), lock_(lockPath) {
    // Only a dead owner makes a lock stale: the running copy holds it for hours, so an age
    // limit would hand it to a second copy.
    lock_.setStaleLockTime(0);
}

bool SingleCopy::Acquire() {
    // Creating the lock file is atomic: of two copies started together exactly one wins.
    return lock_.isLocked() || lock_.tryLock(0);
}

}  // namespace hv
