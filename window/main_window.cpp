#include "window/main_window.h"

#include "frame/document_opener.h"
#include "frame/platform.h"
#include "gfx/core/layout.h"
#include "shell/about_window.h"
#include "shell/after_first_frame.h"
#include "shell/missed_activation.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace hv {

namespace {

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}
bool IsPress(int key) { return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter; }

// What a screen reader is told each screen is, after the program's name.
QString ScreenName(Screen screen) {
    switch (screen) {
        case Screen::Title: return QStringLiteral("Title");
        case Screen::Play: return QStringLiteral("Game");
        case Screen::NewBest: return QStringLiteral("New best time");
        case Screen::LevelChooser: return QStringLiteral("Game level");
        case Screen::Settings: return QStringLiteral("Settings");
        case Screen::BestTime: return QStringLiteral("Best times");
        case Screen::RecordEntry: return QStringLiteral("New best time, enter your name");
    }
    return {};
}

// What a screen reader is told as the window goes to `screen`: its name, then (as a focus event)
// where the focus stands. The new best is told with the end of the game.
std::string SpokenScreenChange(Screen screen) {
    switch (screen) {
        case Screen::NewBest: return {};
        case Screen::RecordEntry: return "New best time, enter your name";
        default: return ScreenName(screen).toStdString() + " screen";
    }
}

// A screen reader sees the main window as the program's frame, not as a bare area, named after
// the screen it shows.
class MainWindowAccessible : public QAccessibleWidget {
public:
    explicit MainWindowAccessible(MainWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const MainWindow*>(widget())->spokenName();
        return QAccessibleWidget::text(t);
    }
    // Qt's children, less the parts of the frame not seen yet.
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            const auto* w = c && c->object() ? qobject_cast<const QWidget*>(c->object()) : nullptr;
            if (c && (!w || SeenByScreenReaders(w))) children.push_back(c);
        }
        return children;
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        const auto at = std::find(children.begin(), children.end(), child);
        return at == children.end() ? -1 : static_cast<int>(at - children.begin());
    }
};

QAccessibleInterface* MakeMainWindowAccessible(const QString&, QObject* object) {
    if (auto* w = qobject_cast<MainWindow*>(object)) return new MainWindowAccessible(w);
    return nullptr;
}

std::string FileName(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

}  // namespace

uint64_t SystemClockReading() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int64_t SteadyClockReading() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

