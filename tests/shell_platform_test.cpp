// The platform layer on the offscreen platform: the frameless main window, the drag by the
// caption label, opening documents, and the single-copy lock across real processes.

#include "frame/install_paths.h"
#include "frame/platform.h"
#include "frame/session_bus.h"
#include "frame/single_copy.h"
#include "records/best_store.h"
#include "shell/controls.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using hv::HideTitleBar;
using hv::SingleCopy;
using hv::StartWindowDrag;

// ---- the frameless window -------------------------------------------------------------------

TEST(HideTitleBar, BeforeTheFirstShowingTheWindowIsItsFormerClientAreaAtTheSamePlace) {
    // As at start-up: the window gets its size and place, loses its caption, then shows.
    QWidget window;
    window.resize(417, 299);
    window.move(120, 90);
    HideTitleBar(&window, true);
    EXPECT_TRUE(window.isHidden());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Still an ordinary top-level window, so it keeps its task-bar entry.
    EXPECT_EQ(window.windowType(), Qt::Window);
    EXPECT_EQ(window.frameGeometry(), QRect(120, 90, 417, 299));
    EXPECT_EQ(window.geometry(), QRect(120, 90, 417, 299));

    // Asking for the state it already has changes nothing.
    HideTitleBar(&window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.frameGeometry(), QRect(120, 90, 417, 299));
    EXPECT_TRUE(window.isVisible());
}

TEST(HideTitleBar, OnAShownWindowBothWaysKeepTheClientSizePlaceAndShowing) {
    // The offscreen platform fixes a window's frame margins when it is created, so only the
    // flags, the client size and the outer top-left are looked at here.
    QWidget window;
    window.resize(417, 299);
    window.move(120, 90);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint place = window.frameGeometry().topLeft();
    for (const bool flag : {true, false, true}) {
        HideTitleBar(&window, flag);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << flag;
        EXPECT_EQ(window.windowFlags().testFlag(Qt::FramelessWindowHint), flag);
        EXPECT_EQ(window.windowType(), Qt::Window);
        EXPECT_EQ(window.size(), QSize(417, 299)) << flag;
        EXPECT_EQ(window.frameGeometry().topLeft(), place) << flag;
    }
}

// ---- the drag by the caption label ----------------------------------------------------------

// A frameless window with a caption label that starts the drag on a left press, as the board
// window's caption does.
struct DragFixture : ::testing::Test {
    QWidget window;
    hv::Label* cap = nullptr;
    QWindow* native = nullptr;

    void SetUp() override {
        window.resize(417, 299);
        window.move(200, 150);
        HideTitleBar(&window, true);
        cap = new hv::Label(&window, 0, QStringLiteral("caption"), hv::GothicFont(9.75, true), 0);
        cap->Place(40, 0, 200, 15);
        QObject::connect(cap, &hv::Control::mouseDown, cap, [this](int, Qt::MouseButton button, int x, int y) {
            if (button == Qt::LeftButton) StartWindowDrag(&window, cap, QPoint(x, y));
        });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        native = window.windowHandle();
    }

    // The pointer goes to a place on the screen; the window is told where that is in its own
    // pixels, which change as the window moves.
    void PointerTo(QPoint global) { QTest::mouseMove(native, global - window.geometry().topLeft()); }
    void PressOnCap(QPoint local, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(native, b, {}, cap->mapTo(&window, local));
    }
    void ReleaseAt(QPoint global, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(native, b, {}, global - window.geometry().topLeft());
    }
};

