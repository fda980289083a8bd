// A second launch: the later copy hands its launch's tokens to the running one over the socket
// beside the lock and ends; the running copy's window comes forward. Copies are real processes
// (this program started again), so the races are the real ones.

#include "frame/bring_forward.h"
#include "frame/single_copy.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using hv::LaunchTokens;
using hv::SingleCopy;

std::string gSelf;  // this test program, started again as another copy

// 0, or the errno of writing bytes to a new file at path.
int WriteBytes(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const bool whole = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    ::close(fd);
    return whole ? 0 : EIO;
}

QByteArray ReadBytes(const QByteArray& path) {
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// A copy of the game as far as the lock goes: this program started with
// --copy LOCK REQUEST DELAY_MS WAIT_MS. It prints "first", "handed over" or "unanswered"; the
// first waits DELAY_MS (a copy still starting), listens, prints "listening" and then
// "got REQUEST" for each request handed to it, until its input closes.
struct Copy {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    Copy(const QString& lockPath, const QByteArray& request, int delayMs = 0, int waitMs = 10000) {
        process->start(QString::fromStdString(gSelf),
                       {QStringLiteral("--copy"), lockPath, QString::fromLatin1(request.toBase64()),
                        QString::number(delayMs), QString::number(waitMs)});
    }
    // What the copy printed on its error output, once it has ended.
    QString Errors() { return QString::fromLocal8Bit(process->readAllStandardError()); }
    QString Line(int timeoutMs = 15000) {
        QElapsedTimer t;
        t.start();
        while (!process->canReadLine())
            if (!process->waitForReadyRead(static_cast<int>(timeoutMs - t.elapsed())) && !process->canReadLine())
                return QStringLiteral("no answer");
        return QString::fromUtf8(process->readLine()).trimmed();
    }
    void Finish() {
        process->closeWriteChannel();
        process->waitForFinished(10000);
    }
};

int RunCopy(const char* lockPath, const char* request, int delayMs, int waitMs) {
    SingleCopy copy(QString::fromLocal8Bit(lockPath));
    switch (copy.AcquireOrHandOver(QByteArray::fromBase64(request), waitMs)) {
        case SingleCopy::Start::HandedOver: std::puts("handed over"); return 0;
        case SingleCopy::Start::Unanswered: std::puts("unanswered"); return 1;
        case SingleCopy::Start::Run: break;
    }
    std::puts("first");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(delayMs));
    copy.Listen([](const QByteArray& r) {
        std::printf("got %s\n", r.toBase64().constData());
        std::fflush(stdout);
    });
    std::puts("listening");
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char buf[64];
        if (::read(0, buf, sizeof buf) <= 0) QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

QString Got(const QByteArray& request) { return QStringLiteral("got ") + QString::fromLatin1(request.toBase64()); }

struct HandOver : ::testing::Test {
    QTemporaryDir dir;
    QString lock;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        lock = dir.filePath(QStringLiteral("halvora.lock"));
    }
};