MainWindow::MainWindow(Sheets sheets, const QPixmap& icon, const QString& folder, const QString& seedFolder,
                       Clock clock, SteadyClock steadyClock)
    : QWidget(nullptr),
      sheets_(std::move(sheets)),
      board_(this, [this]() -> const Game& { return play_.game(); }),
      play_(board_.surface(), boardBackground_, sheets_.pieces, Random(), std::move(clock), *this),
      recordStore_(FileName(folder), FileName(seedFolder)),
      caption_(this, icon,
               {[this] { OpenAbout(); }, [this] { OpenHelp(); }, [this] { EndProgram(); }, [this] { showMinimized(); }},
               &sheets_.captionTexts),
      wall_(this),
      title_(*this, {[this] { bestTimes_.Open(); }, [this] { settings_.Open(); }}),
      playScreen_(*this, board_),
      levelChooser_(*this, board_),
      bestTimeTable_(*this),
      bestTimes_(*this, bestTimeTable_),
      settings_(*this),
      recordEntry_(*this, bestTimeTable_),
      announcer_(this),
      steadyClock_(std::move(steadyClock)) {
    [[maybe_unused]] static const bool accessibleAsFrame =
        (QAccessible::installFactory(MakeMainWindowAccessible), true);
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Halvora"));
    setWindowIcon(QIcon(icon));
    setFixedSize(kWindowWidth, kWindowHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);

    QObject::connect(wall_.box(), &Control::mouseMove, this, [this] { PointerOnWall(); });
    board_.box()->KeepUnseenUntilShown();
    wall_.timePanel()->KeepUnseenUntilShown();
    board_.box()->raise();  // the board lies in front of the wall
    // Only the title screen's controls are made with the window; every other screen makes its own
    // the first time it opens.
    ShowScreen(Screen::Title);
    // The window itself takes the keys; the controls never hold the focus.
    setFocusPolicy(Qt::StrongFocus);
    // Activated before Qt's screen-reader bridge connected, the window is still heard as it comes up.
    TellMissedActivation(this);

    const std::pair<TimerMirror*, const char*> timers[3] = {
        {&turnTimer_, "turnTimer"}, {&clockTimer_, "clockTimer"}, {&newBestTimer_, "newBestTimer"}};
    for (const auto& [mirror, name] : timers) {
        mirror->timer = new QTimer(this);
        mirror->timer->setObjectName(QString::fromLatin1(name));
        // Qt's default timers may come 5 % early or late; the hold, the turning frames and the
        // seconds keep their lengths.
        mirror->timer->setTimerType(Qt::PreciseTimer);
    }
    clockTimer_.paced = true;
    // The controller keeps each timer's interval; the QTimers take it on when they are started.
    turnTimer_.timer->setInterval(play_.turnTimer().interval);
    clockTimer_.timer->setInterval(play_.clockTimer().interval);
    newBestTimer_.timer->setInterval(play_.newBestTimer().interval);
    connect(turnTimer_.timer, &QTimer::timeout, this, [this] { Tick(GameTimer::Turn); });
    connect(clockTimer_.timer, &QTimer::timeout, this, [this] { Tick(GameTimer::Clock); });
    connect(newBestTimer_.timer, &QTimer::timeout, this, [this] { Tick(GameTimer::NewBest); });

    connect(&NotOpenedReports::Get(), &NotOpenedReports::notOpened, this,
            [this](const QUrl& url) { TellNotOpened(url); });

    // The stored records and settings, and the title screen painted from them. The single-copy
    // test has run before the window was made.
    HideTitleBar(this, true);
    recordStore_.Load(play_.records());
    setWindowState(Qt::WindowNoState);
    // The first picture does not wait for the disk: what a save cut short left behind is removed
    // after it, and on a first start the save writes both files.
    ShowAppliedSettings();
    AfterFirstFrame(this, [this] {
        RemoveStaleSaves(recordStore_.folder());
        SaveRecords();
    });
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
}

void MainWindow::setVisible(bool visible) {
    if (!visible || isVisible()) return QWidget::setVisible(visible);
    // Qt shows a window's controls before it maps the window, and showing the first starts its
    // accessibility bridge (a D-Bus connection): the window is mapped without them and they are
    // shown just after, before anything is drawn.
    std::vector<QWidget*> shown;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !w->isHidden()) shown.push_back(w);
    for (QWidget* w : shown) w->hide();
    QWidget::setVisible(true);
    for (QWidget* w : shown) w->show();
}

ScreenView& MainWindow::View(Screen screen) {
    switch (screen) {
        case Screen::Title: return title_;
        case Screen::Play:
        case Screen::NewBest: return playScreen_;  // the announcement is shown over the play screen
        case Screen::LevelChooser: return levelChooser_;
        case Screen::Settings: return settings_;
        case Screen::BestTime: return bestTimes_;
        case Screen::RecordEntry: return recordEntry_;
    }
    return title_;
}

void MainWindow::ForEachBuiltView(const std::function<void(ScreenView&)>& act) {
    std::vector<ScreenView*> done;
    for (int i = 0; i < kScreenCount; ++i) {
        ScreenView* view = &View(static_cast<Screen>(i));
        if (!view->IsBuilt() || std::find(done.begin(), done.end(), view) != done.end()) continue;
        done.push_back(view);
        act(*view);
    }
}

