/*
 * Runs one game as a state machine: a click opens a piece, turn ticks draw its frames one by one,
 * and when the face comes up the game finds a pair, reshuffles, leaves the piece waiting or holds
 * a wrong pair until it turns back. No timer runs here; each call returns a GameOutcome whose
 * orders the caller carries out, and the next tick relies on that. Until the first deal no piece
 * is in play, so clicks do nothing.
 */
#include "game/game.h"

#include <algorithm>
#include <utility>

namespace hv {

namespace {

// Both helpers leave the unused field at 0, so that looks showing the same thing compare equal.
constexpr PieceLook Frame(int f) { return {false, f, 0}; }
constexpr PieceLook Face(int kind) { return {true, 0, kind}; }

}  // namespace

Game::Game(Random& generator, const Clock& clock, TimerIntervals intervals)
    : generator_(generator),
      clock_(clock),
      intervals_(intervals) {}

// The stored index outlives its turn, so the phase decides whether it still counts.
std::optional<int> Game::turningPiece() const {
    const bool turning =
        phase_ == TurnPhase::Opening || phase_ == TurnPhase::WrongPairHeld || phase_ == TurnPhase::Closing;
    return turning ? std::optional<int>(turningPiece_) : std::nullopt;
}

// Gives what is already on screen, while frame_ names what the next tick draws: one frame behind
// it when opening, one ahead when closing. With frame_ at 7 in Closing, frame 8 is showing. A
// piece out of play stays face up, and an index outside the level looks face down.
PieceLook Game::LookOf(int j) const {
    if (j < 0 || j >= pieceCount_) return Frame(0);
    if (!pieces_[j].inPlay) return Face(KindOf(j));
    const bool turning = turningPiece() == j;
    const bool waiting = waitingPiece_ == j;
    switch (phase_) {
        case TurnPhase::Opening:
            // The click draws nothing; each tick draws the frame it names and moves on.
            if (turning) return Frame(std::max(frame_ - 1, 0));
            break;
        case TurnPhase::Closing:
            if (turning || waiting) return Frame(frame_ + 1);
            break;
        case TurnPhase::WrongPairHeld:
            if (turning) return Face(KindOf(j));
            break;
        default: break;
    }
    return waiting ? Face(KindOf(j)) : Frame(0);
}

// Pieces out of play are switched too; TakesClick also asks for inPlay, so they still refuse
// clicks.
void Game::EnableAll(bool on) {
    for (int j = 0; j < pieceCount_; ++j) pieces_[j].enabled = on;
}

void Game::ShufflePlaces() {
    const int last = pieceCount_ - 1;
    // With a single piece the bound below would be -1, an index outside the array.
    if (last < 1) return;
    for (int i = 0; i <= last; ++i) {
        generator_.Reseed(clock_());
        const float u = generator_.Next();
        // Computed in double and bounded, so that no rounding can ever pick the last piece.
        const int a = std::min(static_cast<int>(static_cast<double>(u) * last), last - 1);
        // Only the place moves: the index, and with it the kind and the play state, stays. Pieces
        // already out of play take part, so they may change places too.
        std::swap(pieces_[a].x, pieces_[i].x);
        std::swap(pieces_[a].y, pieces_[i].y);
        std::swap(pieces_[a].row, pieces_[i].row);
        std::swap(pieces_[a].column, pieces_[i].column);
    }
}

GameOutcome Game::NewGame(int level, int32_t bestSeconds) {
    GameOutcome out;
    out.turnTimer = TimerOrder::Stop();
    out.clockTimer = TimerOrder::Stop();
    out.board = BoardRedraw::Dealt;
    // Read before the reset below, so that a clock already at 0 is not reported as changed.
    out.clockChanged = elapsedSeconds_ != 0;
    phase_ = TurnPhase::Idle;
    frame_ = 0;
    waitingPiece_.reset();
    piecesOutOfPlay_ = 0;
    elapsedSeconds_ = 0;
    endedWithNewBest_ = false;

    level_ = DealtLevel(level);
    const LevelGrid& grid = LevelNumbered(level_).grid;
    pieceCount_ = grid.pieceCount();
    kindCount_ = grid.kinds;
    for (int j = 0; j < pieceCount_; ++j) {
        Piece& p = pieces_[j];
        p.row = j / grid.columns;
        p.column = j % grid.columns;
        // On the 4-column easy grid, piece 5 gets row 1, column 1, so x = 40 + 64 = 104 and y =
        // 80.
        p.x = (p.row == 0 ? grid.x0Row0 : grid.x0) + grid.pitch * p.column;
        p.y = grid.rowY[p.row];
    }
    bestSeconds_ = bestSeconds;
    // The pieces beyond the level keep their places and leave play.
    for (int j = 0; j < kMaxPieces; ++j) {
        pieces_[j].inPlay = j < pieceCount_;
        if (j < pieceCount_) pieces_[j].enabled = true;
    }
    ShufflePlaces();
    return out;
}

GameOutcome Game::ClickPiece(int piece) {
    GameOutcome out;
    if (!TakesClick(piece)) return out;
    turningPiece_ = piece;
    // Blocks clicks on the whole board until this turn is settled, so only one piece opens at a
    // time. A piece already waiting stays in waitingPiece_.
    EnableAll(false);
    phase_ = TurnPhase::Opening;
    frame_ = 0;
    // Every click switches the clock on; one that runs keeps its second.
    out.clockTimer = TimerOrder::Start(intervals_.clockMs);
    out.turnTimer = TimerOrder::Start(intervals_.turnMs);
    return out;
}

GameOutcome Game::Tick(GameTimer timer) {
    switch (timer) {
        case GameTimer::Turn: return TurnTick();
        case GameTimer::Clock: return ClockTick();
        case GameTimer::NewBest: return NewBestTick();
    }
    return {};
}

GameOutcome Game::TurnTick() {
    GameOutcome out;
    switch (phase_) {
        case TurnPhase::Opening:
            // Nine ticks draw frames 0 to 8; the tenth finds frame_ at 9 and shows the face.
            if (frame_ < kTurnFrames) {
                out.Draw(Cell(turningPiece_, Frame(frame_)));
                ++frame_;
            } else {
                ShowFace(out);
            }
            break;
        case TurnPhase::WrongPairHeld:
        case TurnPhase::Closing: {
            // Both turn back from the last turning frame, one frame a tick.
            const int f = phase_ == TurnPhase::WrongPairHeld ? kTurnFrames - 1 : frame_;
            // The first of these ticks ends the long hold, so the timer must go back to the short
            // turning interval. The last one, at frame 0, overrides this with a stop.
            out.turnTimer = TimerOrder::Restart(intervals_.turnMs);
            out.Draw(Cell(turningPiece_, Frame(f)));
            // Both phases are entered only with a piece waiting, so the optional holds a value
            // here.
            out.Draw(Cell(*waitingPiece_, Frame(f)));
            if (f == 0) {
                out.turnTimer = TimerOrder::Stop();
                phase_ = TurnPhase::Idle;
                waitingPiece_.reset();
                EnableAll(true);
            } else {
                phase_ = TurnPhase::Closing;
                frame_ = f - 1;
            }
            break;
        }
        default: break;  // no turn under way
    }
    return out;
}

void Game::ShowFace(GameOutcome& out) {
    const int k = KindOf(turningPiece_);
    // The cell takes the piece's place now, before a shuffle below can move it.
    out.Draw(Cell(turningPiece_, Face(k)));
    // Tested first, so a shuffle piece never counts as half of a wrong pair, even while another
    // piece waits.
    if (IsShuffleKind(k)) {
        ShuffleRest(out);
    } else if (waitingPiece_ && KindOf(*waitingPiece_) == k) {
        PairFound(out);
    } else if (!waitingPiece_) {
        EnableAll(true);
        waitingPiece_ = turningPiece_;
        // Must follow EnableAll. Clicked again, the waiting piece would match its own kind and
        // count as a pair.
        pieces_[turningPiece_].enabled = false;
        phase_ = TurnPhase::OneWaiting;
    } else {
        // Both stay face up for one long tick, then turn back.
        phase_ = TurnPhase::WrongPairHeld;
        out.turnTimer = TimerOrder::Restart(intervals_.holdMs);
        // Returns early so that the stop below does not cancel the hold just ordered.
        return;
    }
    out.turnTimer = TimerOrder::Stop();
}

void Game::PairFound(GameOutcome& out) {
    pieces_[turningPiece_].inPlay = false;
    pieces_[*waitingPiece_].inPlay = false;
    piecesOutOfPlay_ += 2;
    out.pairFound = true;
    EnableAll(true);
    waitingPiece_.reset();
    phase_ = TurnPhase::Idle;
    // Comes after the phase is set to Idle, because the end of the game replaces it with Over.
    EndOfGameTest(out);
}

void Game::ShuffleRest(GameOutcome& out) {
    piecesOutOfPlay_ += 1;
    EnableAll(true);
    // A piece that waited face up goes back face down without its partner and stays in play.
    waitingPiece_.reset();
    pieces_[turningPiece_].inPlay = false;
    ShufflePlaces();
    out.board = BoardRedraw::Reshuffled;
    phase_ = TurnPhase::Idle;
    // Turned as the last piece in play, the shuffle piece ends the game like a last pair.
    EndOfGameTest(out);
}

void Game::EndOfGameTest(GameOutcome& out) {
    // A special deal has 49 pieces: 24 pairs make 48, and the shuffle piece makes the last one.
    if (piecesOutOfPlay_ < pieceCount_) return;
    phase_ = TurnPhase::Over;
    out.gameOver = true;
    out.clockTimer = TimerOrder::Stop();
    JudgeBest(out);
}

void Game::JudgeEndAgainst(int32_t bestSeconds, GameOutcome& endOfGame) {
    if (phase_ != TurnPhase::Over || !endOfGame.gameOver) return;
    bestSeconds_ = bestSeconds;
    endedWithNewBest_ = false;
    // Withdraws the first verdict before judging again. With 50 seconds played, a best of 60 at
    // the deal gave a new best; against 45 now there is none. The order goes back to Leave, which
    // stops nothing, so this has to run before the caller applies the outcome's timers.
    endOfGame.newBestSeconds.reset();
    endOfGame.newBestTimer = TimerOrder{};
    JudgeBest(endOfGame);
}

void Game::JudgeBest(GameOutcome& out) {
    // An equal time is no new best. bestSeconds_ is overwritten here, so judging again needs the
    // level's best handed in anew.
    if (elapsedSeconds_ < bestSeconds_) {
        bestSeconds_ = elapsedSeconds_;
        endedWithNewBest_ = true;
        out.newBestSeconds = elapsedSeconds_;
        out.newBestTimer = TimerOrder::Start(intervals_.newBestMs);
    }
}

GameOutcome Game::ClockTick() {
    GameOutcome out;
    // The game's time is a count of these ticks; clock_ is read only to seed shuffles.
    ++elapsedSeconds_;
    out.clockChanged = true;
    return out;
}

GameOutcome Game::NewBestTick() {
    GameOutcome out;
    // The announcement takes a single tick, so the timer is stopped at its first.
    out.newBestTimer = TimerOrder::Stop();
    out.announcementOver = true;
    return out;
}

}  // namespace hv
