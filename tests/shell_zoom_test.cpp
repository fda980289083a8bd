// The window's zoom with the real widgets on a 1600x1000 offscreen screen: the keys and the wheel
// step the factor within the screen, the file keeps it, the controls answer where their pictures
// are, and a window zoomed and back shows every pixel as before.
#include "frame/zoom_setting.h"
#include "records/best_store.h"
#include "shell/about_window.h"
#include "shell/fonts.h"
#include "shell/zoom.h"
#include "tests/shell_window.h"
#include "window/window_zoom.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QWheelEvent>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv::test {
namespace {

// The application on an offscreen screen with room for 3x (1251x897), not the 800x800 default.
class LargeScreenEnvironment : public QtEnvironment {
public:
    // Writes the screen description first and starts the application last, because Qt picks its
    // platform plugin and reads the plugin's settings while QApplication is being constructed.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        const QString file = folder_.filePath(QStringLiteral("screen.json"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1600, "height": 1000,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        // Closing flushes the buffered bytes, so the whole description is on disk before the
        // platform plugin opens it.
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
        QtEnvironment::SetUp();
    }

private:
    // Held as a member so that screen.json stays on disk as long as the environment does.
    QTemporaryDir folder_;
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here may delete it; the variable exists only to have an initialiser that
// makes the call.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LargeScreenEnvironment);

// A file that cannot be opened gives the same empty array as an empty file, so a test that must
// tell them apart has to compare with expected text.
QByteArray ReadAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders and replaces the file's whole content. The ASSERT leaves only this
// helper: a failure is recorded, but the calling test goes on.
void Write(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Adds the zoom and its settings file to the window fixture. A test that wants a factor already
// kept writes conf before StartZoom, which reads it once the window is up.
class ZoomTest : public WindowTest {
protected:
    // The zoom goes first because it was given a bare pointer to the window. ZoomFactor() belongs
    // to the process rather than to one window, so it is put back to 1; otherwise the next test's
    // window would begin enlarged.
    void TearDown() override {
        zoom.reset();
        if (window && ZoomFactor() != 1) ZoomWidgets({window.get()}, 1);
    }
    // The window is made and shown before the zoom is attached to it. desktopFactor is what the
    // zoom falls back on when the file keeps no factor.
    void StartZoom(int desktopFactor = 1) {
        Start();
        zoom = std::make_unique<WindowZoom>(window.get(), desktopFactor, ZoomSetting(conf));
        zoom->Start();
    }
    void CtrlKey(Qt::Key key, Qt::KeyboardModifiers more = {}) {
        QTest::keyClick(window.get(), key, Qt::ControlModifier | more);
    }
    // Angles are in Qt's eighths of a degree, so 120 is one notch of an ordinary wheel. The event
    // goes to the wall, a child control, as it would under a real pointer, and sendEvent returns
    // only after it is handled, so the factor can be checked at once.
    void CtrlWheel(int angle) {
        QWidget* wall = Named("wall");
        const QPointF at(20, 20);
        QWheelEvent e(at, wall->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(wall, &e);
    }
    // The factor the window shows, checked against its size and the screen.
    int ShownFactor() const {
        // The window measures 417x299 at 1x. The shape is compared by cross-multiplying, which
        // avoids rounding: at 2x, 834 * 299 and 598 * 417 are both 249366. With the width a
        // multiple of 417 as well, the quotient is the whole factor.
        const QRect g = window->geometry();
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(g)) << "the window reaches off the screen";
        EXPECT_EQ(g.width() * 299, g.height() * 417) << "the window keeps its shape";
        EXPECT_EQ(g.width() % 417, 0);
        EXPECT_EQ(zoom->factor(), g.width() / 417);
        return g.width() / 417;
    }
    // One fixed format without alpha lets two pictures be compared pixel by pixel.
    QImage Picture() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QTemporaryDir config;
    // Must stay below config, since members are initialised in the order they are declared. The
    // halvora folder is not made here, so a test that writes no file starts with neither folder
    // nor file.
    const QString conf = config.filePath(QStringLiteral("halvora/halvora.conf"));
    // As a member of the derived fixture it is destroyed before the window in the base, even if
    // TearDown did not run.
    std::unique_ptr<WindowZoom> zoom;
};

// Zero stands for no usable factor. When the line occurs twice the last one counts, so "zoom=2"
// followed by "zoom=4" reads as 4, while 65, a fraction, a sign or a number too long for an int
// all read as 0.
TEST(ZoomSettingTest, ReadsOnlyAWholeFactorItCouldHaveWritten) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("halvora.conf"));
    const struct {
        QByteArray bytes;
        int factor;
    } cases[] = {
        {"zoom=2\n", 2},
        {"zoom=3", 3},
        {"other=1\nzoom=3\n", 3},
        {"zoom=2\nzoom=4\n", 4},
        {"", 0},
        {"zoom=\n", 0},
        {"zoom=0\n", 0},
        {"zoom=-2\n", 0},
        {"zoom=two\n", 0},
        {"zoom=2.5\n", 0},
        {"zoom=65\n", 0},
        {"zoom=99999999999999\n", 0},
        {"\xff\xfe\0zoom=\x01", 0},
        {QByteArray(70000, 'z') + "\nzoom=2\n", 0},
    };
    for (const auto& c : cases) {
        Write(file, c.bytes);
        // Only the first 40 bytes go into the message, which keeps the 70000-byte case from
        // flooding the log.
        EXPECT_EQ(ZoomSetting(file).Read(), c.factor) << c.bytes.left(40).toStdString();
    }
    EXPECT_EQ(ZoomSetting(dir.filePath(QStringLiteral("missing.conf"))).Read(), 0);
    EXPECT_EQ(ZoomSetting(dir.path()).Read(), 0) << "a folder where the file should be";
}