void MainWindow::ShowScreen(Screen screen) {
    ScreenView& leaving = View(screen_);
    ScreenView& entering = View(screen);
    if (&leaving != &entering) leaving.Leaving();
    screen_ = screen;
    entering.Build();
    const std::vector<QWidget*> shown = entering.Controls();
    const auto isShown = [&shown](QWidget* w) { return std::find(shown.begin(), shown.end(), w) != shown.end(); };
    // The board and the time panel are the frame's, made with it, but only some screens show them.
    for (QWidget* w : {static_cast<QWidget*>(board_.box()), static_cast<QWidget*>(wall_.timePanel())})
        if (!isShown(w)) w->hide();
    ForEachBuiltView([&isShown](ScreenView& view) {
        for (QWidget* w : view.Controls())
            if (!isShown(w)) w->hide();
    });
    for (QWidget* w : shown) ShowSeen(w);
    play_.setBoardOnScreen(isShown(board_.box()));
    board_.box()->setEnabled(entering.BoardTakesClicks());
    if (&leaving != &entering) entering.Entered();
    AnnounceScreen();
}

void MainWindow::AnnounceScreen() {
    const QString name = QStringLiteral("Halvora, ") + ScreenName(screen_);
    if (spokenName_ == name) return;
    spokenName_ = name;
    // Nothing listens to a window that is not on screen yet; Qt announces its showing.
    if (isVisible()) announcer_.Say(SpokenScreenChange(screen_));
    // The focus a screen reader hears is where the first arrow key would show it, once the
    // handler that changed the screen is done (it may deal a new board first).
    QMetaObject::invokeMethod(
        this,
        [this, shown = screen_] {
            ScreenView& view = View(screen_);
            if (screen_ != shown) return;
            if (view.TakesKeys() && screen_ != Screen::NewBest) {
                const int at = screen_ == keyScreen_ ? keyFocus_ : view.FocusAtFirstArrow(view.FirstFocus());
                AnnounceFocus(view.FocusedControl(at));
            } else {
                AnnounceFocus(nullptr);
            }
        },
        Qt::QueuedConnection);
}

void MainWindow::ApplySettings() {
    // The save takes in what another copy stored meanwhile, so that the deal plays against the
    // best on disk.
    SaveRecords();
    ShowAppliedSettings();
}

void MainWindow::ShowAppliedSettings() {
    // The record store keeps the colour and the level within their lists.
    const BestRecords& records = play_.records();
    // The deal below draws the whole board over its colour: the board is cleared only when the
    // colour changes.
    const Colour boardColour = kBoardColours[records.settings.colour];
    if (board_.box()->backColour() != boardColour) board_.setBackColour(boardColour);
    boardBackground_ = boardColour;
    PaintScreen();
    wall_.timePanel()->Refresh();
    ForEachBuiltView([&records](ScreenView& view) { view.ShowSettings(records); });
    DealGame(records.settings.level + 1);
}

void MainWindow::PaintScreen() {
    ScreenView& view = View(screen_);
    wall_.Paint(sheets_, play_.records().settings.colour, view.wallContent());
    if (view.ShowsWallAtOnce()) wall_.Refresh();
}

void MainWindow::PaintWall() { wall_.PaintTiles(sheets_, play_.records().settings.colour); }

void MainWindow::NewGame(int level) {
    // Against the best on disk, which another copy may have bettered.
    ReloadRecords();
    DealGame(level);
}

void MainWindow::DealGame(int level) {
    PaintScreen();
    play_.NewGame(level);
    dealt_ = true;
    ShowGame();
}

bool MainWindow::TimerMirror::Follow(const TimerState& wanted) {
    bool started = false;
    if (!wanted.enabled) {
        timer->stop();
    } else if (!timer->isActive() || wanted.restarts != restarts || (!paced && timer->interval() != wanted.interval)) {
        timer->start(wanted.interval);
        started = true;
    }
    restarts = wanted.restarts;
    return started;
}

void MainWindow::PaceClock() {
    if (!clockTimer_.timer->isActive() || clockTicks_ == 0) return;
    const int64_t second = play_.clockTimer().interval;
    const int64_t untilNext = clockStartedAt_ + (clockTicks_ + 1) * second - steadyClock_();
    // A tick sent ahead of its time (as a test sends them) leaves a whole period.
    clockTimer_.timer->start(static_cast<int>(std::clamp<int64_t>(untilNext, 0, second)));
}