TEST_F(DragFixture, WindowFollowsThePointerUntilTheRelease) {
    // The offscreen platform has no window manager to hand the move to.
    ASSERT_FALSE(native->startSystemMove());
    const QPoint start = window.pos();
    const QPoint grab = cap->mapToGlobal(QPoint(10, 5));
    PressOnCap(QPoint(10, 5));
    PointerTo(grab + QPoint(30, 20));
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));
    PointerTo(grab + QPoint(-50, 7));
    EXPECT_EQ(window.pos(), start + QPoint(-50, 7));
    // The pointer stays over the same point of the caption all along.
    EXPECT_EQ(cap->mapFromGlobal(grab + QPoint(-50, 7)), QPoint(10, 5));
    ReleaseAt(grab + QPoint(-50, 7));

    const QPoint dropped = window.pos();
    PointerTo(grab + QPoint(100, 100));
    EXPECT_EQ(window.pos(), dropped);
}

TEST_F(DragFixture, OtherButtonsAndMovesWithoutAPressLeaveTheWindowAlone) {
    const QPoint start = window.pos();
    const QPoint grab = cap->mapToGlobal(QPoint(10, 5));
    PressOnCap(QPoint(10, 5), Qt::RightButton);
    PointerTo(grab + QPoint(30, 20));
    ReleaseAt(grab + QPoint(30, 20), Qt::RightButton);
    EXPECT_EQ(window.pos(), start);
    PointerTo(grab + QPoint(60, 40));
    EXPECT_EQ(window.pos(), start);
}

