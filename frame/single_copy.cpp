#include "frame/single_copy.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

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
    : lock_(lockPath),
      socketPath_(QFileInfo(lockPath).absolutePath() + QStringLiteral("/halvora.socket")) {
    // Only a dead owner makes a lock stale: the running copy holds it for hours, so an age
    // limit would hand it to a second copy.
    lock_.setStaleLockTime(0);
}

SingleCopy::~SingleCopy() = default;

bool SingleCopy::Acquire() {
    // Creating the lock file is atomic: of two copies started together exactly one wins.
    return lock_.isLocked() || lock_.tryLock(0);
}

bool SingleCopy::AcquireOrHandOver(const QByteArray& request, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (Acquire()) return true;
        if (lock_.error() != QLockFile::LockFailedError) {
            std::fprintf(stderr, "halvora: cannot make the lock %s, so a second copy is not kept out\n",
                         QFile::encodeName(lock_.fileName()).constData());
            return true;
        }
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(200)) {
            socket.write(QByteArray::number(request.size()) + '\n' + request);
            QByteArray answer;
            while (!answer.endsWith('\n') && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                answer += socket.readAll();
            if (answer == kAnswer) return false;
            // Closed without an answer: the running copy ended meanwhile, so the lock may be free.
        }
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
}

bool SingleCopy::Listen(std::function<void(const QByteArray&)> onRequest) {
    if (!lock_.isLocked()) return false;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket there was left by a copy that crashed.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) return false;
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
