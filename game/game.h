#pragma once
// One game on the board: the deal, turning and matching, the shuffle piece, the clock and the
// end of a game. Plain C++: time arrives as ticks, randomness through Random, the screen,
// the disk and the clock through the GameHost that the shell gives.

#include "game/random.h"
#include "game/timer_state.h"
#include "gfx/core/layout.h"
#include "gfx/core/surface.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace hv {

inline constexpr int kPieceCount = 49;
inline constexpr int kNoKind = 100;  // openKind when no piece waits face up

// The timers' intervals in ms: a turning frame, a wrong pair held face up, a second of the clock,
// and the new-best message before record entry.
inline constexpr int kTurnMs = 20;
inline constexpr int kHoldMs = 1000;
inline constexpr int kClockMs = 1000;
inline constexpr int kMessageMs = 2000;

// One hit area dou(i) on the board: its top-left corner in board pixels and its flags.
struct Piece {
    int x = 0;
    int y = 0;
    bool visible = false;
    bool enabled = true;
};

// What the game needs from the rest of the program. A constructor argument, so that a game
// cannot be made without a clock to deal from or a place to save to.
class GameHost {
public:
    virtual void PaintScreen() = 0;  // repaint the wall behind the current screen
    // A new best time of the level (0..3) is in the records: write them, with that level's
    // holder cleared until the player names one, so the files never pair the time with the
    // previous holder's name.
    virtual void SaveNewBest(int levelIndex) = 0;
    virtual uint64_t ClockReading() = 0;  // a reading of the system clock, for reseeding

protected:
    ~GameHost() = default;
};

// What of the board the game drew since the shell last showed it: a few rectangles, or all of
// it. The shell sends only these to the screen; the board's stored picture is whole either way.
struct BoardChanges {
    static constexpr int kMaxRects = 128;  // the runs of a tick's two cells
    bool whole = false;
    int count = 0;
    std::array<Rect, kMaxRects> rects{};

    // A rectangle already listed is not listed twice; past the limit the whole board is taken.
    void Add(const Rect& r);
    void All() { whole = true; }
    void Clear() {
        whole = false;
        count = 0;
    }
};

class Game {
public:
    // The surfaces, the best seconds of the four levels (read here, and written at a new best)
    // and the host belong to the owner and outlive the game.
    Game(Surface& main, const Surface& back, const Surface& cpic, std::span<int32_t, 4> bestTimes, GameHost& host);

    int level = 1;  // 1 Easy .. 4 Special

    // The game state, named as the layout names it.
    int16_t lastCell = 0;
    int16_t kindCount = 0;
    std::array<int8_t, 26> kinds{};
    int16_t step = 0;
    int turnCell = 0;
    int openCell = 0;
    int16_t openKind = 0;
    int16_t doneCount = 0;
    int32_t elapsed = 0;

    std::array<Piece, kPieceCount> dou{};

    TimerState timer;   // turning animation
    TimerState timer2;  // game clock, 1000 ms
    TimerState Timer1;  // new-best message to record entry, 2000 ms

    // Controls the game sets; the shell shows them after each handler.
    std::string timel0 = "0";  // clock label
    std::string timel1;        // best time of the level
    bool msgVisible = false;   // "BEST TIME !!" and "Congratulations !"
    bool windowEnabled = true;
    bool mainRefresh = false;  // set when main has been drawn and is to be shown
    BoardChanges mainChanges;  // where, since the shell last cleared it

    Random random;

    void NewGame();
    void DrawBoard();
    void dou_Click(int index);
    void timer_Timer();
    void timer2_Timer();
    void PairFound();
    void ShuffleRest();
    // The tick of Timer1: switch it off and enable the window again. The shell goes on to
    // record entry.
    void Timer1_Timer();

    // The kind of piece j.
    int KindOf(int j) const;
    // Whether piece j takes a click now (visible and enabled; the board and window enabled
    // are the shell's to add).
    bool TakesClick(int j) const { return dou[j].visible && dou[j].enabled; }

private:
    void ShufflePositions();
    void DrawFrame(int cell, int frame);
    void EraseCell(int cell);
    void EnableAll(bool on);
    void EndOfGameTest();

    Surface& main_;
    const Surface& back_;
    const Surface& cpic_;
    std::span<int32_t, 4> bestTimes_;
    GameHost& host_;
};

}  // namespace hv