TEST_F(DragFixture, ADragWhoseReleaseNeverCameEndsAtTheNextMoveWithoutTheButton) {
    const QPoint start = window.pos();
    const QPoint grab = cap->mapToGlobal(QPoint(10, 5));
    PressOnCap(QPoint(10, 5));
    PointerTo(grab + QPoint(5, 5));
    ASSERT_EQ(window.pos(), start + QPoint(5, 5));
    // The release was lost: the next move reaching the caption carries no button.
    QMouseEvent lostRelease(QEvent::MouseMove, QPointF(20, 8), cap->mapToGlobal(QPointF(20, 8)), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(cap, &lostRelease);
    const QPoint dropped = window.pos();
    QMouseEvent laterDrag(QEvent::MouseMove, QPointF(60, 8), cap->mapToGlobal(QPointF(60, 8)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cap, &laterDrag);
    EXPECT_EQ(window.pos(), dropped);
}

TEST_F(DragFixture, ADragWhoseReleaseWasLostDoesNotPullOnTheNextOne) {
    // A drag from one point of the caption loses its release, and no move without the button
    // reaches the caption before the next press, at another point. Only the new drag may move
    // the window.
    const QPoint start = window.pos();
    const QPoint grab = cap->mapToGlobal(QPoint(100, 5));
    PointerTo(grab);
    StartWindowDrag(&window, cap, QPoint(10, 5));
    PressOnCap(QPoint(100, 5));
    PointerTo(grab + QPoint(25, 15));
    EXPECT_EQ(window.pos(), start + QPoint(25, 15));
    ReleaseAt(grab + QPoint(25, 15));
}

// ---- opening documents ----------------------------------------------------------------------

// Receives what the desktop's default handler would be given.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST(OpenDocument, HandsOnAddressesAndExistingFilesButNotMissingFiles) {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("readme.htm"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    hv::OpenDocument(QUrl(QStringLiteral("https://example.invalid/index.html")));
    hv::OpenDocument(QUrl::fromLocalFile(page));
    hv::OpenDocument(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.htm"))));
    // No help page lies beside the test program.
    ASSERT_FALSE(QFile::exists(hv::HelpPage().toLocalFile()));
    hv::OpenDocument(hv::HelpPage());

    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(recorder.opened.size(), 2u);
    EXPECT_EQ(recorder.opened[0], QUrl(QStringLiteral("https://example.invalid/index.html")));
    EXPECT_EQ(recorder.opened[1], QUrl::fromLocalFile(page));
    EXPECT_EQ(hv::HelpPage(), QUrl::fromLocalFile(QDir(hv::ProgramFolder()).filePath(QStringLiteral("readme.htm"))));
}

// ---- no session bus of the game's own making ----------------------------------------------

// A listening socket at path, as a session bus has at $XDG_RUNTIME_DIR/bus.
int ListenAt(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
        ADD_FAILURE() << "no socket at " << path;
    return fd;
}

TEST(SessionBus, AutolaunchIsOffOnlyWhereNoBusIsThereAndNeverForTheChildren) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string withBus = runtime.filePath(QStringLiteral("with")).toStdString();
    const std::string withoutBus = runtime.filePath(QStringLiteral("without")).toStdString();
    ASSERT_EQ(::mkdir(withBus.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(withoutBus.c_str(), 0700), 0);
    const int bus = ListenAt(withBus + "/bus");
    // A plain file named bus is no bus.
    ASSERT_TRUE(QFile(QString::fromStdString(withoutBus + "/bus")).open(QIODevice::WriteOnly));
    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const bool hadAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");

    struct Case {
        const char* address;  // nullptr: unset
        std::string runtimeFolder;
        const char* inTheGame;      // what libdbus in the game sees; nullptr: unset
        const char* inTheChildren;  // what the programs it starts see
    };
    const Case cases[] = {
        {nullptr, withoutBus, "disabled:", nullptr},
        {"", withoutBus, "disabled:", nullptr},
        {nullptr, "", "disabled:", nullptr},
        {nullptr, withBus, nullptr, nullptr},
        {"unix:path=/run/user/1000/bus", withoutBus, "unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address ? c.address : "(unset)") + " with " + c.runtimeFolder);
        if (c.address)
            qputenv("DBUS_SESSION_BUS_ADDRESS", c.address);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(c.runtimeFolder));
        hv::NoSessionBusOfOurOwn();
        const auto seen = [](const char* value) { return std::string(value ? value : "(unset)"); };
        const auto gameSees = [] {
            return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
                       ? qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString()
                       : std::string("(unset)");
        };
        EXPECT_EQ(gameSees(), seen(c.inTheGame));
        const QProcessEnvironment children = hv::ChildEnvironment();
        EXPECT_EQ(children.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"))
                      ? children.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).toStdString()
                      : std::string("(unset)"),
                  seen(c.inTheChildren));
        // A program started the way Qt's document handler starts one sees the same, and the
        // game keeps its own value.
        std::string inStarted = "(not run)";
        hv::WithChildEnvironment([&inStarted, &gameSees] { inStarted = gameSees(); });
        EXPECT_EQ(inStarted, seen(c.inTheChildren));
        EXPECT_EQ(gameSees(), seen(c.inTheGame));
    }

    ::close(bus);
    if (hadAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (hadRuntime)
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// ---- the program's folder and the records' home --------------------------------------------

std::string gSelf;  // this test program, started again as a second copy

// The program's files beside the executable in a build tree, under share/halvora in an
// installed copy; the build tree's own files win where both are there.
TEST(ProgramFolder, BesideTheExecutableOrWhereTheInstallPutsIt) {
    struct Case {
        const char* what;
        bool besideAssets, installedAssets;
        bool wantInstalled;
    } cases[] = {{"build tree", true, false, false},
                 {"installed", false, true, true},
                 {"both", true, true, false},
                 {"neither: the errors name the executable's folder", false, false, false}};
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QString bin = tmp.filePath(QStringLiteral("bin"));
        const QString installed = QDir::cleanPath(bin + QStringLiteral("/" HV_DATA_FROM_BIN));
        QDir().mkpath(bin);
        if (c.besideAssets) QDir().mkpath(bin + QStringLiteral("/assets"));
        if (c.installedAssets) QDir().mkpath(installed + QStringLiteral("/assets"));
        EXPECT_EQ(hv::ProgramFolderOf(bin), c.wantInstalled ? installed : bin) << c.what;
        EXPECT_TRUE(installed.startsWith(tmp.path()) && installed.endsWith(QStringLiteral("/share/halvora")))
            << installed.toStdString();
    }
}

// Work started before the application object exists finds the folder that ProgramFolder gives
// once it does.
TEST(ProgramFolder, FoundBeforeTheStartAsAfterIt) {
    EXPECT_EQ(hv::ProgramFolderBeforeStart(), QFile::encodeName(hv::ProgramFolder()).toStdString());
}

// This program started with --records-folder PROGRAM [UID [save]]: prints RecordsFolder(PROGRAM),
// run as user UID when given, so that a folder root could write still counts as read-only;
// with "save", then the line of a first save there.
int PrintRecordsFolder(const char* program, const char* uid, bool save) {
    if (uid) {
        const auto id = static_cast<uid_t>(std::stoul(uid));
        if (::setgroups(0, nullptr) != 0 || ::setresgid(id, id, id) != 0 || ::setresuid(id, id, id) != 0) return 3;
    }
    const QByteArray folder = QFile::encodeName(hv::RecordsFolder(QString::fromLocal8Bit(program)));
    std::puts(folder.constData());
    if (save) std::puts(hv::SaveBest(folder.toStdString(), hv::ClearedBest()).c_str());
    return 0;
}

// The records stay in a program folder that is the player's own, that the player can write
// and no one else can; otherwise they go to the user's data folder, $XDG_DATA_HOME/halvora or
// ~/.local/share/halvora, made private if missing.
TEST(RecordsFolder, TheProgramsFolderOnlyWhenThePlayersAloneElseTheUsersDataFolder) {
    // The player is another user than root, so that folders can belong to someone else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own folders as another user";
    constexpr uid_t kPlayer = 65534;  // nobody, whose group nogroup is shared, not private
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    struct Folder {
        const char* name;
        uid_t owner;
        mode_t mode;
    } folders[] = {
        {"own", kPlayer, 0755},      {"own-group-writable", kPlayer, 0775}, {"own-sticky", kPlayer, 01777},
        {"roots-writable", 0, 0777}, {"own-read-only", kPlayer, 0555},      {"home", kPlayer, 0755},
    };
    for (const Folder& f : folders) {
        const QByteArray path = QFile::encodeName(tmp.filePath(QString::fromLatin1(f.name)));
        ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
        ASSERT_EQ(::chown(path.constData(), f.owner, 65534), 0);
        ASSERT_EQ(::chmod(path.constData(), f.mode), 0);
    }
    auto in = [&](const char* name) { return tmp.filePath(QString::fromLatin1(name)); };
    const QString home = in("home"), data = in("home/data");
    const QString homeData = home + QStringLiteral("/.local/share/halvora");
    struct Case {
        const char* what;
        QString program, dataHome, want;
    } cases[] = {
        {"the player's own folder", in("own"), data, in("own")},
        {"writable by a group that is not the player's own", in("own-group-writable"), data,
         data + QStringLiteral("/halvora")},
        {"sticky and writable by all", in("own-sticky"), data, data + QStringLiteral("/halvora")},
        {"another user's, writable by all", in("roots-writable"), data, data + QStringLiteral("/halvora")},
        {"read-only, XDG_DATA_HOME unset", in("own-read-only"), QString(), homeData},
        {"read-only, XDG_DATA_HOME relative", in("own-read-only"), QStringLiteral("rel/data"), homeData},
    };
    for (const Case& c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        if (c.dataHome.isNull())
            env.remove(QStringLiteral("XDG_DATA_HOME"));
        else
            env.insert(QStringLiteral("XDG_DATA_HOME"), c.dataHome);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(tmp.path());
        p.start(QString::fromStdString(gSelf),
                {QStringLiteral("--records-folder"), c.program, QString::number(kPlayer)});
        ASSERT_TRUE(p.waitForFinished(10000)) << c.what;
        ASSERT_EQ(p.exitCode(), 0) << c.what;
        EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed(), c.want) << c.what;
        if (c.want != c.program) {
            const QFileInfo made(c.want);
            EXPECT_TRUE(made.isDir()) << c.what;
            EXPECT_EQ(made.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::WriteOther | QFile::ExeOther),
                      0)
                << c.what << ": made private";
        }
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("rel")))) << "a relative XDG_DATA_HOME is not used";
}