TEST(ZoomSettingTest, WritesItsLineAmongTheOthersAndForgetsIt) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new/halvora/halvora.conf"));
    const ZoomSetting setting(file);
    // Write returns an empty string on success and the reason otherwise.
    EXPECT_EQ(setting.Write(2), QString());
    EXPECT_EQ(ReadAll(file), "zoom=2\n");
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else, so the mask checks
    // that neither has any right to the new folder.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("new/halvora"))).permissions() & 0x0077, 0)
        << "a missing folder is made private";
    Write(file, "# mine\nzoom=2\nother=1\n");
    EXPECT_EQ(setting.Write(3), QString());
    // The old zoom line is taken out and the new one added at the end: zoom stood second of three
    // lines and now stands third, while the others keep their order.
    EXPECT_EQ(ReadAll(file), "# mine\nother=1\nzoom=3\n");
    // Writing 0 removes the line instead of storing a zero, so the next Read finds no factor.
    EXPECT_EQ(setting.Write(0), QString());
    EXPECT_EQ(ReadAll(file), "# mine\nother=1\n");
    EXPECT_NE(ZoomSetting(dir.path()).Write(2), QString()) << "a folder where the file should be";
}

// The file lies in $XDG_CONFIG_HOME/halvora when that is an absolute path, and in ~/.config/halvora
// when it is unset, empty or relative (which the XDG rules ignore, and Qt 6.4 does not).
TEST(ZoomSettingTest, ThePlayersFileIsInTheConfigFolderTheXdgRulesName) {
    // The environment is shared by all tests in the process, so both variables are put back at the
    // end. hadConfig records whether the second was set at all, since restoring an empty value
    // would not be the same as unsetting it.
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("HOME", "/home/player");
    // The second case shows that doubled and trailing slashes are tidied away. A tilde is expanded
    // by the shell and not by the program, so "~/config" counts as a relative path.
    const struct {
        const char* configHome;  // nullptr: unset
        const char* file;
    } cases[] = {
        {"/elsewhere/config", "/elsewhere/config/halvora/halvora.conf"},
        {"/elsewhere//config/", "/elsewhere/config/halvora/halvora.conf"},
        {nullptr, "/home/player/.config/halvora/halvora.conf"},
        {"", "/home/player/.config/halvora/halvora.conf"},
        {"rel/config", "/home/player/.config/halvora/halvora.conf"},
        {"./config", "/home/player/.config/halvora/halvora.conf"},
        {"~/config", "/home/player/.config/halvora/halvora.conf"},
    };
    for (const auto& c : cases) {
        if (c.configHome)
            qputenv("XDG_CONFIG_HOME", c.configHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(ZoomSetting::PlayersFile().toStdString(), c.file) << (c.configHome ? c.configHome : "unset");
    }
    qputenv("HOME", savedHome);
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", savedConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

// Uses lstat, which describes a link itself; stat would report what the link leads to and hide the
// very difference these tests look for.
QString EntryKind(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("none");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("folder");
    return S_ISREG(st.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

// Counts the readers that wait on a pipe: once the code under test has had a few seconds, far
// more than a look at the pipe takes, it opens the pipe for writing over and over as long as it
// lives, each open letting a waiting reader go on, to an empty file. A reader that only looked,
// without waiting, has long gone by then and is not counted.
class PipeWatch {
public:
    // The thread is started in the constructor's body, when every member it uses is already
    // initialised. Without the watch, code that did wait on the pipe would hang the whole test run
    // instead of failing one check.
    explicit PipeWatch(const QString& pipe) : path_(QFile::encodeName(pipe)) {
        thread_ = std::thread([this] {
            const auto waitedFrom = std::chrono::steady_clock::now();
            // Sleeps in 5 ms steps instead of one long sleep, so that a test which finishes early
            // does not sit out the three seconds in the destructor.
            while (!stop_ && std::chrono::steady_clock::now() - waitedFrom < std::chrono::seconds(3))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            while (!stop_) {
                // With O_NONBLOCK, opening a pipe for writing fails at once when nobody has it
                // open for reading, so a valid descriptor proves that a reader is there. A
                // blocking open would leave this thread stuck and the destructor with it.
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    // Counts openings that met a reader, so one that stays can be counted more
                    // than once; the meaningful distinction is between zero and more.
                    ++readersMet_;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }
    ~PipeWatch() {
        // The flag must be set before the join, or the loop would not end. The join itself is
        // required, because destroying a std::thread that is still joinable ends the program.
        stop_ = true;
        thread_.join();
    }
    int readersMet() const { return readersMet_; }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    // Atomic because the test reads it while the thread may still be counting.
    std::atomic<int> readersMet_{0};
    std::thread thread_;
};

// Only the player's own plain file, in a folder that no one else can write, is read or replaced:
// a link is never followed to what it leads to, a pipe never waited on, a file too large for a
// settings file never cut to its zoom line; each is refused, says why, and stays as it was. A
// link to the settings folder that the player made is theirs to make.
TEST(ZoomSettingTest, OnlyThePlayersOwnPlainFileInAPrivateFolderIsReadOrReplaced) {
    QByteArray large;
    while (large.size() <= 64 * 1024) large += "# a line of the player's own, kept whatever the file's size\n";
    // The zoom line comes after more than 64 KiB of comments, so a reader that took just the start
    // of the file would miss it, and a writer that kept just that start would lose the player's
    // lines.
    large += "zoom=2\n";
    const struct {
        const char* what;
        // Changes the prepared private folder into the one the case is about. An ASSERT inside
        // leaves only the lambda.
        std::function<void(const QString& folder, const QString& conf, const QString& outside)> make;
        bool refused;
        const char* kind;  // what stands at the file's place afterwards
    } cases[] = {
        {"a link to another file of the player's",
         [](const QString&, const QString& conf, const QString& outside) { ASSERT_TRUE(QFile::link(outside, conf)); },
         true, "link"},
        {"a link to a file not there yet",
         [](const QString&, const QString& conf, const QString& outside) {
             // The link leads to a name that does not exist. A write that followed it would create
             // that file, which the check for ".new" after the calls would show.
             ASSERT_TRUE(QFile::link(outside + QStringLiteral(".new"), conf));
         },
         true, "link"},
        {"a pipe",
         [](const QString&, const QString& conf, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
         },
         true, "pipe"},
        {"a folder others can write",
         [](const QString& folder, const QString& conf, const QString&) {
             Write(conf, "zoom=2\n");
             // The file is written before the folder is opened up, so the folder's mode is the one
             // thing wrong in this case.
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
         },
         true, "file"},
        {"a file larger than a settings file",
         [&large](const QString&, const QString& conf, const QString&) { Write(conf, large); }, true, "file"},
        {"a folder that is a link of the player's to a private folder",
         [](const QString& folder, const QString& conf, const QString& outside) {
             // The real folder is made in the home folder next to the outside file, then the
             // prepared folder is replaced by a link to it. Writing to conf afterwards goes
             // through the link into the real folder.
             const QString real = QFileInfo(outside).absolutePath() + QStringLiteral("/real");
             ASSERT_TRUE(QDir().mkpath(real));
             ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0700), 0);
             ASSERT_TRUE(QDir(folder).removeRecursively());
             ASSERT_TRUE(QFile::link(real, folder));
             Write(conf, "# mine\nzoom=2\n");
         },
         false, "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("halvora"));
        const QString conf = folder + QStringLiteral("/halvora.conf");
        const QString outside = dir.filePath(QStringLiteral("home/.bashrc"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // mkpath leaves the mode to the umask, so it is set outright; a refusal then comes from
        // what the case changes and not from the machine's defaults.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        Write(outside, "# the player's shell settings\n");
        c.make(folder, conf, outside);
        // The content is read only when a plain file stands there. Opening the pipe here would
        // block the test itself, since no watch is running yet.
        const QByteArray before = EntryKind(conf) == QStringLiteral("file") ? ReadAll(conf) : QByteArray();
        const ZoomSetting setting(conf);

        std::unique_ptr<PipeWatch> pipe;
        // Started before the first Read so that even that call would be let go if it waited.
        if (EntryKind(conf) == QStringLiteral("pipe")) pipe = std::make_unique<PipeWatch>(conf);
        QString why;
        const int read = setting.Read(&why);
        const QString written = setting.Write(3);
        if (pipe) {
            EXPECT_EQ(pipe->readersMet(), 0) << "a reader waited on the pipe";
        }
        // Joins the watching thread before the checks on the files begin.
        pipe.reset();

        EXPECT_EQ(ReadAll(outside), "# the player's shell settings\n");
        EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral(".new")));
        EXPECT_EQ(EntryKind(conf).toStdString(), c.kind);
        if (c.refused) {
            EXPECT_EQ(read, 0);
            // The reason names either the file or its folder, depending on which of them caused
            // the refusal.
            EXPECT_TRUE(why.contains(conf) || why.contains(folder)) << why.toStdString();
            EXPECT_FALSE(written.isEmpty());
            // Reading and writing must refuse for the same reason, word for word.
            EXPECT_EQ(written, why);
            if (EntryKind(conf) == QStringLiteral("file")) {
                EXPECT_TRUE(ReadAll(conf) == before) << "unchanged";
            }
        } else {
            EXPECT_EQ(read, 2);
            EXPECT_EQ(why, QString());
            EXPECT_EQ(written, QString());
            EXPECT_EQ(ReadAll(conf), "# mine\nzoom=3\n");
            // Writing replaced the file inside the folder the link leads to and left the player's
            // link in place.
            EXPECT_EQ(EntryKind(folder), QStringLiteral("link"));
        }
        // Hidden takes in temporary files whose names begin with a dot. System is needed for the
        // cases themselves: without it QDir leaves out pipes and links that lead nowhere.
        const QStringList left =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), "halvora.conf") << "nothing of a write is left beside it";
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
}

// Another user's file in the player's folder, or the player's file in another user's folder, is
// not the player's to change.
TEST(ZoomSettingTest, AnotherUsersFileOrFolderIsNeitherReadNorReplaced) {
    // Only root may give files away with chown. Root could also read and write these files
    // whatever their mode, so the refusals below must come from a check of the owner.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a file to another user";
    const uid_t other = 4242;
    // Each round changes the owner of one thing only, the file or the folder, so each check is
    // tested by itself.
    for (const bool otherFolder : {false, true}) {
        SCOPED_TRACE(otherFolder ? "another user's folder" : "another user's file");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("halvora"));
        const QString conf = folder + QStringLiteral("/halvora.conf");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        Write(conf, "zoom=2\n");
        const QByteArray target = QFile::encodeName(otherFolder ? folder : conf);
        ASSERT_EQ(::chown(target.constData(), other, other), 0);
        QString why;
        EXPECT_EQ(ZoomSetting(conf).Read(&why), 0);
        EXPECT_TRUE(why.contains(QStringLiteral("user 4242"))) << why.toStdString();
        EXPECT_FALSE(ZoomSetting(conf).Write(3).isEmpty());
        EXPECT_EQ(ReadAll(conf), "zoom=2\n");
    }
}

// A write that fails (here past a file size limit of 0 bytes) leaves the old file whole, beside
// nothing of the new one, and says why.
TEST(ZoomSettingTest, AFailedWriteLeavesTheOldFileWholeAndSaysWhy) {
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("halvora/halvora.conf"));
    // The first write goes through ZoomSetting so that the folder is made private; the helper then
    // puts a line of the player's into the file.
    ASSERT_EQ(ZoomSetting(conf).Write(2), QString());
    Write(conf, "# mine\nzoom=2\n");
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with EFBIG instead, the error whose text is looked for below.
    IgnoreFileSizeSignal();
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    // Only the soft limit drops to 0. The hard limit keeps its old value, so an ordinary user can
    // raise the soft one again.
    const rlimit none{0, was.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    // The limit holds for the whole process, including any log or report the tests write, so it
    // surrounds this one call and is lifted before anything is checked.
    const QString why = ZoomSetting(conf).Write(3);
    ::setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_TRUE(why.startsWith(conf + QStringLiteral(": "))) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << why.toStdString();
    EXPECT_EQ(ReadAll(conf), "# mine\nzoom=2\n");
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("halvora")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "halvora.conf")
        << "nothing of the new file is left beside it";
}

TEST_F(ZoomTest, TheKeysAndTheWheelStepWithinTheScreenAndTheFactorIsKept) {
    StartZoom();
    EXPECT_EQ(ShownFactor(), 1);
    // 3x is 1251x897 and fits on 1600x1000; 4x would be 1668x1196, too large both ways.
    EXPECT_EQ(zoom->LargestFactor(), 3);
    // The steps build on each other, each starting from the factor the one before left, so their
    // order matters. A kept 1 differs from a kept 0: Ctrl+Minus at 1x stores a choice of 1x, while
    // Ctrl+0 removes the choice and follows the desktop. The two wheel turns of 60 add up to one
    // notch, and -240 takes two steps at once.
    const struct {
        std::function<void()> input;
        int factor;
        int kept;  // 0: none
        const char* what;
    } steps[] = {
        {[this] { CtrlKey(Qt::Key_Plus); }, 2, 2, "Ctrl+Plus"},
        {[this] { CtrlKey(Qt::Key_Equal); }, 3, 3, "Ctrl+="},
        {[this] { CtrlKey(Qt::Key_Plus); }, 3, 3, "Ctrl+Plus at the largest factor"},
        {[this] { CtrlKey(Qt::Key_Minus); }, 2, 2, "Ctrl+Minus"},
        {[this] { CtrlKey(Qt::Key_0); }, 1, 0, "Ctrl+0, back to the desktop's factor"},
        {[this] { CtrlKey(Qt::Key_Minus); }, 1, 1, "Ctrl+Minus at 1x"},
        {[this] { CtrlKey(Qt::Key_Plus, Qt::ShiftModifier); }, 2, 2, "Ctrl+Plus typed with Shift, as on most layouts"},
        {[this] { CtrlKey(Qt::Key_Minus, Qt::KeypadModifier); }, 1, 1, "Ctrl with the keypad's Minus"},
        {[this] { CtrlKey(Qt::Key_Plus, Qt::KeypadModifier); }, 2, 2, "Ctrl with the keypad's Plus"},
        {[this] { CtrlKey(Qt::Key_0, Qt::ShiftModifier); }, 1, 0, "Ctrl+0 typed with Shift, as on a French layout"},
        {[this] { CtrlKey(Qt::Key_Minus); }, 1, 1, "Ctrl+Minus at 1x again"},
        {[this] { CtrlWheel(120); }, 2, 2, "Ctrl with a notch of the wheel up"},
        {[this] { CtrlWheel(60); }, 2, 2, "half a notch"},
        {[this] { CtrlWheel(60); }, 3, 3, "the other half"},
        {[this] { CtrlWheel(-240); }, 1, 1, "two notches down"},
    };
    for (const auto& step : steps) {
        // Taken anew for each step, so the allowance of two pixels covers the rounding of one
        // resize and small shifts cannot hide in a running total.
        const QPoint centre = window->geometry().center();
        step.input();
        EXPECT_EQ(ShownFactor(), step.factor) << step.what;
        EXPECT_EQ(ZoomSetting(conf).Read(), step.kept) << step.what;
        EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 2) << step.what << ": the centre moved";
    }
    QTest::keyClick(window.get(), Qt::Key_Plus);
    EXPECT_EQ(ShownFactor(), 1) << "Plus without Ctrl";
    EXPECT_EQ(window->CurrentScreen(), Screen::Title);
}

TEST_F(ZoomTest, AKeptFactorTooLargeForTheScreenIsLoweredNotForgotten) {
    Write(conf, "zoom=5\n");
    StartZoom();
    EXPECT_EQ(ShownFactor(), 3);
    // The limit applies to what is shown; starting up does not write the lowered factor back over
    // the player's 5.
    EXPECT_EQ(ZoomSetting(conf).Read(), 5);
}

TEST_F(ZoomTest, TheDesktopsFactorIsTheStartWhenNoneIsKept) {
    // An unreadable value counts as none, so the desktop's factor applies.
    Write(conf, "zoom=banana\n");
    StartZoom(2);
    EXPECT_EQ(ShownFactor(), 2);
    // Steps down to 1x first, so that the return to 2 shows Ctrl+0 at work and not merely a factor
    // that never changed.
    CtrlKey(Qt::Key_Minus);
    CtrlKey(Qt::Key_0);
    EXPECT_EQ(ShownFactor(), 2);
}

TEST_F(ZoomTest, ASettingThatCannotBeWrittenOnlyCostsTheSetting) {
    QDir().mkpath(conf);  // a folder where the file should be
    StartZoom();
    // The record files may already exist from the start, so they are removed; finding bestt.dat
    // later then proves that it was written after the failed setting.
    RemoveRecords();
    CtrlKey(Qt::Key_Plus);
    EXPECT_EQ(ShownFactor(), 2);
    Click("startItem");
    EXPECT_EQ(window->CurrentScreen(), Screen::Play);
    EXPECT_TRUE(Exists("bestt.dat")) << "the records are still saved";
}

TEST_F(ZoomTest, ControlsAnswerWhereTheirPicturesAreAt2x) {
    StartZoom();
    // Taken at 1x, before the key, as the measure for the size afterwards. The pixel of tolerance
    // there allows for rounding in font sizes.
    const QFontInfo tooltip(QToolTip::font());
    CtrlKey(Qt::Key_Plus);
    ASSERT_EQ(ShownFactor(), 2);
    EXPECT_NEAR(QFontInfo(QToolTip::font()).pixelSize(), 2 * tooltip.pixelSize(), 1) << "the tooltips' text";
    const auto placedAt2x = [this](const char* name) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        // LayoutPlace gives the control's place in 1x units, whatever the present factor.
        EXPECT_EQ(w->geometry(), QRect(LayoutPlace(w).topLeft() * 2, LayoutPlace(w).size() * 2)) << name;
    };
    for (const char* name : {"startItem", "wall", "captionTitle", "closeButton"}) placedAt2x(name);
    // Fixed numbers, twice the 1x place of (1, 24) and 414x272, so that an error in LayoutPlace,
    // which stands on both sides of the check above, cannot go unnoticed.
    EXPECT_EQ(Named("wall")->geometry(), QRect(2, 48, 828, 544));
    Click("startItem");
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    // The board and the time panel are made as the play screen first opens, here already at 2x.
    for (const char* name : {"board", "timePanel"}) placedAt2x(name);
    // The pieces are made as the board first shows, here already at 2x.
    EXPECT_EQ(LayoutPlace(PieceArea(0)).size(), QSize(32, 32));
    EXPECT_EQ(PieceArea(0)->geometry(), QRect(LayoutPlace(PieceArea(0)).topLeft() * 2, QSize(64, 64)));
    // Clicks the piece's middle through the window and ticks the turn to its end, after which a
    // first piece waits for its partner.
    TurnOver(0);
    EXPECT_EQ(window->game().waitingPiece(), std::optional<int>(0)) << "the click at 2x turned the piece";
}

TEST_F(ZoomTest, TheKeysMoveTheFocusRingOverThePiecesAt2x) {
    StartZoom();
    CtrlKey(Qt::Key_Plus);
    Click("startItem");
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    QWidget* ring = Named("focusRing");
    ASSERT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->size(), QSize(64, 64));
    // Found by comparing places, so the test does not depend on which piece the keys lead to; -1
    // means that none matched.
    int under = -1;  // the piece whose place the ring marks
    for (int j = 0; j < window->game().pieceCount(); ++j)
        if (PieceArea(j)->geometry() == ring->geometry()) under = j;
    ASSERT_GE(under, 0) << "the ring lies on a piece";
    Key(Qt::Key_Space);
    // No tick has been given since the key, so the piece is still turning and is not yet the
    // waiting one.
    EXPECT_EQ(window->game().turningPiece(), std::optional<int>(under)) << "Space turned the piece under the ring";
}

