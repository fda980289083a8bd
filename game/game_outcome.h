#pragma once
// What one click or tick did to a game, for the caller to apply: the cells to draw, the
// timers to start or stop, and the events of the game (a pair, the shuffle, the end, a new best).

#include <array>
#include <cstdint>
#include <optional>

namespace hv {

// The three timers a game runs on.
enum class GameTimer { Turn, Clock, NewBest };

// What a call asks of one timer. Start leaves a timer that already runs alone; Restart makes
// its period count afresh from now, at the interval given.
struct TimerOrder {
    enum class Kind { Leave, Start, Restart, Stop };
    Kind kind = Kind::Leave;
    int intervalMs = 0;

    static TimerOrder Start(int ms) { return {Kind::Start, ms}; }
    static TimerOrder Restart(int ms) { return {Kind::Restart, ms}; }
    static TimerOrder Stop() { return {Kind::Stop, 0}; }
};

// What a piece's cell shows: a turning frame (frame 0 is the piece face down) or its face.
struct PieceLook {
    bool faceUp = false;
    int frame = 0;  // 0..8, when face down or turning
    int kind = 0;   // when face up
    friend bool operator==(const PieceLook&, const PieceLook&) = default;
};

// One cell to draw afresh: erased to the board colour, then the look drawn on it. The place is
// the piece's hit-area corner at the moment of drawing.
struct CellToDraw {
    int piece = 0;
    int x = 0, y = 0;
    PieceLook look;
};

// Whether the whole board is to be drawn after the cells: a deal clears it and draws every piece
// face down; a reshuffle draws every piece at its new place over what is there.
enum class BoardRedraw { None, Dealt, Reshuffled };

struct GameOutcome {
    std::array<CellToDraw, 2> cells{};
    int cellCount = 0;
    BoardRedraw board = BoardRedraw::None;

    TimerOrder turnTimer;
    TimerOrder clockTimer;
    TimerOrder newBestTimer;

    bool pairFound = false;
    bool gameOver = false;
    std::optional<int32_t> newBestSeconds;  // the time that beat the level's best
    bool clockChanged = false;              // elapsed seconds moved on
    bool announcementOver = false;          // the new best has been shown long enough: record entry

    void Draw(const CellToDraw& cell) { cells[cellCount++] = cell; }
};

}  // namespace hv
