#include "tests/soak/soak.h"

#include "shell/about_window.h"
#include "tests/best_records_helpers.h"
#include "tests/first_frame_wait.h"
#include "tests/soak/checks.h"
#include "tests/soak/monkey.h"
#include "tests/soak/player.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <cstdio>

namespace hv::soak {

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The soak that is running, for Qt's messages.
Soak* running = nullptr;

// Notes of the offscreen platform and the test set-up, not of the program.
bool Harmless(const QString& m) {
    return m.contains(QLatin1String("This plugin does not support")) || m.startsWith(QLatin1String("QStandardPaths:"));
}

}  // namespace

// A warning from Qt means the program asked it for something it could not do: a finding.
void Soak::QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || Harmless(message)) return;
    if (running) running->Finding("Qt says: " + message.toStdString());
}

// Takes the help page and the homepage where the desktop's handler would: counted, not opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(int& count) : count_(count) {}
public slots:
    void open(const QUrl&) { ++count_; }

private:
    int& count_;
};

Soak::Soak(long events, uint64_t seed, const Sheets& sheets)
    : budget_(events),
      seed_(seed),
      sheets_(sheets),
      rng_(seed),
      clockRng_(seed ^ 0x5DEECE66Dull) {}

Soak::~Soak() = default;

int Soak::Run() {
    folder_ = dir_.path().toStdString();
    UrlRecorder documents(figures_.helpOpened), addresses(figures_.linksOpened);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &documents, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &addresses, "open");
    AboutWindow::openLink = [this](const QUrl&) { ++figures_.linksOpened; };
    qApp->installEventFilter(this);
    running = this;
    const QtMessageHandler previous = qInstallMessageHandler(&Soak::QtMessage);
    player_ = std::make_unique<Player>(*this);
    monkey_ = std::make_unique<Monkey>(*this);

    while (figures_.events < budget_ && !findings_) {
        StartProgram();
        if (findings_) break;
        // The program runs in the event loop as it does for a player; it ends the loop when
        // it ends, or the soak does when its events are spent.
        QTimer::singleShot(0, this, [this] {
            Drive();
            QCoreApplication::exit(0);
        });
        QApplication::exec();
        controls_.Reset(nullptr);
        form_.reset();
    }

    qInstallMessageHandler(previous);
    running = nullptr;
    qApp->removeEventFilter(this);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    return findings_ ? 1 : 0;
}

void Soak::StartProgram() {
    BestRecords before = ClearedBest();
    std::string why;
    const bool haveBefore = figures_.starts > 0 && ReadRecordFiles(folder_, before, why);
    // A time below one second, which no game could beat, reads (and is saved again) as no record.
    for (BestTime& b : before.best)
        if (b.seconds <= 0) b.seconds = kClearedTime;
    bool damaged = false;
    if (figures_.starts > 0 && Roll(4) == 0) {
        Damage();
        damaged = true;
        ++figures_.damagedStarts;
    }
    ++figures_.starts;
    log_.push_back("start " + std::to_string(figures_.starts) + (damaged ? ", on damaged records" : ""));

    form_ = std::make_unique<MainWindow>(
        sheets_, QPixmap(16, 16), QString::fromStdString(folder_), QString(), [this] { return clockRng_(); },
        SteadyClockReading);
    controls_.Reset(form_.get());
    for (int k = 0; k < 3; ++k) timers_[k] = controls_.Named<QTimer>(kTimerNames[k]);
    FirstFrameWait frame(form_.get());
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowExposed(form_.get()) || !frame.Wait()) return Finding("the window does not show");
    input_.Retarget(form_->windowHandle());
    ended_ = false;
    levelMayLag_ = false;
    screen_ = Screen::Title;
    over_ = false;
    boxText_.clear();

    Check();
    if (findings_) return;
    if (screen_ != Screen::Title) return Finding("the program opens on the " + std::string(ScreenName(screen_)));
    if (haveBefore && !damaged) {
        BestRecords now = ClearedBest();
        if (!ReadRecordFiles(folder_, now, why) || !(now == before)) return Finding("a start changed the records");
        if (!(form_->records() == before)) return Finding("a start does not read the records it left");
    }
}