TEST_F(ZoomTest, TheAboutWindowOpensAtTheWindowsFactor) {
    StartZoom();
    CtrlKey(Qt::Key_Plus);
    // Made after the zoom, so it has to take up the factor by itself. Being on the stack, it is
    // gone before TearDown touches its parent window.
    AboutWindow form(window.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Twice 281x198; the label's position below is likewise twice (235, 166).
    EXPECT_EQ(form.size(), QSize(562, 396));
    auto* ok = form.findChild<Label*>(QStringLiteral("okLabel"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->pos(), QPoint(470, 332));
    EXPECT_EQ(ok->size(), LayoutPlace(ok).size() * 2);
    QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
    EXPECT_FALSE(form.isVisible()) << "OK closes it";
}

TEST_F(ZoomTest, TheNameBoxTakesItsFontAtTheNewSize) {
    StartZoom();
    CtrlKey(Qt::Key_Plus);
    Click("startItem");
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    // With no tick of the clock the finished game is a new best, and the tick of newBestTimer then
    // brings up the name box.
    ClearBoard();
    Tick("newBestTimer");
    auto* box = Named<QLineEdit>("nameBox");
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_EQ(box->size(), QSize(210, 38));
    EXPECT_NEAR(QFontInfo(box->font()).pixelSize(), 2 * QFontInfo(GothicFont(11.25, false)).pixelSize(), 1);
    CtrlKey(Qt::Key_Minus);
    // The box is still open while the factor changes, so this checks that an existing box is
    // resized and given its font again. At 1x the font must match exactly, with no allowance for
    // rounding.
    EXPECT_EQ(box->size(), QSize(105, 19));
    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), QFontInfo(GothicFont(11.25, false)).pixelSize());
}