TEST_F(HandOver, TheLaterCopyHandsItsRequestToTheRunningOneAndEnds) {
    SingleCopy running(lock);
    ASSERT_EQ(running.AcquireOrHandOver("unused", 1000), SingleCopy::Start::Run);
    std::vector<QByteArray> got;
    ASSERT_TRUE(running.Listen([&got](const QByteArray& r) { got.push_back(r); }));
    const QByteArray request = "startup-id here_TIME42\nactivation-token abc\n";
    Copy later(lock, request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.process->state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(later.Line(), QStringLiteral("handed over"));
    EXPECT_EQ(later.process->exitCode(), 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], request);
    // An empty request is a request too.
    Copy bare(lock, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bare.process->state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(bare.Line(), QStringLiteral("handed over"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], QByteArray());
}

int OpenDescriptors(qint64 pid) {
    return static_cast<int>(
        QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

// The processor time a process has used, in clock ticks.
long CpuTicks(qint64 pid) {
    const QByteArray stat = ReadBytes("/proc/" + QByteArray::number(pid) + "/stat");
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
}

// Connections that hold back their requests (as many as would use up the running copy's
// descriptors) cost it a few descriptors for a short while and no processor time, and a real
// later launch is still heard.
TEST_F(HandOver, HeldBackRequestsCostTheRunningCopyLittleAndALaterLaunchIsStillHeard) {
    Copy running(lock, "unused");
    ASSERT_EQ(running.Line(), QStringLiteral("first"));
    ASSERT_EQ(running.Line(), QStringLiteral("listening"));
    const qint64 pid = running.process->processId();
    constexpr rlim_t kRunningCopysDescriptors = 256;
    const rlimit limit{kRunningCopysDescriptors, kRunningCopysDescriptors};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_NOFILE, &limit, nullptr), 0) << std::strerror(errno);
    const int before = OpenDescriptors(pid);

    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("halvora.socket")));
    std::memcpy(addr.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    std::vector<int> held;
    for (int i = 0; i < 400; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0)
            << i << ": " << std::strerror(errno);
        if (i % 2 == 0) {  // half a request; the others send none
            ASSERT_EQ(::send(fd, "5\nab", 4, MSG_NOSIGNAL), 4);
        }
        held.push_back(fd);
    }
    QThread::msleep(300);
    const long ticks = CpuTicks(pid);
    QThread::msleep(1000);
    EXPECT_LE(CpuTicks(pid) - ticks, ::sysconf(_SC_CLK_TCK) / 10) << "over a second of waiting";
    EXPECT_LE(OpenDescriptors(pid), before + 8) << "descriptors open before the flood: " << before;

    Copy later(lock, "r", 0, 3000);
    EXPECT_EQ(later.Line().toStdString(), "handed over");
    EXPECT_EQ(running.Line().toStdString(), Got("r").toStdString());
    EXPECT_TRUE(later.process->waitForFinished(10000));

    // Each held connection is closed by the running copy within a few seconds (its deadline is
    // two; a loaded machine may add to it).
    std::vector<bool> seenClosed(held.size(), false);
    int closed = 0;
    QElapsedTimer waited;
    waited.start();
    while (closed < 400 && waited.elapsed() < 15000) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (seenClosed[i]) continue;
            pollfd p{held[i], POLLIN, 0};
            char byte;
            seenClosed[i] = ::poll(&p, 1, 0) == 1 && ::recv(held[i], &byte, 1, MSG_DONTWAIT) == 0;
            closed += seenClosed[i];
        }
        if (closed < 400) QThread::msleep(50);
    }
    for (const int fd : held) ::close(fd);
    EXPECT_EQ(closed, 400);
    EXPECT_LE(OpenDescriptors(pid), before);
    running.Finish();
}

// A launch guesses from the runtime folder alone, before it has a display, whether it will hand
// over: only a listening copy's socket there counts.
TEST_F(HandOver, ALaterLaunchSeesTheRunningCopysSocketBeforeItTakesTheLock) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    EXPECT_FALSE(SingleCopy::RunningCopySeen()) << "no copy yet";
    {
        SingleCopy running(lock);
        ASSERT_EQ(running.AcquireOrHandOver("unused", 1000), SingleCopy::Start::Run);
        EXPECT_FALSE(SingleCopy::RunningCopySeen()) << "the lock alone: a copy still starting";
        ASSERT_TRUE(running.Listen([](const QByteArray&) {}));
        EXPECT_TRUE(SingleCopy::RunningCopySeen()) << "listening";
    }
    EXPECT_FALSE(SingleCopy::RunningCopySeen()) << "ended";
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("halvora.socket")));
    EXPECT_FALSE(SingleCopy::RunningCopySeen()) << "a folder of the socket's name";
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(SingleCopy::RunningCopySeen()) << "no runtime folder";
    if (!runtime.isNull()) qputenv("XDG_RUNTIME_DIR", runtime);
}

// The running copy takes the lock at once but listens only once its window is made: a copy
// started in between waits for it instead of ending unheard.
TEST_F(HandOver, ACopyStartedWhileTheFirstIsStillStartingFindsIt) {
    Copy first(lock, "first's", 800);
    ASSERT_EQ(first.Line(), QStringLiteral("first"));
    QElapsedTimer t;
    t.start();
    Copy later(lock, "later's");
    EXPECT_EQ(later.Line(), QStringLiteral("handed over"));
    EXPECT_GE(t.elapsed(), 500) << "it waited for the first copy to listen";
    EXPECT_EQ(first.Line(), QStringLiteral("listening"));
    EXPECT_EQ(first.Line(), Got("later's"));
    first.Finish();
}

TEST_F(HandOver, TenCopiesStartedTogetherGiveOneRunningCopyThatHearsTheNineOthers) {
    std::vector<std::unique_ptr<Copy>> copies;
    for (int i = 0; i < 10; ++i) copies.push_back(std::make_unique<Copy>(lock, QByteArray::number(i)));
    Copy* runner = nullptr;
    int handedOver = 0;
    for (auto& c : copies) {
        const QString a = c->Line();
        if (a == QStringLiteral("first")) {
            EXPECT_EQ(runner, nullptr) << "two copies run";
            runner = c.get();
        }
        handedOver += a == QStringLiteral("handed over");
    }
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(handedOver, 9);
    EXPECT_EQ(runner->Line(), QStringLiteral("listening"));
    std::vector<QString> heard;
    for (int i = 0; i < 9; ++i) heard.push_back(runner->Line());
    for (int i = 0; i < 10; ++i) {
        const bool isRunner = copies[static_cast<size_t>(i)].get() == runner;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), Got(QByteArray::number(i))), isRunner ? 0 : 1) << i;
    }
    for (auto& c : copies) c->Finish();
}

