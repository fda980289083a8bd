#pragma once
// The main window: its caption bar, the wall every screen is painted on, the board, the
// hidden sheets, the three timers and the label arrays. The layout is built in form1.cpp;
// the handlers of each screen live in their own files under screens/ and frame/.

#include "gfx/core/painter.h"
#include "gfx/core/sheets.h"
#include "gfx/ui/controls.h"
#include "play/play_controller.h"
#include "screens/screen.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace hv {

// Indexes into the control arrays, named where the screens compute with them.
inline constexpr int kFirstGameWord = 2;      // Label1(2..4): New Game, Game Level, Title
inline constexpr int kFirstLevelEntry = 5;    // Label1(5..8): the level chooser's Easy .. Special
inline constexpr int kLevelMarker = 9;        // Label1(9)
inline constexpr int kFirstColourOption = 2;  // settingsLabels(2..5): Pink .. Gray
inline constexpr int kColourOptionMarker = 6;
inline constexpr int kFirstLevelOption = 7;  // settingsLabels(7..10): Easy .. Special
inline constexpr int kLevelOptionMarker = 11;
inline constexpr int kFirstTimeLabel = 4;  // bestTimeLabels(4..7); the holders' names in bestTimeLabels(8..11)
inline constexpr int kFirstNameLabel = 8;
inline constexpr int kClearButton = 12, kTableTitleButton = 13, kOkButton = 14;

// A control made the first time it is used rather than with the window.
template <class T>
class MadeOnUse {
public:
    explicit MadeOnUse(std::function<T*()> make) : make_(std::move(make)) {}
    T* get() const {
        if (!made_) made_ = make_();
        return made_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    // The control if it has been made, without making it.
    const T* made() const { return made_; }

private:
    std::function<T*()> make_;
    mutable T* made_ = nullptr;
};

// What PaintScreen puts on the wall behind each screen.
WallContent WallBehind(Screen screen);

// Reads the system clock for the deal.
uint64_t SystemClockReading();

class Form1 : public QWidget, private RecordsSaver {
    Q_OBJECT
public:
    // The sheets are the window's hidden blit sources; folder is where the records live, and
    // seedFolder (empty: none) gives the starting values of a record file not there yet.
    Form1(Sheets sheets, const QPixmap& icon, QString folder, QString seedFolder, Clock clock);

    // Caption bar.
    std::array<Label*, 4> captionButtons{};
    ImageArea* captionIcon = nullptr;
    Shape* windowBorder = nullptr;
    Label* captionTitle = nullptr;
    Shape* captionBackground = nullptr;

    // Board and wall.
    PictureBox* board = nullptr;
    Surface boardBackground;  // the board's clean background, the source for erasing
    std::array<ImageArea*, kMaxPieces> pieceAreas{};
    std::array<Label*, 2> newBestLabels{};
    PictureBox* wall = nullptr;
    PictureBox* timePanel = nullptr;
    PictureBox* bestTimeTable = nullptr;
    PictureBox* settingsPanel = nullptr;
    std::array<Label*, 10> Label1{};
    std::array<Label*, 2> timeLabels{};
    // Only record entry shows the name box: a line edit with a style sheet costs start-up time.
    MadeOnUse<QLineEdit> nameBox{[this] { return MakeNameBox(); }};
    std::array<Label*, 15> bestTimeLabels{};
    std::array<Label*, 12> settingsLabels{};
    std::array<Shape*, 2> settingsFrames{};
    std::array<Label*, 6> titleMenuItems{};

    QTimer* turnTimer = nullptr;
    QTimer* clockTimer = nullptr;
    QTimer* newBestTimer = nullptr;

    const Sheets sheets;
    // The game, its board, its timers and the records; `best` is the controller's records.
    PlayController play;
    BestRecords& best;
    // The caption button under the pointer and the title item last hovered.
    int hoveredCaptionButton = 0;
    int16_t lastHoveredMenuItem = 0;
    const QString folder;
    const QString seedFolder;

    // The game on the board and the records, as the window shows them.
    const Game& game() const { return play.game(); }
    const BestRecords& records() const { return play.records(); }

