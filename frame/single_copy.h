#pragma once
// Whether another copy of the program runs: a lock file in the user's runtime folder that the
// running copy holds locked (flock) for its whole life. The kernel frees the lock with the
// process, so only a live holder keeps a later copy out: a file left by a copy that died, or
// anything else found under the lock's name, is taken over at once. Beside the lock the running
// copy listens on a Unix socket that only the user reaches, through which a later copy hands over
// the request of its launch before it ends.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace hv {

class SingleCopy {
public:
    // What a launch does after AcquireOrHandOver.
    enum class Start {
        Run,         // this copy holds the lock, or none can be made here (which must not keep the game from starting)
        HandedOver,  // another copy runs and has taken the request
        Unanswered,  // another copy holds the lock but did not answer in time; the reason is printed
    };

    // The program's lock in the user's runtime folder, or without one in a private folder of
    // the user's own.
    SingleCopy();
    // A lock at the given path (tests and tools); the socket lies beside it.
    explicit SingleCopy(const QString& lockPath);
    ~SingleCopy();
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    // true when this copy now holds the lock (or already held it); false when another live
    // copy holds it or no lock can be made. Never waits.
    bool Acquire();

    // Takes the lock or hands `request` to the copy that holds it. A copy that holds the lock
    // but does not listen yet is still starting, and is waited for up to waitMs.
    Start AcquireOrHandOver(const QByteArray& request, int waitMs);

    // While this copy holds the lock: each request of a later copy goes to onRequest, which
    // runs in the event loop; the later copy ends once it has run.
    bool Listen(std::function<void(const QByteArray&)> onRequest);

    static QString DefaultLockPath();

    // Whether the socket of a running copy stands in the user's runtime folder: a guess, made
    // before the application object exists and touching nothing, that this launch will hand over.
    static bool RunningCopySeen();

private:
    enum class Failure { None, Held, CannotLock };
    const QString lockPath_;
    const QString socketPath_;
    int lockFd_ = -1;
    Failure failure_ = Failure::None;
    QString why_;  // why no lock can be made, for the one line printed
    struct Listener;
    std::unique_ptr<Listener> listener_;  // destroyed first: the socket goes before the lock
};

}  // namespace hv
