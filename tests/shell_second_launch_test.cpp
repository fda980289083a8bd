// A second launch: the later copy hands its launch's tokens to the running one over the socket
// beside the lock and ends; the running copy's window comes forward. Copies are real processes
// (this program started again), so the races are the real ones.

#include "frame/bring_forward.h"
#include "frame/single_copy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using hv::LaunchTokens;
using hv::SingleCopy;

std::string gSelf;  // this test program, started again as another copy

// A copy of the game as far as the lock goes: this program started with
// --copy LOCK REQUEST DELAY_MS. It prints "first" or "handed over"; the first waits DELAY_MS
// (a copy still starting), listens, prints "listening" and then "got REQUEST" for each request
// handed to it, until its input closes.
struct Copy {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    Copy(const QString& lockPath, const QByteArray& request, int delayMs = 0) {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(
            QString::fromStdString(gSelf),
            {QStringLiteral("--copy"), lockPath, QString::fromLatin1(request.toBase64()), QString::number(delayMs)});
    }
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

int RunCopy(const char* lockPath, const char* request, int delayMs) {
    SingleCopy copy(QString::fromLocal8Bit(lockPath));
    if (!copy.AcquireOrHandOver(QByteArray::fromBase64(request), 10000)) {
        std::puts("handed over");
        return 0;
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
    ASSERT_TRUE(running.AcquireOrHandOver("unused", 1000));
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

// A running copy that never answers (one that does not listen, or hangs) costs the later copy
// no more than its wait; the later copy still does not run.
TEST_F(HandOver, ACopyThatNeverAnswersKeepsTheLaterOneWaitingNoLongerThanItsWait) {
    SingleCopy deaf(lock);
    ASSERT_TRUE(deaf.Acquire());
    SingleCopy later(lock);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(later.AcquireOrHandOver("r", 400));
    EXPECT_GE(t.elapsed(), 400);
    EXPECT_LT(t.elapsed(), 3000);
}

// Where no lock can be made at all the game still starts, rather than never.
TEST(HandOverWithoutLock, AFolderWithoutRoomForTheLockDoesNotKeepTheGameFromStarting) {
    SingleCopy copy(QStringLiteral("/nonexistent-folder-of-halvora/halvora.lock"));
    EXPECT_TRUE(copy.AcquireOrHandOver("r", 2000));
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
    if (argc == 5 && std::string(argv[1]) == "--copy") {
        QCoreApplication app(argc, argv);
        return RunCopy(argv[2], argv[3], std::stoi(argv[4]));
    }
    // Listing the cases (as the build does) needs a platform as much as running them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gSelf = QCoreApplication::applicationFilePath().toStdString();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