    // The screen showing now; only ShowScreen changes it.
    Screen CurrentScreen() const { return screen_; }
    // Makes `screen` the current one: shows exactly its controls and hides every other screen's.
    // Paints nothing: each move between screens paints the wall the new one needs.
    void ShowScreen(Screen screen);

    // Start-up and the screen flow.
    void Form_Load();
    void ApplySettings();
    void wall_MouseMove();
    void PaintWall();
    void PaintScreen();
    void SaveBest();
    // A fresh game of `level` behind the current screen, whose wall is repainted first.
    void NewGame(int level);

    // Title menu.
    void HoverTitleMenuItem(int index);
    void ClickTitleMenuItem(int index);

    // The board and its timers.
    void ClickPieceArea(int index);
    void TurnTimerTick();
    void ClockTimerTick();
    void NewBestTimerTick();
    // In-game menu and level chooser.
    void Label1_MouseMove(int index);
    void Label1_Click(int index);
    // Settings screen.
    void ShowSettingsScreen();  // title menu item 2
    void HoverSettingsLabel(int index);
    void ClickSettingsLabel(int index);
    void HoverSettingsPanel();
    void ClickSettingsPanel();
    // Best-time screen and record entry.
    void ShowBestTimeScreen();  // title menu item 1
    void ShowRecordEntry();     // the tick of newBestTimer, after the new-best message
    void HoverBestTimeLabel(int index);
    void ClickBestTimeLabel(int index);

    // Caption bar and frame.
    void PressCaptionTitle(int button, int x, int y);
    void HoverCaptionTitle();
    void PointerOverWindow();
    void HoverCaptionButton(int index);
    void PressCaptionButton(int index);
    void ReleaseCaptionButton(int index);
    void ButtonsNormal();
    void ButtonHover();
    void ButtonPress();
    void ButtonRelease();

    // Keys: what a click on the same control does, through the same handlers. Returns whether
    // the key meant something on the current screen.
    bool HandleKey(int key);
    // Where the keyboard's ring stands on the board, while it shows.
    bool FocusRingShown() const { return !ring_->isHidden(); }
    QPoint FocusRingAt() const { return ring_->pos(); }
    // How a screen reader names piece j: "face down", its face, "turning", or its face out of play.
    QString PieceName(int j) const;

    // Shows what the game changed: pieces, labels, messages, the window's enabled state,
    // the timers and the board. Run after every call of the controller.
    void SyncGame();
    // Ends the program at once; nothing is saved.
    void EndProgram();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The window takes the keys but looks the same with or without the focus: no repaint.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void SaveRecords() override { SaveBest(); }
    void BuildCaptionBar(const QPixmap& icon);
    void BuildBoard();
    void BuildWall();
    void NameControls();
    void ListScreenControls();
    Screen screen_ = Screen::Title;
    // The controls each screen shows, besides the caption bar and the wall that all of them show.
    std::array<std::vector<QWidget*>, kScreenCount> screenControls_;
    // Keyboard play: the focus of the current screen, moved by arrows; its mark shows from the
    // first arrow key to the next pointer move.
    void ShowKeyFocus();
    void EndKeys();
    void MoveBoardFocus(int key);
    std::vector<int> BoardOrder() const;
    int FocusedPiece() const;
    bool keysInUse_ = false;
    Screen keyScreen_ = Screen::Title;
    int keyItem_ = 0;  // title item, level entry, settings entry or best-time button
    int keyCell_ = 0;  // place on the board, in reading order
    FocusRing* ring_ = nullptr;
    QLineEdit* MakeNameBox();

    struct TimerMirror {
        uint32_t restarts = 0;
    };
    void Mirror(QTimer* q, const TimerState& s, TimerMirror& m);
    TimerMirror turnTimerSeen_, clockTimerSeen_, newBestTimerSeen_;
    std::optional<int32_t> shownSeconds_[2];  // the numbers the time panel shows: the clock, the best
    std::set<std::string> saveErrors_;        // each printed once, not at every save that fails the same way
    BestStore recordStore_;                   // the files behind `best`, in `folder`
};

}  // namespace hv