TEST_F(ZoomTest, ScreensFirstOpenedAt2xPlaceTheirControlsAsAt1x) {
    // A screen makes its controls when it first opens: at 2x they land where 1x puts them.
    Start();
    OpenScreensBesideTheTitle();
    // Places by object name, from a window at 1x; controls without a name are left out because
    // they could not be matched up later.
    std::map<QString, QRect> at1x;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (!w->objectName().isEmpty()) at1x[w->objectName()] = w->geometry();
    // The first window is gone before the second is made, so the two do not share the records
    // folder at the same time.
    window.reset();
    StartZoom();
    CtrlKey(Qt::Key_Plus);
    ASSERT_EQ(ShownFactor(), 2);
    // Follows the same path as at 1x and chooses the stored level again, so the level marker has
    // the same place to be compared with.
    OpenScreensBesideTheTitle();
    for (const char* name : {"pinkOption", "levelMarker", "settingsBackButton", "bestTimeTable", "easyTime",
                             "clearButton", "titleButton", "levelListFrame"}) {
        const QWidget* w = Named(name);
        ASSERT_TRUE(w) << name;
        // A name that was not found at 1x gives an empty rectangle here and fails the comparison
        // instead of passing unnoticed.
        EXPECT_EQ(LayoutPlace(w), at1x[QString::fromLatin1(name)]) << name;
        EXPECT_EQ(w->geometry(), QRect(LayoutPlace(w).topLeft() * 2, LayoutPlace(w).size() * 2)) << name;
    }
}