// What a crash, a full disk or another program may leave in the folder between two runs.
void Soak::Damage() {
    const std::string t = folder_ + "/bestt.dat", n = folder_ + "/bestn.dat";
    const std::string junk = "\x81\x40\"\r\n\xFF" + std::string(1 + Roll(40), static_cast<char>('a' + Roll(26)));
    switch (Roll(5)) {
        case 0: {  // a save killed midway leaves its temporary files
            const char* alnum = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
            for (const char* name : {"/.bestt.dat.saving-", "/.bestn.dat.saving-"}) {
                std::string suffix;
                for (int i = 0; i < 6; ++i) suffix += alnum[Roll(62)];
                WriteBytes(folder_ + name + suffix, junk);
            }
            log_.push_back("damage: temporary files of a killed save");
            break;
        }
        case 1: {
            const int keep = Roll(24);
            WriteBytes(t, ReadBytes(t).substr(0, static_cast<std::size_t>(keep)));
            tail_.clear();
            log_.push_back("damage: bestt.dat cut to " + std::to_string(keep) + " bytes");
            break;
        }
        case 2: {
            const std::string longer = ReadBytes(t) + junk;
            WriteBytes(t, longer);
            tail_ = longer.size() > kBestTSize ? longer.substr(kBestTSize) : std::string();
            log_.push_back("damage: bestt.dat made longer");
            break;
        }
        case 3: {
            // Names in the Japanese desktop code page, a line without quotes, an unclosed one.
            WriteBytes(n, "\"\x8ER\x93\x63\"\r\nplain\r\n\"open" + junk + "\r\n");
            log_.push_back("damage: bestn.dat of another hand");
            break;
        }
        default:
            QFile::remove(QString::fromStdString(Roll(2) ? t : n));
            if (!QFile::exists(QString::fromStdString(t))) tail_.clear();
            log_.push_back("damage: a record file removed");
            break;
    }
}

void Soak::Drive() {
    bool playerPhase = false;
    long phaseLeft = 0;
    long finishedAtStart = 0;
    while (figures_.events < budget_ && !findings_ && !ended_) {
        if (form_->isMinimized()) {
            ++figures_.minimised;
            Event("restored from the task bar", [this] {
                form_->showNormal();
                form_->activateWindow();
            });
            continue;
        }
        // Phases of play with a little noise, and phases of noise alone.
        if (phaseLeft <= 0 || (playerPhase && player_->finished() > finishedAtStart)) {
            playerPhase = Roll(3) != 0;
            phaseLeft = playerPhase ? 5000 : 20 + Roll(400);
            finishedAtStart = player_->finished();
        }
        --phaseLeft;
        if (playerPhase && Roll(100) < 95)
            player_->Step();
        else
            monkey_->Step();
        if (figures_.events % 10000 == 0) {
            std::printf("... %ld events\n", figures_.events);
            std::fflush(stdout);
        }
    }
}

void Soak::Event(const std::string& what, const std::function<void()>& deliver) {
    if (findings_ || ended_) return;
    if (screen_ == Screen::Settings) levelMayLag_ = true;
    log_.push_back(std::to_string(figures_.events) + " on the " + ScreenName(screen_) + ": " + what);
    if (log_.size() > 40) log_.pop_front();
    ++figures_.events;
    deliver();
    if (form_->isHidden()) {
        // The program has ended: at once, with nothing running after it.
        ended_ = true;
        for (const QPointer<QTimer>& timer : timers_)
            if (timer->isActive()) return Finding("a timer runs after the program ended");
        return;
    }
    // The desktop gives the focus back to the main window when the about window has gone.
    if (aboutDepth_ == 0 && !form_->isActiveWindow() && !form_->isMinimized()) form_->activateWindow();
    Check();
}