// With the program's folder read-only and a home the player cannot write, the data folder
// cannot be made: the save's line names it and the cause, not a record file missing because of it.
TEST(RecordsFolder, ADataFolderThatCannotBeMadeIsNamedWithTheCause) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own folders as another user";
    constexpr uid_t kPlayer = 65534;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    const QString program = tmp.filePath(QStringLiteral("game")), home = tmp.filePath(QStringLiteral("home"));
    for (const QString& d : {program, home}) {
        const QByteArray path = QFile::encodeName(d);
        ASSERT_EQ(::mkdir(path.constData(), 0555), 0);
        ASSERT_EQ(::chown(path.constData(), kPlayer, 65534), 0);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(gSelf),
            {QStringLiteral("--records-folder"), program, QString::number(kPlayer), QStringLiteral("save")});
    ASSERT_TRUE(p.waitForFinished(10000));
    ASSERT_EQ(p.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    const QString data = home + QStringLiteral("/.local/share/halvora");
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], data);
    EXPECT_EQ(lines[1],
              QStringLiteral("records not saved: cannot make the data folder %1: Permission denied").arg(data));
}

// ---- the single-copy lock -------------------------------------------------------------------

// A second copy: this program started with --hold-lock PATH. It prints "won" or "lost" and
// keeps what it has until its input closes.
struct Copy {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    explicit Copy(const QString& lockPath) {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QString::fromStdString(gSelf), {QStringLiteral("--hold-lock"), lockPath});
    }
    QString Answer() {
        while (!process->canReadLine())
            if (!process->waitForReadyRead(10000)) return QStringLiteral("no answer");
        return QString::fromUtf8(process->readLine()).trimmed();
    }
    void Finish() {
        process->closeWriteChannel();
        process->waitForFinished(10000);
    }
};

