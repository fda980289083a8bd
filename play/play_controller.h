#pragma once
// The layer between the game and the window: it owns the game, the records and the generator;
// it applies what each click and tick of the game returns (drawing the board, storing a new best)
// and has the records saved whenever they change, and it keeps the game's orders to its three
// timers until the front end takes them to its real ones.

#include "board/board_renderer.h"
#include "game/game.h"
#include "play/timer_orders.h"
#include "records/best_store.h"

namespace hv {

// Where the records go when they change: the shell writes them to disk and reports a failure.
class RecordsSaver {
public:
    virtual void SaveRecords() = 0;
    // Takes into the records what another copy of the program saved meanwhile.
    virtual void ReloadRecords() = 0;

protected:
    ~RecordsSaver() = default;
};

class PlayController {
public:
    // The board, its background colour, the piece sheet and the saver belong to the owner and
    // outlive the controller.
    PlayController(Surface& board, const Colour& boardBackground, const Surface& pieceSheet, Random generator,
                   Clock clock, RecordsSaver& saver, TimerIntervals intervals = {});
    PlayController(const PlayController&) = delete;
    PlayController& operator=(const PlayController&) = delete;

    const Game& game() const { return game_; }
    // The screens change the settings here, and the times and names through the records' methods,
    // then call SaveRecords.
    BestRecords& records() { return records_; }
    const BestRecords& records() const { return records_; }
    void SaveRecords() { saver_.SaveRecords(); }

    // The game's orders to its timers since they were last taken, one per timer.
    TimerOrders TakeTimerOrders() {
        const TimerOrders orders = timerOrders_;
        timerOrders_ = {};
        return orders;
    }
    // Whether the game's orders left the timer running.
    bool TimerRunning(GameTimer timer) const { return running_[static_cast<std::size_t>(timer)]; }
    // While the new best is announced the window takes no input.
    bool announcingNewBest() const { return TimerRunning(GameTimer::NewBest); }

    // Where the board changed since the shell last showed it.
    const BoardChanges& boardChanges() const { return renderer_.changes(); }
    void BoardShown() { renderer_.ClearChanges(); }
    // A hidden board is not drawn: the title menu deals a game at every hover change, and the
    // board is drawn whole once, as it shows again. Showing it paints it all, so nothing of it is
    // left to send then.
    void setBoardOnScreen(bool onScreen);

    // A fresh game of `level` (numbered as in kLevels, from 1), against the level's best time.
    GameOutcome NewGame(int level);
    GameOutcome ClickPiece(int piece);
    GameOutcome Tick(GameTimer timer);

private:
    GameOutcome Apply(GameOutcome outcome);

    BestRecords records_;
    Random generator_;
    const Clock clock_;
    Game game_;
    BoardRenderer renderer_;
    bool boardOnScreen_ = true;
    TimerOrders timerOrders_;
    std::array<bool, 3> running_{};
    RecordsSaver& saver_;
};

}  // namespace hv