void Soak::ClickControl(const std::string& name) {
    QWidget* w = controls_.Named(name);
    const QPoint at(Roll(std::max(1, w->width())), Roll(std::max(1, w->height())));
    // The pieces are aimed at as one control, and counted as one.
    ++figures_.clicked[name.starts_with("piece") ? "pieces" : name];
    Event("click on " + name, [this, w, at] { input_.Click(PlaceOf(w, at)); });
}

bool Soak::Tick(int which) {
    QTimer* const timer = timers_[which];
    if (!timer->isActive()) return false;
    Event(std::string("tick of ") + kTimerNames[which], [this, timer] {
        // What the end of the timer's period sends it; the soak's filter lets this one through.
        QTimerEvent tick(timer->timerId());
        ownTick_ = &tick;
        QCoreApplication::sendEvent(timer, &tick);
        ownTick_ = nullptr;
    });
    return true;
}

QString Soak::RandomText() {
    static const char* const texts[] = {
        "Mia",       "Bo, Jr",      "a\"b\"",
        "\"",        ",",           "\\",
        "x",         "Ann-Kathrin", "  ",
        "\t",        "Name",        "はるぼら",
        "ミア",      "山田太郎",    "ソ表",
        "ｱｲｳ",       "￥",          "ＡＢＣ",  // Japanese, half and full width
        "😀",         "👍🏽",    "👨‍👩‍👧",
        "🇯🇵",        "𝄞",           "😀😀😀😀😀😀😀😀",  // emoji, flags, beyond the basic plane
        "e\xCC\x81", "שלום",        "\xE2\x80\x8B",
        "\x01",      "line\nbreak", "cr\rhere",
    };
    QString s = QString::fromUtf8(texts[Roll(static_cast<int>(std::size(texts)))]);
    if (Roll(20) == 0) s += QChar(static_cast<char16_t>(0xD83D));  // half of a surrogate pair
    return s;
}

bool Soak::eventFilter(QObject* watched, QEvent* e) {
    // The window's timers do not tick by themselves: the soak delivers their ticks, so that a
    // seed replays the same run.
    if (e->type() == QEvent::Timer && e != ownTick_ && form_ &&
        std::find(timers_.begin(), timers_.end(), watched) != timers_.end())
        return true;
    if (e->type() == QEvent::Show) {
        if (auto* about = qobject_cast<AboutWindow*>(watched)) {
            ++figures_.aboutOpened;
            // Runs inside the about window's own event loop, once it has begun.
            QTimer::singleShot(0, this, [this, p = QPointer<AboutWindow>(about)] { AboutSession(p); });
        }
    }
    return false;
}

void Soak::AboutSession(QPointer<AboutWindow> about) {
    if (!about) return;
    ++aboutDepth_;
    Input in(about->windowHandle());
    auto anywhere = [this] { return QPoint(Roll(281), Roll(198)); };
    const int steps = 1 + Roll(10);
    for (int i = 0; i < steps && about && about->isVisible() && !findings_; ++i) {
        switch (Roll(8)) {
            case 0:
            case 1: Event("about window: move", [&] { in.Move(anywhere()); }); break;
            case 2:
                Event("about window: click on the homepage", [&] { in.Click(PlaceOf(about->homepageLink())); });
                break;
            case 3:
                Event("about window: press on OK, release elsewhere", [&] {
                    in.Press(PlaceOf(about->okLabel()), Qt::LeftButton);
                    const QPoint to = anywhere();
                    in.Move(to);
                    in.Release(to, Qt::LeftButton);
                });
                break;
            case 4: {
                const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A};
                const Qt::Key key = keys[Roll(4)];
                Event("about window: key", [&] { in.Key(key); });
                break;
            }
            case 5:
                if (!Tick(Roll(3))) Event("about window: move", [&] { in.Move(anywhere()); });
                break;
            case 6: {  // the main window takes no input meanwhile
                const Surface& shown = controls_.Named<PictureBox>("wall")->surface();
                const Surface wall = shown;
                const Screen screen = screen_;
                Event("about window: click on the main window",
                      [&] { input_.Click(QPoint(1 + Roll(415), 1 + Roll(297))); });
                if (!findings_ && (!(shown == wall) || screen_ != screen))
                    Finding("the main window took a click while the about window was open");
                break;
            }
            default: Event("about window: click", [&] { in.Click(anywhere()); }); break;
        }
    }
    if (about && about->isVisible() && !findings_)
        Event("about window: click on OK", [&] { in.Click(PlaceOf(about->okLabel())); });
    --aboutDepth_;
    if (about && about->isVisible()) {
        Finding("the about window stays open after a click on its OK");
        about->close();
    }
}

