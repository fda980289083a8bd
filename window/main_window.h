#pragma once
// The main window hosts the window model and what shows it: the frame every screen shares (the
// caption bar, the wall, the board), the model's controls as widgets and the screens not yet on
// the model. It hands the pointer, the keys and the timers' ticks to the model and carries out
// what the model asks; the timers, the records on disk and what a screen reader hears are
// classes of their own.

#include "gfx/core/layout.h"
#include "model/best_time_model.h"
#include "model/board_model.h"
#include "model/level_chooser_model.h"
#include "model/play_model.h"
#include "model/record_entry_model.h"
#include "model/settings_model.h"
#include "model/title_model.h"
#include "model/window_model.h"
#include "play/play_controller.h"
#include "shell/board_view.h"
#include "shell/caption_bar.h"
#include "shell/control_mirror.h"
#include "shell/name_box.h"
#include "shell/passing_note.h"
#include "shell/wall.h"
#include "window/game_timers.h"
#include "window/records_on_disk.h"
#include "window/spoken_output.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

namespace hv {

// Reads the system clock for the deal.
uint64_t SystemClockReading();
// The steady clock's reading (see SteadyClock).
int64_t SteadyClockReading();

class MainWindow : public QWidget, private WindowModel::Host, private RecordsSaver {
    Q_OBJECT
public:
    // The sheets are what the window's pictures are drawn from; the records are read from
    // `folder` and saved there, and `seedFolder` (empty: none) gives the starting values of a
    // record file not there yet. Shows the title screen of the stored settings once shown.
    MainWindow(Sheets sheets, const QPixmap& icon, const QString& folder, const QString& seedFolder, Clock clock,
               SteadyClock steadyClock);

    // The screen showing now.
    Screen CurrentScreen() const { return model_.current(); }
    // The game on the board and the records, as the window shows them.
    const Game& game() const { return play_.game(); }
    const BestRecords& records() const override { return play_.records(); }
    // The controller behind them, read only: what it wants of the timers.
    const PlayController& controller() const { return play_; }
    // Ends the program at once; nothing is saved.
    void EndProgram();
    // What a screen reader hears the window called: "Halvora, " and the screen it shows.
    QString spokenName() const { return QString::fromStdString(model_.spokenName()); }
    // The window as a model, read only: its controls, hover and focus.
    const WindowModel& model() const { return model_; }

    void setVisible(bool visible) override;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The window takes the keys but looks the same with or without the focus: no repaint.
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // What the window model asks of the window.
    const Sheets& sheets() const override { return sheets_; }
    void ScreenShown(Screen screen) override;
    PlayController& play() override { return play_; }
    void ApplySettings() override;
    void NewGame(int level) override;
    // The wall behind the current screen, shown at once where that screen asks for it.
    void PaintScreen();
    void ShowGame() override;
    void SaveRecords() override;
    void ReloadRecords() override;
    void OpenHelp();
    void OpenAbout();

    // The settings' looks and a new deal, without the save that applying them begins with.
    void ShowAppliedSettings();
    // A document that could not be opened: a line over the foot of the wall names it for a few
    // seconds, in the caption's colours and font, and the game goes on.
    void TellNotOpened(const QUrl& url);
    // A new deal of `level`, against the best in the records as they are.
    void DealGame(int level);

    // `ticks` of the game's timer, as one timeout of its real one brings them.
    void Tick(GameTimer timer, int ticks);
    // Returns whether the key meant something on the current screen.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // Shows what the model changed and tells what it asks: run after every call into it.
    void ShowModel();
    void WatchPointerForKeys();

    const Sheets sheets_;
    WindowModel model_;
    BoardView board_;
    PlayController play_;
    RecordsOnDisk recordStore_;
    ControlMirror mirror_;
    CaptionBar caption_;
    Wall wall_;
    TitleModel title_;
    BoardModel boardParts_;
    PlayModel playScreen_;
    LevelChooserModel levelChooser_;
    BestTimeTableModel bestTimeTable_{model_};
    BestTimeModel bestTimes_{model_, bestTimeTable_};
    SettingsModel settings_;
    RecordEntryModel recordEntry_{model_, bestTimeTable_};
    NameBox nameBox_{model_, recordEntry_, mirror_, [this] { ShowModel(); }};
    SpokenOutput spoken_;
    bool dealt_ = false;  // a new deal that a screen reader is not told piece by piece

    GameTimers timers_;

    // Every pointer move is watched for while the keys' focus mark shows.
    bool watchingPointer_ = false;

    PassingNote notOpenedNote_{this};
};

}  // namespace hv
