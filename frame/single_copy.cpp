#include "frame/single_copy.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <list>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace hv {

namespace {

// Beside the lock, the running copy's socket.
constexpr char kSocketName[] = "halvora.socket";

// A folder that only this user can write, made if missing: anyone else's folder of that name,
// or one that others may write to, could hold a lock that keeps the game from starting.
bool PrivateFolder(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    ::mkdir(p.constData(), 0700);
    struct stat st {};
    return ::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Something that is not a lock file holds the lock's name (a link, a folder, a pipe): no live
// copy can hold it, so it goes. Copies that start together clear one at a time, under a lock on
// the folder, and each looks again first: a lock file that another copy has just made there is
// never removed. An empty string, or why the name could not be cleared.
std::string ClearLockName(const QByteArray& path) {
    const int folder = ::open(FolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return std::strerror(errno);
    // Only this program's starts take the folder's lock, each for a moment; should anything else
    // hold it, clearing goes ahead after a second rather than never.
    for (int i = 0; i < 100 && ::flock(folder, LOCK_EX | LOCK_NB) != 0; ++i) ::usleep(10000);
    std::string error;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || S_ISREG(st.st_mode)) {
        // Gone, or already a lock file: the next try opens it.
    } else if (!S_ISDIR(st.st_mode)) {
        if (::unlink(path.constData()) != 0) error = std::strerror(errno);
    } else if (::rmdir(path.constData()) != 0) {
        // A folder with something in it is the user's to look at: it is moved aside, not deleted.
        const QByteArray aside = path + ".moved-" + QByteArray::number(static_cast<qint64>(std::time(nullptr))) + "-" +
                                 QByteArray::number(::getpid());
        if (::rename(path.constData(), aside.constData()) == 0)
            std::fprintf(stderr, "halvora: a folder stood where the lock %s goes; it is moved to %s\n",
                         path.constData(), aside.constData());
        else
            error = std::strerror(errno);
    }
    ::close(folder);
    return error;
}

// The process that holds the lock file open at fd locked, as the kernel lists it; 0 if unknown.
long HolderOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"
        if (line.find(" FLOCK ") == std::string::npos || line.find(inode) == std::string::npos) continue;
        char kind[16], mode[16], access[16];
        long pid = 0;
        if (std::sscanf(line.c_str(), "%*d: %15s %15s %15s %ld", kind, mode, access, &pid) == 4) return pid;
    }
    return 0;
}

// A request goes as its length in decimal on a line of its own and then its bytes; anything
// longer than a few lines of tokens is not ours.
constexpr qsizetype kMaxRequest = 4096;
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