void Soak::Check() {
    Screen s = screen_;
    std::string why;
    if (!ScreenOf(controls_, form_->model(), s, why)) return Finding(why);
    if (form_->CurrentScreen() != s)
        return Finding("the window holds the " + std::string(ScreenName(form_->CurrentScreen())) + " but shows the " +
                       ScreenName(s));
    why = CheckBoard(controls_, form_->game(), sheets_);
    if (!why.empty()) return Finding(why);
    // After wrong pairs in its first second a game looks as dealt: only the controller knows its clock.
    if (controls_.Named<QTimer>("clockTimer")->isActive() != form_->controller().TimerRunning(GameTimer::Clock))
        return Finding("the clock timer runs against the controller's wish");
    why = CheckRecords(folder_, form_->records(), levelMayLag_, tail_);
    if (!why.empty()) return Finding(why);
    if (levelMayLag_) {
        BestRecords disk = ClearedBest();
        if (ReadRecordFiles(folder_, disk, why) && disk.settings.level == form_->records().settings.level)
            levelMayLag_ = false;
    }
    // The name box is made the first time record entry shows.
    const QLineEdit* nameBox = controls_.Find<QLineEdit>("nameBox");
    const bool boxShown = nameBox && !nameBox->isHidden();
    const QString box = nameBox ? nameBox->text() : QString();
    if (boxShown) {
        for (qsizetype i = 0; i < box.size(); ++i) {
            const bool pair = box[i].isHighSurrogate() && i + 1 < box.size() && box[i + 1].isLowSurrogate();
            if (pair) ++i;
            if (!pair && box[i].isSurrogate()) return Finding("the name box holds half a character");
        }
        if (box.toUcs4().size() > 7) return Finding("the name box holds more than seven characters");
    }
    if (aboutDepth_ == 0)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<AboutWindow*>(w)) return Finding("an about window outlives its closing");

    const Game& g = form_->game();
    const BestRecords& records = form_->records();
    const bool over = g.phase() == TurnPhase::Over;
    if (s != screen_) {
        ++figures_.entered[static_cast<int>(s)];
        if (screen_ == Screen::Play && s == Screen::NewBest) ++figures_.newBests[g.level() - 1];
        if (screen_ == Screen::RecordEntry && s == Screen::Play) {
            ++figures_.namesEntered;
            const std::string stored = records.best[g.level() - 1].holder;
            figures_.names.insert(stored);
            if (stored != boxText_.toStdString())
                return Finding("OK stored \"" + stored + "\" where the box held \"" + boxText_.toStdString() + "\"");
        }
    }
    // A Clear that changed the table: every row now holds the cleared time and name.
    bool cleared = true;
    for (int k = 0; k < 4; ++k)
        cleared = cleared && records.best[k].seconds == kClearedTime && records.best[k].holder == kClearedName;
    if (cleared && !cleared_ && s == Screen::BestTime) ++figures_.clears;
    cleared_ = cleared;
    if (over && !over_) ++figures_.finished[g.level() - 1];
    ++figures_.eventsOn[static_cast<int>(s)];
    screen_ = s;
    over_ = over;
    boxText_ = boxShown ? box : QString();
}

void Soak::Finding(const std::string& why) {
    if (findings_) return;
    findings_ = true;
    std::printf("FINDING at event %ld (seed %llu): %s\nthe events before it:\n", figures_.events,
                static_cast<unsigned long long>(seed_), why.c_str());
    for (const std::string& line : log_) std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace hv::soak

#include "soak.moc"