struct LockFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("halvora.lock"));
    }
};

TEST_F(LockFixture, OneHolderAtATimeWithinAProcess) {
    auto first = std::make_unique<SingleCopy>(path);
    SingleCopy second(path);
    EXPECT_TRUE(first->Acquire());
    EXPECT_TRUE(first->Acquire());  // asking again keeps it
    EXPECT_FALSE(second.Acquire());
    first.reset();  // the first copy ends
    EXPECT_TRUE(second.Acquire());
}

// The running copy holds its lock for as long as it plays; age alone never frees it.
TEST_F(LockFixture, ALockHeldForHoursStillKeepsASecondCopyOut) {
    SingleCopy running(path);
    ASSERT_TRUE(running.Acquire());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-5 * 3600), QFileDevice::FileModificationTime));
    file.close();
    SingleCopy late(path);
    EXPECT_FALSE(late.Acquire());
}

TEST_F(LockFixture, ASecondProcessIsKeptOutUntilTheFirstEnds) {
    Copy first(path);
    ASSERT_EQ(first.Answer(), QStringLiteral("won"));
    Copy second(path);
    EXPECT_EQ(second.Answer(), QStringLiteral("lost"));
    SingleCopy here(path);
    EXPECT_FALSE(here.Acquire());
    second.Finish();
    first.Finish();
    EXPECT_EQ(first.process->exitCode(), 0);
    EXPECT_TRUE(here.Acquire());
}

TEST_F(LockFixture, TheLockOfACrashedCopyDoesNotBlock) {
    Copy crashed(path);
    ASSERT_EQ(crashed.Answer(), QStringLiteral("won"));
    crashed.process->kill();  // SIGKILL: the lock file stays behind
    ASSERT_TRUE(crashed.process->waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(path));
    SingleCopy next(path);
    EXPECT_TRUE(next.Acquire());
}