// The socket's address, or false when the path does not fit in one.
bool AddressOf(const QByteArray& path, sockaddr_un& addr) {
    addr = {};
    addr.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Whether the other end of a connected socket runs as this user: a request comes only from the
// user's own launch, and goes only to the user's own copy.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// Hands `request` to the copy listening at socketPath; true once it has answered before the
// deadline. A socket of anyone else's, or one no one listens on, is never written to.
bool HandOverTo(const QByteArray& socketPath, const QByteArray& request, const QDeadlineTimer& deadline) {
    struct stat st {};
    sockaddr_un addr{};
    if (::lstat(socketPath.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid() ||
        !AddressOf(socketPath, addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A copy too busy to take the connection is tried again, like one not listening yet.
    const timeval connectWait{0, 200000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &connectWait, sizeof connectWait);
    bool answered = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && PeerIsThisUser(fd)) {
        const QByteArray message = QByteArray::number(request.size()) + '\n' + request;
        bool sent = true;
        for (qsizetype at = 0; sent && at < message.size();) {
            const ssize_t n =
                ::send(fd, message.constData() + at, static_cast<size_t>(message.size() - at), MSG_NOSIGNAL);
            sent = n > 0 || (n < 0 && errno == EINTR);
            if (n > 0) at += n;
        }
        QByteArray answer;
        while (sent && !answer.endsWith('\n') && answer.size() < kAnswer.size()) {
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            char buffer[16];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // closed without an answer: the running copy ended meanwhile
            answer.append(buffer, n);
        }
        answered = answer == kAnswer;
    }
    ::close(fd);
    return answered;
}

}  // namespace

// The running copy's end of the socket: each connection of a later copy of this user's is read
// until its request is whole, answered and closed, all in the event loop. A later copy sends its
// request at once, so only a few connections are held at a time, each for a short while: one
// that holds back its request costs the running copy no more than that.
struct SingleCopy::Listener {
    static constexpr std::size_t kMostConnections = 8;
    static constexpr int kConnectionMs = 2000;
    // After the system refused a connection for want of descriptors, before the next try.
    static constexpr int kRefusedPauseMs = 200;

    struct Connection {
        int fd;
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray got;
        QDeadlineTimer deadline;
    };
    QByteArray path;
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::list<Connection> connections;  // the oldest first
    QTimer expiry;                      // set for the oldest connection's deadline
    std::function<void(const QByteArray&)> onRequest;

    Listener() {
        expiry.setSingleShot(true);
        expiry.setTimerType(Qt::CoarseTimer);
        QObject::connect(&expiry, &QTimer::timeout, &expiry, [this] { CloseExpired(); });
    }

    ~Listener() {
        for (Connection& c : connections) {
            c.notifier.reset();
            ::close(c.fd);
        }
        notifier.reset();
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.constData());
        }
    }

    void Accept() {
        for (;;) {
            const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (c < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                // Out of descriptors: the connection waits in the queue, and the socket is not
                // watched for a moment, as it stays readable until then.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    notifier->setEnabled(false);
                    QTimer::singleShot(kRefusedPauseMs, notifier.get(), [this] { notifier->setEnabled(true); });
                }
                return;
            }
            if (!PeerIsThisUser(c)) {
                ::close(c);
                continue;
            }
            if (connections.size() >= kMostConnections) Close(connections.begin());
            auto at = connections.insert(connections.end(),
                                         Connection{c, nullptr, {}, QDeadlineTimer(kConnectionMs, Qt::CoarseTimer)});
            at->notifier = std::make_unique<QSocketNotifier>(c, QSocketNotifier::Read);
            QObject::connect(at->notifier.get(), &QSocketNotifier::activated, at->notifier.get(),
                             [this, at] { Read(at); });
            Read(at);  // a later copy's request is usually there already
        }
    }

    void Read(std::list<Connection>::iterator at) {
        QByteArray& got = at->got;
        bool open = true;
        for (;;) {
            char buffer[1024];
            const ssize_t n = ::recv(at->fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                got.append(buffer, n);
                if (got.size() > kMaxRequest + 16) break;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            open = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            break;
        }
        const qsizetype eol = got.indexOf('\n');
        bool number = false;
        const qsizetype size = eol < 0 ? -1 : got.left(eol).toLongLong(&number);
        const bool malformed = eol < 0 ? got.size() > 8 : !number || size < 0 || size > kMaxRequest;
        const bool whole = !malformed && eol >= 0 && got.size() - eol - 1 >= size;
        if (whole) {
            onRequest(got.mid(eol + 1, size));
            ::send(at->fd, kAnswer.constData(), static_cast<size_t>(kAnswer.size()), MSG_NOSIGNAL);
        } else if (open && !malformed) {
            ArmExpiry();
            return;  // the rest is still coming
        }
        Close(at);
    }

    void CloseExpired() {
        while (!connections.empty() && connections.front().deadline.hasExpired()) Close(connections.begin());
        ArmExpiry();
    }

    void ArmExpiry() {
        if (connections.empty()) {
            expiry.stop();
        } else if (!expiry.isActive()) {
            expiry.start(static_cast<int>(std::max<qint64>(0, connections.front().deadline.remainingTime())));
        }
    }

    // May run inside the connection's own notifier's signal, so the notifier goes later.
    void Close(std::list<Connection>::iterator at) {
        at->notifier->setEnabled(false);
        at->notifier.release()->deleteLater();
        ::close(at->fd);
        connections.erase(at);
    }
};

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

bool SingleCopy::RunningCopySeen() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    return ::lstat((std::string(runtime) + '/' + kSocketName).c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_uid == ::geteuid();
}

SingleCopy::SingleCopy() : SingleCopy(DefaultLockPath()) {}

