#pragma once
// One game on the board, by its rules alone: the deal, turning and matching, the shuffle piece,
// the clock and the end of a game. A click on a piece and the tick of a timer change it, and
// each returns what happened for the caller to draw and to time; nothing here draws or shows.

#include "game/game_outcome.h"
#include "game/levels.h"
#include "game/random.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace hv {

inline constexpr int kTurnFrames = 9;  // turning frames 0..8; the face comes after them

// How long each step of a game lasts, in ms.
struct TimerIntervals {
    int turnMs = 20;       // one turning frame
    int holdMs = 1000;     // a wrong pair held face up
    int clockMs = 1000;    // one second of the game clock
    int newBestMs = 2000;  // the new-best message before record entry
};

// A piece: the top-left corner of its 32 x 32 hit area in board pixels, whether it is still in
// play (a matched pair and the turned shuffle piece are not), whether it takes a click now, and
// the row and column of the level's grid where it stands (a shuffle moves it with its place).
struct Piece {
    int x = 0;
    int y = 0;
    bool inPlay = false;
    bool enabled = true;
    int row = 0;
    int column = 0;
};

// Where a game stands between events. While a piece opens, another may wait face up.
enum class TurnPhase {
    Idle,           // no turn under way, no piece waits
    Opening,        // a piece turns over; frame() is what the next tick draws
    OneWaiting,     // one piece waits face up for its partner
    WrongPairHeld,  // two different faces shown for a moment
    Closing,        // the wrong pair turns back; frame() is what the next tick draws
    Over,           // every piece out of play
};

class Game {
public:
    // The generator and the clock belong to the owner and outlive the game; the clock is read
    // before every draw of a shuffle.
    Game(Random& generator, const Clock& clock, TimerIntervals intervals = {});

    // Deals a game of `level` (numbered as in kLevels, from 1; anything else is taken as the
    // first), played against `bestSeconds`, the level's best time.
    GameOutcome NewGame(int level, int32_t bestSeconds);
    // A click on piece `piece`: ignored unless it takes clicks.
    GameOutcome ClickPiece(int piece);
    GameOutcome Tick(GameTimer timer);
    // Judges the end of the game again, against the level's best as it stands when the game
    // ends (another copy of the program may have changed it since the deal): `endOfGame`, the
    // outcome that ended it, and the best this game played against are set anew.
    void JudgeEndAgainst(int32_t bestSeconds, GameOutcome& endOfGame);

    int level() const { return level_; }
    // The columns of the level's grid, for moving over it by rows.
    int columns() const { return LevelNumbered(level_).grid.columns; }
    int pieceCount() const { return pieceCount_; }
    int kindCount() const { return kindCount_; }
    std::span<const Piece, kMaxPieces> pieces() const { return pieces_; }
    const Piece& piece(int j) const { return pieces_[j]; }
    TurnPhase phase() const { return phase_; }
    // While Opening, the frame the next tick draws (kTurnFrames: the face); while Closing, the
    // frame it draws on both pieces.
    int frame() const { return frame_; }
    // The piece that turns, from its click to the end of its turn (and a wrong pair's back).
    std::optional<int> turningPiece() const;
    std::optional<int> waitingPiece() const { return waitingPiece_; }
    int piecesOutOfPlay() const { return piecesOutOfPlay_; }
    int32_t elapsedSeconds() const { return elapsedSeconds_; }
    // The best time this game plays against; the new one once it is beaten.
    int32_t bestSeconds() const { return bestSeconds_; }
    bool endedWithNewBest() const { return endedWithNewBest_; }
    const TimerIntervals& intervals() const { return intervals_; }

    // Pieces j and j + kindCount() form a pair; a level's shuffle piece has a kind of its own.
    int KindOf(int j) const { return j < kindCount_ ? j : j - kindCount_; }
    bool IsShuffleKind(int kind) const { return LevelNumbered(level_).grid.shuffleKind == kind; }
    bool TakesClick(int j) const { return j >= 0 && j < kMaxPieces && pieces_[j].inPlay && pieces_[j].enabled; }
    // What piece j's cell shows now.
    PieceLook LookOf(int j) const;

private:
    GameOutcome TurnTick();
    GameOutcome ClockTick();
    GameOutcome NewBestTick();
    void ShowFace(GameOutcome& out);
    void PairFound(GameOutcome& out);
    void ShuffleRest(GameOutcome& out);
    void EndOfGameTest(GameOutcome& out);
    void JudgeBest(GameOutcome& out);
    void ShufflePlaces();
    void EnableAll(bool on);
    CellToDraw Cell(int j, PieceLook look) const { return {j, pieces_[j].x, pieces_[j].y, look}; }

    Random& generator_;
    const Clock& clock_;
    const TimerIntervals intervals_;

    int level_ = 1;
    int pieceCount_ = 0;
    int kindCount_ = 0;
    std::array<Piece, kMaxPieces> pieces_{};
    TurnPhase phase_ = TurnPhase::Idle;
    int frame_ = 0;
    int turningPiece_ = 0;
    std::optional<int> waitingPiece_;
    int piecesOutOfPlay_ = 0;
    int32_t elapsedSeconds_ = 0;
    int32_t bestSeconds_ = 0;
    bool endedWithNewBest_ = false;
};

}  // namespace hv
