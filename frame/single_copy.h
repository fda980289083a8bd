#pragma once
// Whether another copy of the program runs: a lock file in the user's runtime folder that the
// running copy holds for its whole life. The operating system frees it with the process, and a
// lock left by a copy that crashed is recognised by its process id and taken over. Beside the
// lock the running copy listens on a local socket, through which a later copy hands over the
// request of its launch before it ends.

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace hv {

class SingleCopy {
public:
    // The program's lock in the user's runtime folder, or without one in a private folder of
    // the user's own.
    SingleCopy();
    // A lock at the given path (tests and tools); the socket lies beside it.
    explicit SingleCopy(const QString& lockPath);
    ~SingleCopy();

    // true when this copy now holds the lock (or already held it); false when another copy
    // holds it. Never waits.
    bool Acquire();

    // true: this copy is the one to run (it holds the lock, or no lock can be made here at all,
    // which must not keep the game from starting). false: another copy runs and has taken
    // `request`, or has not answered within waitMs. A copy that holds the lock but does not
    // listen yet is still starting, and is waited for.
    bool AcquireOrHandOver(const QByteArray& request, int waitMs);

    // While this copy holds the lock: each request of a later copy goes to onRequest, which
    // runs in the event loop; the later copy ends once it has run.
    bool Listen(std::function<void(const QByteArray&)> onRequest);

    static QString DefaultLockPath();

private:
    QLockFile lock_;
    const QString socketPath_;
    std::unique_ptr<QLocalServer> server_;  // destroyed first: the socket goes before the lock
};

}  // namespace hv