SingleCopy::SingleCopy(const QString& lockPath)
    : lockPath_(lockPath),
      socketPath_(QFileInfo(lockPath).absolutePath() + QLatin1Char('/') + QLatin1String(kSocketName)) {}

SingleCopy::~SingleCopy() {
    listener_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleCopy::Acquire() {
    if (lockFd_ >= 0) return true;
    const QByteArray path = QFile::encodeName(lockPath_);
    // The file's bytes mean nothing (a kill between making and writing it, or a full disk, can
    // leave anything there): only the kernel's lock on it tells a live holder. Nothing is
    // written to it, so a file size limit cannot stop the game either.
    constexpr int kOpen = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (int attempt = 0; attempt < 4; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | kOpen, 0600);
        // A lock file the user may only read, or one on a read-only disk, still takes a lock.
        if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.constData(), O_RDONLY | kOpen);
        const int openError = errno;
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                lockFd_ = fd;
                failure_ = Failure::None;
                return true;
            }
            const int lockError = errno;
            ::close(fd);
            failure_ = lockError == EWOULDBLOCK ? Failure::Held : Failure::CannotLock;
            why_ = QString::fromLocal8Bit(std::strerror(lockError));
            return false;
        }
        if (fd >= 0) {
            ::close(fd);
        } else if (openError != ELOOP && openError != EISDIR && openError != ENXIO && openError != EOPNOTSUPP) {
            failure_ = Failure::CannotLock;
            why_ = QString::fromLocal8Bit(std::strerror(openError));
            return false;
        }
        const std::string error = ClearLockName(path);
        if (!error.empty()) {
            failure_ = Failure::CannotLock;
            why_ = QStringLiteral("something that is not a lock file stands there and cannot be removed: ") +
                   QString::fromStdString(error);
            return false;
        }
    }
    failure_ = Failure::CannotLock;
    why_ = QStringLiteral("it keeps being replaced by something that is not a lock file");
    return false;
}

SingleCopy::Start SingleCopy::AcquireOrHandOver(const QByteArray& request, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (Acquire()) return Start::Run;
        if (failure_ != Failure::Held) {
            std::fprintf(stderr, "halvora: cannot make the lock %s (%s), so a second copy is not kept out\n",
                         QFile::encodeName(lockPath_).constData(), why_.toLocal8Bit().constData());
            return Start::Run;
        }
        if (HandOverTo(QFile::encodeName(socketPath_), request, deadline)) return Start::HandedOver;
        if (deadline.hasExpired()) break;
        QThread::msleep(20);
    }
    // Say who keeps this copy out, rather than ending as if it had been heard.
    const QByteArray path = QFile::encodeName(lockPath_);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    const long holder = fd >= 0 ? HolderOf(fd) : 0;
    if (fd >= 0) ::close(fd);
    const QByteArray who = holder > 0 ? "process " + QByteArray::number(static_cast<qint64>(holder)) : "another copy";
    std::fprintf(stderr,
                 "halvora: not started: %s holds the lock %s but did not answer within %d ms; end it and start "
                 "again\n",
                 who.constData(), path.constData(), waitMs);
    return Start::Unanswered;
}

bool SingleCopy::Listen(std::function<void(const QByteArray&)> onRequest) {
    if (lockFd_ < 0) return false;
    const QByteArray path = QFile::encodeName(socketPath_);
    // The socket is made under a name of its own, closed to everyone else before it listens, and
    // only then moved into place: no one else ever reaches it, whoever may write the folder.
    const QByteArray making = path + ".new";
    ::unlink(making.constData());
    sockaddr_un addr{};
    if (!AddressOf(making, addr)) return false;
    auto listener = std::make_unique<Listener>();
    listener->path = path;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    if (::chmod(making.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::rename(making.constData(), path.constData()) != 0) {
        ::close(fd);
        ::unlink(making.constData());
        return false;
    }
    listener->fd = fd;
    listener->onRequest = std::move(onRequest);
    listener->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    Listener* l = listener.get();
    QObject::connect(l->notifier.get(), &QSocketNotifier::activated, l->notifier.get(), [l] { l->Accept(); });
    listener_ = std::move(listener);
    return true;
}

}  // namespace hv