// A crash leaves the lock and the socket behind; the next copy runs and is reachable.
TEST_F(HandOver, AfterACrashTheNextCopyRunsAndHearsTheOnesAfterIt) {
    Copy crashed(lock, "x");
    ASSERT_EQ(crashed.Line(), QStringLiteral("first"));
    ASSERT_EQ(crashed.Line(), QStringLiteral("listening"));
    crashed.process->kill();
    ASSERT_TRUE(crashed.process->waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("halvora.socket"))));
    Copy next(lock, "y");
    ASSERT_EQ(next.Line(), QStringLiteral("first"));
    ASSERT_EQ(next.Line(), QStringLiteral("listening"));
    Copy after(lock, "z");
    EXPECT_EQ(after.Line(), QStringLiteral("handed over"));
    EXPECT_EQ(next.Line(), Got("z"));
    next.Finish();
}

// Only a live holder keeps a copy out. Whatever else stands under the lock's name (what a kill
// between making and writing a lock file left, a full disk, a stray command) no live process
// holds it: the next copy starts at once, and the copy after it hands over to that one.
TEST_F(HandOver, ALockThatNoLiveCopyHoldsIsTakenOverAtOnce) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct Case {
        const char* what;
        std::function<void(const QByteArray& path)> make;
    } cases[] = {
        {"an empty file", [](const QByteArray& p) { ASSERT_EQ(WriteBytes(p, ""), 0); }},
        {"garbage", [](const QByteArray& p) { ASSERT_EQ(WriteBytes(p, QByteArray("\xff\x00zz\n\n-1\n", 9)), 0); }},
        {"a live process of another host",
         [](const QByteArray& p) { ASSERT_EQ(WriteBytes(p, "1\nhalvora\nanother-host.example\n"), 0); }},
        {"a live process of this host that holds no lock",
         [&host](const QByteArray& p) {
             ASSERT_EQ(WriteBytes(p, QByteArray::number(::getpid()) + "\nhalvora\n" + host + "\n"), 0);
         }},
        {"an empty folder", [](const QByteArray& p) { ASSERT_EQ(::mkdir(p.constData(), 0700), 0); }},
        {"a folder with a file in it",
         [](const QByteArray& p) {
             ASSERT_EQ(::mkdir(p.constData(), 0700), 0);
             ASSERT_EQ(WriteBytes(p + "/keep", "kept"), 0);
         }},
        {"a dangling link", [](const QByteArray& p) { ASSERT_EQ(::symlink("no-such-file", p.constData()), 0); }},
        {"a link to a file of the user's",
         [](const QByteArray& p) {
             ASSERT_EQ(WriteBytes(p + ".target", "untouched"), 0);
             ASSERT_EQ(::symlink((p + ".target").constData(), p.constData()), 0);
         }},
        {"a pipe", [](const QByteArray& p) { ASSERT_EQ(::mkfifo(p.constData(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir here;
        ASSERT_TRUE(here.isValid());
        const QString path = here.filePath(QStringLiteral("halvora.lock"));
        const QByteArray p = QFile::encodeName(path);
        c.make(p);
        QElapsedTimer t;
        t.start();
        Copy first(path, "first's");
        ASSERT_EQ(first.Line(), QStringLiteral("first"));
        EXPECT_LT(t.elapsed(), 3000) << "at once, not after the wait for a running copy";
        ASSERT_EQ(first.Line(), QStringLiteral("listening"));
        Copy later(path, "later's");
        EXPECT_EQ(later.Line(), QStringLiteral("handed over"));
        EXPECT_EQ(first.Line(), Got("later's"));
        first.Finish();
        // What the user keeps is kept: the link's target, and a folder's files moved aside.
        if (QFile::exists(path + QStringLiteral(".target"))) {
            EXPECT_EQ(ReadBytes(p + ".target"), "untouched");
        }
        if (std::string(c.what) == "a folder with a file in it") {
            const QStringList aside = QDir(here.path()).entryList({QStringLiteral("halvora.lock.moved-*")});
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(ReadBytes(QFile::encodeName(here.filePath(aside[0])) + "/keep"), "kept");
            EXPECT_NE(first.Errors().indexOf(QStringLiteral("moved")), -1);
        }
    }
}

// A lock file held by a live process hands over whatever bytes the file holds.
TEST_F(HandOver, ALiveHolderKeepsTheLaterCopyOutWhateverItsFileHolds) {
    Copy first(lock, "x");
    ASSERT_EQ(first.Line(), QStringLiteral("first"));
    ASSERT_EQ(first.Line(), QStringLiteral("listening"));
    ASSERT_EQ(WriteBytes(QFile::encodeName(lock), "garbage of no process"), 0);
    Copy later(lock, "y");
    EXPECT_EQ(later.Line(), QStringLiteral("handed over"));
    EXPECT_EQ(first.Line(), Got("y"));
    first.Finish();
}

// A copy kept out by one that never answers says so in one line and ends with a failure,
// rather than silently as if it had been heard.
TEST_F(HandOver, ACopyKeptOutByOneThatNeverAnswersSaysWhyInOneLine) {
    SingleCopy deaf(lock);
    ASSERT_TRUE(deaf.Acquire());
    Copy later(lock, "r", 0, 300);
    EXPECT_EQ(later.Line(), QStringLiteral("unanswered"));
    ASSERT_TRUE(later.process->waitForFinished(10000));
    EXPECT_EQ(later.process->exitCode(), 1);
    const QString errors = later.Errors();
    EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("halvora: "))) << errors.toStdString();
    EXPECT_NE(errors.indexOf(QStringLiteral("process ") + QString::number(::getpid())), -1)
        << "names the holder: " << errors.toStdString();
    EXPECT_NE(errors.indexOf(lock), -1) << errors.toStdString();
}

// A start takes only its own lock and socket in the runtime folder: hidden folders that look
// like leftovers of a killed start (old, empty or holding a dead socket) may be anyone's, and
// stay; the start makes no folder of its own there.
TEST_F(HandOver, AStartLeavesEveryOtherEntryOfTheRuntimeFolderAlone) {
    const QByteArray folder = QFile::encodeName(dir.path());
    auto oldFolder = [&](const char* name, bool deadSocket) {
        const QByteArray d = folder + "/" + name;
        EXPECT_EQ(::mkdir(d.constData(), 0700), 0);
        if (deadSocket) {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            const QByteArray path = d + "/s";
            std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
            EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
            ::close(s);
        }
        const timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, d.constData(), times, 0), 0);
    };
    oldFolder(".abc123", false);
    oldFolder(".config", false);
    oldFolder(".Ab3dE9", true);
    ASSERT_EQ(::mkdir(folder + "/.Other1", 0700), 0);
    ASSERT_EQ(WriteBytes(folder + "/.Other1/notes", "mine"), 0);

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.constData(), IN_CREATE), 0);
    SingleCopy next(lock);
    ASSERT_TRUE(next.Acquire());
    ASSERT_TRUE(next.Listen([](const QByteArray&) {}));
    alignas(inotify_event) char events[4096];
    const ssize_t got = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(events + at);
        EXPECT_FALSE(e->mask & IN_ISDIR) << "made a folder " << (e->len ? e->name : "");
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
    ::close(watch);

    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), ".Ab3dE9 .Other1 .abc123 .config halvora.lock halvora.socket");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".Ab3dE9/s")))) << "the dead socket in it too";
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("halvora.socket"))).permissions() & 0077, 0)
        << "only the user reaches the socket";
    // And the socket works.
    Copy later(lock, "z");
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.process->state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(later.Line(), QStringLiteral("handed over"));
}

