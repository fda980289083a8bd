#pragma once
// Whether another copy of the program runs: a lock file in the user's runtime folder that the
// running copy holds for its whole life. The operating system frees it with the process, and a
// lock left by a copy that crashed is recognised by its process id and taken over.

#include <QLockFile>
#include <QString>

namespace hv {

class SingleCopy {
public:
    // The program's lock in the user's runtime folder, or without one in a private folder of
    // the user's own.
    SingleCopy();
    // A lock at the given path (tests and tools).
    explicit SingleCopy(const QString& lockPath);

    // true when this copy now holds the lock (or already held it); false when another copy
    // holds it. Never waits.
    bool Acquire();

    static QString DefaultLockPath();

private:
    QLockFile lock_;
};

}  // namespace hv
