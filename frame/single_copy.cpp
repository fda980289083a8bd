#include "frame/single_copy.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// Qt makes a listening socket in a hidden folder of six random characters beside it and moves it
// into place; a copy killed in between leaves the folder. A leftover is recognised as a folder of
// ours that holds at most a socket no one listens on, older than any start under way.
void RemoveDeadSocketFolders(const QByteArray& folder) {
    DIR* d = ::opendir(folder.constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != 7 || name[0] != '.' || name == "..") continue;
        bool random = true;
        for (size_t i = 1; i < name.size(); ++i) random = random && std::isalnum(static_cast<unsigned char>(name[i]));
        if (!random) continue;
        const QByteArray dir = folder + "/" + QByteArray::fromStdString(name);
        const QByteArray socketPath = dir + "/s";
        struct stat st {};
        if (::lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            std::time(nullptr) - st.st_mtime < 10)
            continue;
        DIR* inner = ::opendir(dir.constData());
        if (!inner) continue;
        bool onlySocket = true;
        while (const dirent* f = ::readdir(inner)) {
            const std::string n = f->d_name;
            onlySocket = onlySocket && (n == "." || n == ".." || n == "s");
        }
        ::closedir(inner);
        if (!onlySocket) continue;
        struct stat s {};
        if (::lstat(socketPath.constData(), &s) == 0) {
            if (!S_ISSOCK(s.st_mode)) continue;
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            if (static_cast<size_t>(socketPath.size()) >= sizeof addr.sun_path) continue;
            std::memcpy(addr.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
            // Only a refused connection proves that no one listens; a busy listener never blocks the start.
            const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (probe < 0) continue;
            const bool dead =
                ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno == ECONNREFUSED;
            ::close(probe);
            if (!dead) continue;
            ::unlink(socketPath.constData());
        }
        ::rmdir(dir.constData());
    }
    ::closedir(d);
}

// Whether only this user can reach into the folder: then the socket in it needs no permissions
// of its own, and Qt's detour through a hidden folder (which a kill can leave behind) is not taken.
bool FolderIsPrivate(const QByteArray& folder) {
    struct stat st {};
    return ::stat(folder.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// A request goes as its length in decimal on a line of its own and then its bytes; anything
// longer than a few lines of tokens is not ours.
constexpr qsizetype kMaxRequest = 4096;
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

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

SingleCopy::SingleCopy(const QString& lockPath)
    : lockPath_(lockPath),
      socketPath_(QFileInfo(lockPath).absolutePath() + QStringLiteral("/halvora.socket")) {}

SingleCopy::~SingleCopy() {
    server_.reset();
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
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(200)) {
            socket.write(QByteArray::number(request.size()) + '\n' + request);
            QByteArray answer;
            while (!answer.endsWith('\n') && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                answer += socket.readAll();
            if (answer == kAnswer) return Start::HandedOver;
            // Closed without an answer: the running copy ended meanwhile, so the lock may be free.
        }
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
    const QByteArray folder = FolderOf(QFile::encodeName(socketPath_));
    // The lock is ours, so no other copy is making its socket: what lies about was left by a kill.
    RemoveDeadSocketFolders(folder);
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    const bool folderPrivate = FolderIsPrivate(folder);
    server_->setSocketOptions(folderPrivate ? QLocalServer::NoOptions : QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) return false;
    if (folderPrivate) ::chmod(QFile::encodeName(socketPath_).constData(), 0600);
    QLocalServer* server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onRequest] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onRequest, buffer] {
                QByteArray& got = *buffer;
                got += socket->readAll();
                const qsizetype eol = got.indexOf('\n');
                if (eol < 0 && got.size() <= 8) return;  // its length is still coming
                bool number = false;
                const qsizetype size = eol < 0 ? -1 : got.left(eol).toLongLong(&number);
                if (!number || size < 0 || size > kMaxRequest) {
                    socket->disconnectFromServer();
                    return;
                }
                if (got.size() - eol - 1 < size) return;  // the request is still coming
                onRequest(got.mid(eol + 1, size));
                socket->write(kAnswer);
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

}  // namespace hv
