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
inline constexpr int kFirstColourOption = 2;  // OptionL(2..5): Pink .. Gray
inline constexpr int kColourOptionMarker = 6;
inline constexpr int kFirstLevelOption = 7;  // OptionL(7..10): Easy .. Special
inline constexpr int kLevelOptionMarker = 11;
inline constexpr int kFirstTimeLabel = 4;  // BestL(4..7); the holders' names in BestL(8..11)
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
    std::array<Label*, 4> menub{};
    ImageArea* Icoimg = nullptr;
    Shape* Shape1 = nullptr;
    Label* Cap = nullptr;
    Shape* Shape2 = nullptr;

    // Board and wall.
    PictureBox* main = nullptr;
    Surface back;  // the board's clean background, the source for erasing
    std::array<ImageArea*, kMaxPieces> dou{};
    std::array<Label*, 2> msg{};
    PictureBox* wall = nullptr;
    PictureBox* TimeCover = nullptr;
    PictureBox* NandT = nullptr;
    PictureBox* OptionP = nullptr;
    std::array<Label*, 10> Label1{};
    std::array<Label*, 2> timel{};
    // Only record entry shows the name box: a line edit with a style sheet costs start-up time.
    MadeOnUse<QLineEdit> NameBox{[this] { return MakeNameBox(); }};
    std::array<Label*, 15> BestL{};
    std::array<Label*, 12> OptionL{};
    std::array<Shape*, 2> Shape3{};
    std::array<Label*, 6> MenuL{};

    QTimer* timer = nullptr;
    QTimer* timer2 = nullptr;
    QTimer* Timer1 = nullptr;

    const Sheets sheets;
    // The game, its board, its timers and the records; `best` is the controller's records.
    PlayController play;
    BestRecords& best;
    // The caption button under the pointer and the title item last hovered.
    int btnNo = 0;
    int16_t lastMenu = 0;
    const QString folder;
    const QString seedFolder;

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
    void MenuL_MouseMove(int index);
    void MenuL_Click(int index);

    // The board and its timers.
    void dou_Click(int index);
    void timer_Timer();
    void timer2_Timer();
    void Timer1_Timer();
    // In-game menu and level chooser.
    void Label1_MouseMove(int index);
    void Label1_Click(int index);
    // Settings screen.
    void ShowSettingsScreen();  // title menu item 2
    void OptionL_MouseMove(int index);
    void OptionL_Click(int index);
    void OptionP_MouseMove();
    void OptionP_Click();
    // Best-time screen and record entry.
    void ShowBestTimeScreen();  // title menu item 1
    void ShowRecordEntry();     // the tick of Timer1, after the new-best message
    void BestL_MouseMove(int index);
    void BestL_Click(int index);

    // Caption bar and frame.
    void Cap_MouseDown(int button, int x, int y);
    void Cap_MouseMove();
    void Form_MouseMove();
    void menub_MouseMove(int index);
    void menub_MouseDown(int index);
    void menub_MouseUp(int index);
    void ButtonsNormal();
    void ButtonHover();
    void ButtonPress();
    void ButtonRelease();

    // Keys: what a click on the same control does, through the same handlers. Returns whether
    // the key meant something on the current screen.
    bool Form_KeyDown(int key);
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
    TimerMirror timerSeen_, timer2Seen_, Timer1Seen_;
    std::optional<int32_t> shownSeconds_[2];  // the numbers the time panel shows: the clock, the best
    std::set<std::string> saveErrors_;        // each printed once, not at every save that fails the same way
    BestStore recordStore_;                   // the files behind `best`, in `folder`
};

}  // namespace hv