TEST_F(ZoomTest, TheArtIsEnlargedBlockByBlockAndBackTo1xEveryPixelIsAsBefore) {
    StartZoom();
    const QImage before = Picture();
    CtrlKey(Qt::Key_Plus);
    CtrlKey(Qt::Key_Plus);
    ASSERT_EQ(ShownFactor(), 3);
    const QImage zoomed = Picture();
    // Differences are summed and checked once, since an EXPECT for each of about a million
    // comparisons would bury the log if they failed.
    int differ = 0;
    for (int y = 24; y < 24 + 272; ++y)  // the wall: the title artwork and its words
        for (int x = 1; x < 1 + 414; ++x)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) differ += zoomed.pixel(3 * x + i, 3 * y + j) != before.pixel(x, y);
    // Each 1x pixel must fill a block of 3x3 in the same colour: pixel (10, 30) is compared with
    // columns 30 to 32 of rows 90 to 92. Any smoothing between neighbours would show as a
    // difference.
    EXPECT_EQ(differ, 0);
    int borderDiffers = 0;  // the window's border: two pixels wide along every edge
    for (int y = 0; y < 298; ++y)
        for (int x = 0; x < 417; ++x)
            if (x < 2 || x >= 415 || y < 2 || y >= 296)
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i)
                        borderDiffers += zoomed.pixel(3 * x + i, 3 * y + j) != before.pixel(x, y);
    EXPECT_EQ(borderDiffers, 0);
    // Goes straight from 3x to 1x, the desktop's factor here, so anything enlarged on the way up
    // and not restored shows in the last comparison.
    CtrlKey(Qt::Key_0);
    ASSERT_EQ(ShownFactor(), 1);
    EXPECT_TRUE(Picture() == before) << "the picture at 1x after a zoom";
}

}  // namespace
}  // namespace hv::test
