#include "window/main_window.h"

#include "frame/document_opener.h"
#include "frame/platform.h"
#include "gfx/core/layout.h"
#include "shell/about_window.h"
#include "shell/after_first_frame.h"
#include "shell/missed_activation.h"
#include "shell/show_before_controls.h"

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

// The game's name of a key Qt names.
Key NamedKey(int key) {
    switch (key) {
        case Qt::Key_Left: return Key::Left;
        case Qt::Key_Right: return Key::Right;
        case Qt::Key_Up: return Key::Up;
        case Qt::Key_Down: return Key::Down;
        case Qt::Key_Space: return Key::Space;
        case Qt::Key_Return: return Key::Return;
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Tab: return Key::Tab;
        case Qt::Key_Backtab: return Key::Backtab;
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_F1: return Key::F1;
        case Qt::Key_N: return Key::N;
        case Qt::Key_L: return Key::L;
        case Qt::Key_T: return Key::T;
        case Qt::Key_Q: return Key::Q;
        default: return Key::Other;
    }
}

KeyMods ModsOf(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier),
            m.testFlag(Qt::MetaModifier)};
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
      model_(*this),
      board_(this, model_.board(), [this]() -> const Game& { return play_.game(); }),
      play_(board_.surface(), board_.background(), sheets_.pieces, Random(), std::move(clock), *this),
      recordStore_(folder, seedFolder),
      mirror_(model_, this, [this] { ShowModel(); }),
      caption_(mirror_, model_.caption(), icon, &sheets_.captionTexts),
      wall_(this, model_.wall()),
      title_(model_),
      boardParts_(model_),
      playScreen_(model_, boardParts_),
      levelChooser_(model_, boardParts_),
      settings_(model_),
      spoken_(this, model_, mirror_),
      timers_(this, std::move(steadyClock), [this](GameTimer timer, int ticks) { Tick(timer, ticks); }) {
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

    model_.SetScreen(Screen::Title, title_);
    model_.SetScreen(Screen::Play, playScreen_);
    model_.SetScreen(Screen::NewBest, playScreen_);  // the announcement is shown over the play screen
    model_.SetScreen(Screen::LevelChooser, levelChooser_);
    model_.SetScreen(Screen::Settings, settings_);
    model_.SetScreen(Screen::BestTime, bestTimes_);
    model_.SetScreen(Screen::RecordEntry, recordEntry_);
    mirror_.SetWall(wall_.box());
    mirror_.SetBoard([this] { return board_.box(); });
    board_.FollowModel(model_, boardParts_, mirror_, [this] { ShowModel(); });
    using Target = WindowModel::PointerTarget;
    QObject::connect(wall_.box(), &Control::mouseMove, this, [this](int, Qt::MouseButtons, int x, int y) {
        model_.PointerMoveOn({Target::Kind::Wall}, x, y, 0);
        ShowModel();
    });
    // The window itself takes the keys; the controls never hold the focus.
    setFocusPolicy(Qt::StrongFocus);
    // Activated before Qt's screen-reader bridge connected, the window is still heard as it comes up.
    TellMissedActivation(this);

    connect(&NotOpenedReports::Get(), &NotOpenedReports::notOpened, this,
            [this](const QUrl& url) { TellNotOpened(url); });

    // The stored records and settings, and the title screen painted from them. The single-copy
    // test has run before the window was made.
    HideTitleBar(this, true);
    recordStore_.Load(play_.records());
    // Only the title screen's controls are made with the window; every other screen makes its own
    // the first time it opens.
    model_.GoTo(Screen::Title);
    ShowModel();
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
    ShowBeforeControls(this, [this] { QWidget::setVisible(true); });
}

void MainWindow::ScreenShown(Screen screen) {
    const bool boardMade = board_.madeBox();  // the board's parts, made next, make it too
    nameBox_.Show();
    mirror_.Apply(model_.TakeChangedControls());
    const ScreenModel& entering = model_.screen(screen);
    // The board and the time panel are the frame's, made as the first screen that shows them opens.
    if (PictureBox* board = board_.madeBox(); board && !entering.ShowsBoard()) board->hide();
    if (PictureBox* panel = wall_.madeTimePanel(); panel && !entering.ShowsTimePanel()) panel->hide();
    if (entering.ShowsBoard()) {
        board_.MakeParts();
        ShowSeen(board_.box());
        // Made now, the board is in front of the wall and behind the note, as made with the window.
        if (!boardMade) notOpenedNote_.KeepInFront();
    }
    if (entering.ShowsTimePanel()) ShowSeen(wall_.timePanel());
    play_.setBoardOnScreen(entering.ShowsBoard());
    if (PictureBox* board = board_.madeBox()) board->setEnabled(entering.BoardTakesClicks());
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
    board_.ShowColour(kBoardColours[records.settings.colour]);
    PaintScreen();
    if (PictureBox* panel = wall_.madeTimePanel()) panel->Refresh();
    model_.ShowSettings();
    // A screen not on the model applies the settings without going through it.
    mirror_.Apply(model_.TakeChangedControls());
    DealGame(records.settings.level + 1);
}