TEST_F(LockFixture, CopiesStartedTogetherGiveExactlyOneWinner) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Copy>> copies;
        for (int i = 0; i < 8; ++i) copies.push_back(std::make_unique<Copy>(path));
        int won = 0;
        int lost = 0;
        for (auto& c : copies) {
            const QString a = c->Answer();
            won += a == QStringLiteral("won");
            lost += a == QStringLiteral("lost");
        }
        EXPECT_EQ(won, 1) << "round " << round;
        EXPECT_EQ(lost, 7) << "round " << round;
        for (auto& c : copies) c->Finish();
    }
}

// Without a runtime folder the lock lives in a private folder named for the user: a lock or a
// folder that another user made in the shared temporary folder never keeps the game out.
TEST(DefaultLock, AnotherUsersLockNeverStopsTheGame) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's files needs root";
    const uid_t other = 4242;
    struct Case {
        const char* what;
        bool othersFolder;  // the other user holds our folder's name in the temporary folder
    } cases[] = {{"temporary folder", false}, {"home folder", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QByteArray saved[] = {qgetenv("TMPDIR"), qgetenv("HOME"), qgetenv("XDG_RUNTIME_DIR"),
                                    qgetenv("XDG_CACHE_HOME")};
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        qputenv("HOME", QFile::encodeName(tmp.filePath(QStringLiteral("home"))));
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_CACHE_HOME");
        QDir(tmp.path()).mkpath(QStringLiteral("home"));

        // The other user's runtime folder under our name, their lock under the shared name, and
        // perhaps a folder under the name of ours, open to all, with a lock inside.
        std::vector<int> held;  // the other user's live locks, held here
        auto theirs = [&](const QString& path, bool folder) {
            const QByteArray p = QFile::encodeName(path);
            if (folder) {
                ASSERT_EQ(::mkdir(p.constData(), 0777), 0);
                ASSERT_EQ(::chmod(p.constData(), 0777), 0);
            } else {
                // A live holder: a lock taken and kept.
                const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
                ASSERT_GE(fd, 0);
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
                held.push_back(fd);
            }
            ASSERT_EQ(::chown(p.constData(), other, other), 0);
        };
        theirs(tmp.filePath(QStringLiteral("runtime-root")), true);
        theirs(tmp.filePath(QStringLiteral("halvora.lock")), false);
        const QString ours = tmp.filePath(QStringLiteral("halvora-0"));
        if (c.othersFolder) {
            theirs(ours, true);
            theirs(ours + QStringLiteral("/halvora.lock"), false);
        }

        SingleCopy shared(tmp.filePath(QStringLiteral("halvora.lock")));
        ASSERT_FALSE(shared.Acquire()) << "the other user's lock is a live one";

        const QString lockPath = SingleCopy::DefaultLockPath();
        SingleCopy copy(lockPath);
        EXPECT_TRUE(copy.Acquire()) << lockPath.toStdString();
        const QString folder = QFileInfo(lockPath).absolutePath();
        EXPECT_EQ(QFileInfo(folder).ownerId(), 0u) << folder.toStdString();
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther), 0) << folder.toStdString();
        EXPECT_TRUE(folder.contains(QStringLiteral("halvora-0"))) << folder.toStdString();
        EXPECT_EQ(folder.startsWith(tmp.filePath(QStringLiteral("home"))), c.othersFolder) << folder.toStdString();

        for (int fd : held) ::close(fd);
        const char* names[] = {"TMPDIR", "HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"};
        for (int i = 0; i < 4; ++i)
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
    }
}

int HoldLock(const char* lockPath) {
    SingleCopy copy(QString::fromLocal8Bit(lockPath));
    std::puts(copy.Acquire() ? "won" : "lost");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {}
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 5 && std::string(argv[1]) == "--records-folder")
        return PrintRecordsFolder(argv[2], argc >= 4 ? argv[3] : nullptr, argc == 5);
    if (argc == 3 && std::string(argv[1]) == "--hold-lock") {
        QCoreApplication app(argc, argv);
        return HoldLock(argv[2]);
    }
    // Listing the cases (as the build does) needs a platform as much as running them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gSelf = QCoreApplication::applicationFilePath().toStdString();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "shell_platform_test.moc"