void MainWindow::ShowGame() {
    const Game& game = play_.game();
    const std::string words = AccessibilityListening(this) ? playScreen_.SpokenChanges(dealt_) : std::string();
    dealt_ = false;
    wall_.ShowSeconds(game.elapsedSeconds(), game.bestSeconds());
    SetEnabledQuietly(this, !play_.announcingNewBest());
    // The new best is announced over the play screen; the tick that ends it goes on to record entry.
    if (play_.announcingNewBest() && screen_ == Screen::Play)
        ShowScreen(Screen::NewBest);
    else if (!play_.announcingNewBest() && screen_ == Screen::NewBest)
        ShowScreen(Screen::Play);
    turnTimer_.Follow(play_.turnTimer());
    if (clockTimer_.Follow(play_.clockTimer())) {
        clockStartedAt_ = steadyClock_();
        clockTicks_ = 0;
    }
    newBestTimer_.Follow(play_.newBestTimer());
    board_.Show(game, play_.boardChanges());
    play_.BoardShown();
    // What the game did is said after the screen that its end opens.
    announcer_.Say(words);
}

void MainWindow::Tick(GameTimer timer) {
    if (timer == GameTimer::Clock) {
        // A tick that comes more than a second late brings the seconds it missed; one sent ahead
        // of its time (as a test sends them) is one second.
        const int64_t due = (steadyClock_() - clockStartedAt_) / play_.clockTimer().interval;
        for (; clockTicks_ + 1 < due; ++clockTicks_) play_.Tick(timer);
        ++clockTicks_;
    }
    const bool recordEntryDue = play_.Tick(timer).announcementOver;
    ShowGame();
    if (timer == GameTimer::Clock) PaceClock();
    if (recordEntryDue) recordEntry_.Open();
}

void MainWindow::SaveRecords() {
    // A folder that cannot be written fails every save the same way: say so once per run.
    // The save also takes in what another copy running on the same files saved meanwhile.
    const std::string error = recordStore_.Save(play_.records());
    if (!error.empty() && saveErrors_.insert(error).second)
        std::fprintf(stderr, "halvora: %s\n", ShownText(error).toUtf8().constData());
}

void MainWindow::ReloadRecords() { recordStore_.Reload(play_.records()); }

void MainWindow::OpenHelp() { OpenDocument(HelpPage()); }
void MainWindow::TellNotOpened(const QUrl& url) {
    const QString where = url.isLocalFile() ? ShownText(url.toLocalFile()) : url.toString();
    std::fprintf(stderr, "halvora: could not open %s\n", where.toUtf8().constData());
    const QString line = QStringLiteral("Could not open ") + where;
    notOpenedNote_.Show(line, where);
    announcer_.Say(line.toStdString());
}

void MainWindow::OpenAbout() {
    // The about window takes a screen reader's focus to its OK; once it has closed and the
    // window is active again, the reader is told where the focus stands here.
    const QPointer<QWidget> focused = AccessibleFocus();
    AboutWindow::ShowModal(this);
    QMetaObject::invokeMethod(
        this, [focused] { AnnounceFocus(focused); }, Qt::QueuedConnection);
}

void MainWindow::EndProgram() {
    // Nothing runs after this: the timers stop, the window takes no more input, and the event
    // loop returns as soon as this handler does.
    for (TimerMirror* m : {&turnTimer_, &clockTimer_, &newBestTimer_}) m->timer->stop();
    hide();
    QCoreApplication::exit(0);
}

void MainWindow::PointerOnWall() {
    caption_.ButtonsNormal();
    View(screen_).PointerOnWall();
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    caption_.ButtonsNormal();
}

// The window is disabled while the new-best messages show, with no other change to its look.
void MainWindow::focusInEvent(QFocusEvent*) {
    // Back from another window, Qt tells a screen reader the window has the focus: the focus on
    // the control is told again after that.
    if (AccessibleFocusTold())
        QMetaObject::invokeMethod(
            this,
            [] {
                if (AccessibleFocusTold()) AnnounceFocus(AccessibleFocus());
            },
            Qt::QueuedConnection);
}