// Requests go only between copies of one user: a later copy never writes to a socket that
// another user put in its place, and the running copy closes, unheard, a connection from
// another user even when its socket has been opened to all.
TEST_F(HandOver, ARequestNeverCrossesBetweenUsers) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to be another user";
    const uid_t other = 4242;
    const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("halvora.socket")));
    {
        SingleCopy holder(lock);
        ASSERT_TRUE(holder.Acquire());
        // Another user's listening socket where the running copy's goes.
        const int theirs = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
        ASSERT_EQ(::bind(theirs, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(theirs, 4), 0);
        ASSERT_EQ(::chown(socketPath.constData(), other, other), 0);
        SingleCopy later(lock);
        EXPECT_EQ(later.AcquireOrHandOver("for my copy only", 400), SingleCopy::Start::Unanswered);
        EXPECT_LT(::accept(theirs, nullptr, nullptr), 0) << "the later copy connected to another user's socket";
        ::close(theirs);
        ::unlink(socketPath.constData());
    }

    SingleCopy running(lock);
    ASSERT_TRUE(running.Acquire());
    std::vector<QByteArray> got;
    ASSERT_TRUE(running.Listen([&got](const QByteArray& r) { got.push_back(r); }));
    ASSERT_EQ(::chmod(socketPath.constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // As the other user: connect, send a whole request and report what came back.
        ::close(answer[0]);
        if (::setgid(other) != 0 || ::setuid(other) != 0) ::_exit(2);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
        if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(3);
        const char request[] = "5\nforge";
        if (::write(s, request, sizeof request - 1) != sizeof request - 1) ::_exit(4);
        char buffer[8];
        const ssize_t n = ::read(s, buffer, sizeof buffer);
        const char heard = n > 0 ? 'y' : 'n';
        if (::write(answer[1], &heard, 1) != 1) ::_exit(5);
        ::_exit(0);
    }
    ::close(answer[1]);
    // The running copy's event loop runs until the other user's connection has been dealt with.
    int status = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's connection was made";
    char heard = '?';
    EXPECT_EQ(::read(answer[0], &heard, 1), 1);
    ::close(answer[0]);
    EXPECT_EQ(heard, 'n') << "the other user's connection was answered";
    QTest::qWait(50);
    EXPECT_TRUE(got.empty()) << "the running copy took another user's request";
    // Its own user's copies are still heard.
    Copy later(lock, "mine");
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.process->state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(later.Line(), QStringLiteral("handed over"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "mine");
}

// A running copy that never answers (one that does not listen, or hangs) costs the later copy
// no more than its wait; the later copy still does not run.
TEST_F(HandOver, ACopyThatNeverAnswersKeepsTheLaterOneWaitingNoLongerThanItsWait) {
    SingleCopy deaf(lock);
    ASSERT_TRUE(deaf.Acquire());
    SingleCopy later(lock);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(later.AcquireOrHandOver("r", 400), SingleCopy::Start::Unanswered);
    EXPECT_GE(t.elapsed(), 400);
    EXPECT_LT(t.elapsed(), 3000);
}

// Where no lock can be made at all the game still starts, rather than never.
TEST(HandOverWithoutLock, AFolderWithoutRoomForTheLockDoesNotKeepTheGameFromStarting) {
    SingleCopy copy(QStringLiteral("/nonexistent-folder-of-halvora/halvora.lock"));
    EXPECT_EQ(copy.AcquireOrHandOver("r", 2000), SingleCopy::Start::Run);
}

// ---- the launch's tokens --------------------------------------------------------------------

TEST(LaunchTokens, GoOverAsTheyCameAndOnlyTokensALauncherCouldMake) {
    struct Case {
        LaunchTokens in, out;
    } cases[] = {
        {{"", ""}, {"", ""}},
        {{"host-12-3_TIME123456", ""}, {"host-12-3_TIME123456", ""}},
        {{"", "a9f0e1-token_with.dots"}, {"", "a9f0e1-token_with.dots"}},
        {{"id with spaces \"and\\ quotes\"", "t"}, {"id with spaces \"and\\ quotes\"", "t"}},
        {{"two\nlines", "ok"}, {"", "ok"}},
        {{"ok", "tab\there"}, {"ok", ""}},
        {{"ok", "activation-token forged"}, {"ok", "activation-token forged"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hv::ParseLaunch(hv::FormatLaunch(c.in)), c.out)
            << c.in.startupId.toStdString() << " / " << c.in.activationToken.toStdString();
    }
    EXPECT_EQ(hv::ParseLaunch("noise\n\x01\x02startup-id x\n"), (LaunchTokens{"", ""}));
}

// ---- the window coming forward --------------------------------------------------------------

TEST(BringForward, AMinimisedOrCoveredWindowIsRestoredAndActive) {
    QWidget game, other;
    game.resize(417, 299);
    other.resize(300, 200);
    game.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&game));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    hv::BringForward(&game, {});
    EXPECT_TRUE(QTest::qWaitForWindowActive(&game)) << "a covered window takes the focus";

    game.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.isMinimized(); }, 2000));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    hv::BringForward(&game, {"id_TIME5", "token"});
    EXPECT_FALSE(game.isMinimized());
    EXPECT_TRUE(game.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&game)) << "a minimised window comes back and takes the focus";
    EXPECT_EQ(game.size(), QSize(417, 299));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--copy") {
        QCoreApplication app(argc, argv);
        return RunCopy(argv[2], argv[3], std::stoi(argv[4]), std::stoi(argv[5]));
    }
    // Listing the cases (as the build does) needs a platform as much as running them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gSelf = QCoreApplication::applicationFilePath().toStdString();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