void MainWindow::PaintScreen() {
    model_.PaintScreen();
    if (model_.screen(model_.current()).ShowsWallAtOnce()) wall_.Refresh();
}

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

void MainWindow::ShowGame() {
    const Game& game = play_.game();
    const std::string words = AccessibilityListening(this) ? playScreen_.SpokenChanges(game, dealt_) : std::string();
    dealt_ = false;
    wall_.ShowSeconds(game.elapsedSeconds(), game.bestSeconds());
    SetEnabledQuietly(this, !play_.announcingNewBest());
    if (playScreen_.FollowAnnouncement(play_.announcingNewBest())) ShowModel();
    timers_.Apply(play_.TakeTimerOrders());
    boardParts_.Show(game);
    mirror_.Apply(model_.TakeChangedControls());
    board_.Show(play_.boardChanges());
    play_.BoardShown();
    // What the game did is said after the screen that its end opens.
    spoken_.Say(words);
}

void MainWindow::Tick(GameTimer timer, int ticks) {
    model_.Tick(timer, ticks);
    if (timer == GameTimer::Clock) timers_.PaceClock();
    ShowModel();
}

void MainWindow::SaveRecords() { recordStore_.Save(play_.records()); }

void MainWindow::ReloadRecords() { recordStore_.Reload(play_.records()); }

void MainWindow::OpenHelp() { OpenDocument(HelpPage()); }
void MainWindow::TellNotOpened(const QUrl& url) {
    const QString where = url.isLocalFile() ? ShownText(url.toLocalFile()) : url.toString();
    std::fprintf(stderr, "halvora: could not open %s\n", where.toUtf8().constData());
    const QString line = QStringLiteral("Could not open ") + where;
    notOpenedNote_.Show(line, where);
    spoken_.Say(line.toStdString());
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
    timers_.StopAll();
    hide();
    QCoreApplication::exit(0);
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    const QPoint p = e->position().toPoint() / ZoomFactor();
    model_.PointerMoveOn({WindowModel::PointerTarget::Kind::Window}, p.x(), p.y(), 0);
    ShowModel();
}

void MainWindow::ShowModel() {
    WindowModel::Output out = model_.TakeOutput();
    mirror_.Apply(out.changedControls);
    nameBox_.Show();
    wall_.Show(out.wall);
    spoken_.Tell(out.tellings);
    WatchPointerForKeys();
    for (const PlatformRequest& r : out.requests) {
        switch (r.kind) {
            case PlatformRequest::Kind::OpenHelp: OpenHelp(); break;
            case PlatformRequest::Kind::OpenAbout: OpenAbout(); break;
            case PlatformRequest::Kind::Minimise: showMinimized(); break;
            case PlatformRequest::Kind::End: EndProgram(); break;
            case PlatformRequest::Kind::StartDrag:
                StartWindowDrag(this, mirror_.widget(r.control), QPoint(r.x, r.y) * ZoomFactor());
                break;
            case PlatformRequest::Kind::SaveRecords: SaveRecords(); break;
        }
    }
}

void MainWindow::WatchPointerForKeys() {
    // Every pointer move is watched for, only while the mark shows.
    if (model_.keysInUse() == watchingPointer_) return;
    watchingPointer_ = model_.keysInUse();
    if (watchingPointer_)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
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
    if (model_.keysInUse() && e->type() == QEvent::MouseMove && e->spontaneous()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            model_.EndKeys();
            ShowModel();
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Keys do what a click on the same control would do (the window model's KeyPress); F1 opens the
// help page and Ctrl+Q ends the program.
bool MainWindow::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!isEnabled()) return false;  // the new-best message: no input at all
    const bool meant = model_.KeyPress(NamedKey(key), ModsOf(modifiers));
    ShowModel();
    return meant;
}

}  // namespace hv