void MainWindow::changeEvent(QEvent* e) {
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    if (!HandleKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    // The next real pointer move over the window takes the focus mark away; the move itself
    // then goes on to its control as ever.
    if (keysInUse_ && e->type() == QEvent::MouseMove && e->spontaneous()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) EndKeys();
    }
    return QWidget::eventFilter(watched, e);
}

void MainWindow::EndKeys() {
    keysInUse_ = false;
    qApp->removeEventFilter(this);
    ForEachBuiltView([](ScreenView& view) { view.EndFocus(); });
    // Back to the screen's normal looks, as when the pointer reaches the bare wall.
    PointerOnWall();
}

void MainWindow::SayFocused() {
    if (auto* control = qobject_cast<Control*>(AccessibleFocus()))
        announcer_.Say(control->AccessibleName().toStdString());
}

void MainWindow::ShowKeyFocus() {
    PointerOnWall();
    View(keyScreen_).ShowFocus(keyFocus_);
    AnnounceFocus(View(keyScreen_).FocusedControl(keyFocus_));
}

// Keys do what a click on the same control would do, through the same handlers: the arrows
// move a focus over what a player can click on the current screen, Space and Return press it,
// F1 opens the help page; the focus is shown by the control's own hover look, or on the board by a
// ring, from the first arrow key to the next pointer move.
bool MainWindow::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!isEnabled()) return false;  // the new-best message: no input at all
    // Chords are the desktop's: Ctrl+Q ends the program as Exit does, and no other key held with
    // Ctrl, Alt or Super is the game's, so that Ctrl+N never deals afresh.
    const Qt::KeyboardModifiers chord = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (chord) {
        if (key != Qt::Key_Q || chord != Qt::ControlModifier) return false;
        EndProgram();
        return true;
    }
    if (key == Qt::Key_F1) {
        OpenHelp();
        return true;
    }
    ScreenView& view = View(screen_);
    if (!view.TakesKeys()) return false;
    if (!IsArrow(key) && !IsPress(key)) {
        if (!view.HasKey(key)) return false;
        if (keysInUse_) EndKeys();
        view.PressKey(key);
        return true;
    }

    // A new screen starts its focus on the control a player most likely wants.
    if (screen_ != keyScreen_ || !keysInUse_) {
        if (screen_ != keyScreen_) {
            keyScreen_ = screen_;
            keyFocus_ = view.FirstFocus();
        }
        if (IsArrow(key)) {
            // The first arrow shows where the focus is; the next ones move it.
            keyFocus_ = view.FocusAtFirstArrow(keyFocus_);
            keysInUse_ = true;
            // Every pointer move is watched for, only while the mark shows.
            qApp->installEventFilter(this);
            // A screen reader already heard where the focus stands: it is told again, not silence.
            const bool heard = AccessibleFocusTold() && AccessibleFocus() == view.FocusedControl(keyFocus_);
            ShowKeyFocus();
            if (heard) SayFocused();
            return true;
        }
    }
    if (IsArrow(key)) {
        const int from = keyFocus_;
        keyFocus_ = view.MoveFocus(keyFocus_, key);
        ShowKeyFocus();
        if (keyFocus_ == from) announcer_.Say("edge");
        return true;
    }
    // Space or Return: the click of the focused control.
    const Screen pressedOn = screen_;
    view.PressFocus(keyFocus_);
    if (keysInUse_ && screen_ == pressedOn && view.ShowsFocusAfterPress()) {
        ShowKeyFocus();
        // A chosen colour or level is said; the focus itself did not move.
        auto* control = qobject_cast<Control*>(view.FocusedControl(keyFocus_));
        if (control && control->IsChoice() && control->IsChosen())
            announcer_.Say(control->AccessibleName().toStdString() + " chosen");
    }
    return true;
}

}  // namespace hv
