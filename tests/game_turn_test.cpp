// Turning and matching, tick by tick: what each tick draws, where the timers and the phase of
// the turn stand and which pieces take clicks; the shuffle piece; the timing on the event loop.

#include "game/game.h"
#include "tests/game_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace hv {
namespace {

using testing::Rig;

std::set<int> Takers(const Rig& r) {
    std::set<int> s;
    for (int j = 0; j < kMaxPieces; ++j)
        if (r.g.TakesClick(j)) s.insert(j);
    return s;
}

std::set<int> AllBut(const Rig& r, std::set<int> out) {
    std::set<int> s;
    for (int j = 0; j < r.g.pieceCount(); ++j)
        if (!out.count(j)) s.insert(j);
    return s;
}

// Every piece shows `looks[j]`, or lies face down when not named; nothing else is drawn.
void ExpectBoard(const Rig& r, const std::map<int, std::string>& looks) {
    for (int j = 0; j < r.g.pieceCount(); ++j) {
        const auto it = looks.find(j);
        const std::string want = it == looks.end() ? "frame 0" : it->second;
        EXPECT_TRUE(r.Shows(j, want)) << "piece " << j << " shows " << r.Cell(j) << ", want " << want;
    }
    EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.board));
}

std::string Face(int k) { return "face " + std::to_string(k); }
std::string Frame(int f) { return "frame " + std::to_string(f); }

struct After {
    TurnPhase phase;
    int frame;  // what the next tick draws, while Opening or Closing
    int interval;
    bool timerOn;
};

void ExpectTurn(const Rig& r, After a) {
    EXPECT_EQ(r.g.phase(), a.phase);
    if (a.phase == TurnPhase::Opening || a.phase == TurnPhase::Closing) {
        EXPECT_EQ(r.g.frame(), a.frame);
    }
    EXPECT_EQ(r.turnTimer().interval, a.interval);
    EXPECT_EQ(r.turnTimer().enabled, a.timerOn);
}

// Ticks 1..9 of an opening of piece j: frame f on it, nothing takes a click, and the tick
// names the board as changed.
void WalkOpening(Rig& r, int j, std::map<int, std::string> looks) {
    for (int f = 0; f <= 8; ++f) {
        SCOPED_TRACE("opening tick, frame " + std::to_string(f));
        r.play.BoardShown();
        const GameOutcome out = r.TurnTick();
        ExpectTurn(r, {TurnPhase::Opening, f + 1, 20, true});
        EXPECT_EQ(out.cellCount, 1);
        EXPECT_TRUE(Takers(r).empty());
        looks[j] = Frame(f);
        ExpectBoard(r, looks);
    }
}

TEST(Turn, FirstPieceOpensAndWaits) {
    Rig r(1);
    const int p = 6, k = r.g.KindOf(p);
    r.play.ClickPiece(p);
    EXPECT_TRUE(r.turnTimer().enabled);
    EXPECT_TRUE(r.clockTimer().enabled);
    EXPECT_EQ(r.g.turningPiece(), p);
    EXPECT_TRUE(Takers(r).empty());
    WalkOpening(r, p, {});
    r.TurnTick();
    ExpectTurn(r, {TurnPhase::OneWaiting, 0, 20, false});
    EXPECT_EQ(Takers(r), AllBut(r, {p}));
    EXPECT_EQ(r.g.waitingPiece(), p);
    EXPECT_EQ(r.g.turningPiece(), std::nullopt);
    ExpectBoard(r, {{p, Face(k)}});

    // The waiting piece takes no click, and a click delivered anyway changes nothing.
    const GameOutcome out = r.play.ClickPiece(p);
    EXPECT_EQ(out.turnTimer.kind, TimerOrder::Kind::Leave);
    EXPECT_FALSE(r.turnTimer().enabled);
    EXPECT_EQ(r.g.phase(), TurnPhase::OneWaiting);
    EXPECT_EQ(Takers(r), AllBut(r, {p}));
}

TEST(Turn, PairGoesOutOfPlayFaceUp) {
    Rig r(2);
    const int p = 4, q = r.Partner(p), k = r.g.KindOf(p);
    r.Turn(p);
    r.play.ClickPiece(q);
    EXPECT_TRUE(Takers(r).empty());
    WalkOpening(r, q, {{p, Face(k)}});
    const GameOutcome out = r.TurnTick();
    EXPECT_TRUE(out.pairFound);
    EXPECT_FALSE(out.gameOver);
    ExpectTurn(r, {TurnPhase::Idle, 0, 20, false});
    EXPECT_FALSE(r.g.piece(p).inPlay);
    EXPECT_FALSE(r.g.piece(q).inPlay);
    EXPECT_EQ(Takers(r), AllBut(r, {p, q}));
    EXPECT_EQ(r.g.waitingPiece(), std::nullopt);
    EXPECT_EQ(r.g.piecesOutOfPlay(), 2);
    ExpectBoard(r, {{p, Face(k)}, {q, Face(k)}});

    // The next click starts a fresh try: its piece waits, the pair stays on view.
    const int n = 9;
    r.Turn(n);
    EXPECT_EQ(r.g.waitingPiece(), n);
    EXPECT_EQ(Takers(r), AllBut(r, {p, q, n}));
    ExpectBoard(r, {{p, Face(k)}, {q, Face(k)}, {n, Face(r.g.KindOf(n))}});
}

TEST(Turn, WrongPairIsHeldThenTurnsBack) {
    Rig r(3);
    const int p = 2, q = 3;  // kinds 2 and 3
    const int kp = r.g.KindOf(p), kq = r.g.KindOf(q);
    ASSERT_NE(kp, kq);
    r.Turn(p);
    r.play.ClickPiece(q);
    WalkOpening(r, q, {{p, Face(kp)}});

    const uint32_t restarts = r.turnTimer().restarts;
    r.TurnTick();
    ExpectTurn(r, {TurnPhase::WrongPairHeld, 0, 1000, true});
    EXPECT_GT(r.turnTimer().restarts, restarts) << "the hold must count a fresh period";
    EXPECT_TRUE(Takers(r).empty());
    ExpectBoard(r, {{p, Face(kp)}, {q, Face(kq)}});

    for (int f = 8; f >= 0; --f) {
        SCOPED_TRACE("closing tick, frame " + std::to_string(f));
        r.TurnTick();
        const bool last = f == 0;
        ExpectTurn(r, {last ? TurnPhase::Idle : TurnPhase::Closing, f - 1, 20, !last});
        EXPECT_EQ(Takers(r), last ? AllBut(r, {}) : std::set<int>{});
        ExpectBoard(r, {{p, Frame(f)}, {q, Frame(f)}});
    }
    EXPECT_EQ(r.g.waitingPiece(), std::nullopt);
    EXPECT_EQ(r.g.piecesOutOfPlay(), 0);

    // Either piece may be chosen again at once, from frame 0.
    r.play.ClickPiece(q);
    r.TurnTick();
    ExpectBoard(r, {{q, Frame(0)}});
    EXPECT_EQ(r.g.frame(), 1);
}

// The phase of a turn never depends on the timers' intervals: with the hold as short as a
// frame, or a frame as long as the hold, a first piece still comes to rest and waits, a pair
// still leaves play and a wrong pair still turns back. (The clock is kept out of the way, so
// that every tick here is one of the turning timer.)
TEST(Turn, PhasesDoNotDependOnTheIntervals) {
    struct Case {
        const char* name;
        TimerIntervals intervals;
    };
    const Case cases[] = {{"hold as short as a frame", {20, 20, 1000, 2000}},
                          {"frame as long as the hold", {1000, 1000, 100000, 2000}},
                          {"the usual frame and hold", {20, 1000, 100000, 2000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(1, 1, c.intervals);
        const int turn = c.intervals.turnMs, hold = c.intervals.holdMs;
        const int p = 0, q = 1;  // kinds 0 and 1: a wrong pair
        std::vector<TurnPhase> phases;
        auto ticks = [&](int n) {
            for (int i = 0; i < n; ++i) {
                ASSERT_TRUE(r.Step());
                phases.push_back(r.g.phase());
            }
        };
        r.Click(p);
        ticks(10);
        EXPECT_EQ(phases.back(), TurnPhase::OneWaiting) << "the first piece stops turning";
        EXPECT_FALSE(r.turnTimer().enabled);
        r.Click(q);
        const int64_t clicked = r.now;
        ticks(10);
        EXPECT_EQ(phases.back(), TurnPhase::WrongPairHeld);
        ticks(9);
        EXPECT_EQ(phases.back(), TurnPhase::Idle);
        EXPECT_FALSE(r.turnTimer().enabled);
        EXPECT_EQ(r.now - clicked, 10 * turn + hold + 8 * turn);
        EXPECT_TRUE(r.Shows(p, "frame 0") && r.Shows(q, "frame 0"));

        const std::vector<TurnPhase> want = [] {
            std::vector<TurnPhase> v(9, TurnPhase::Opening);
            v.push_back(TurnPhase::OneWaiting);
            v.insert(v.end(), 9, TurnPhase::Opening);
            v.push_back(TurnPhase::WrongPairHeld);
            v.insert(v.end(), 8, TurnPhase::Closing);
            v.push_back(TurnPhase::Idle);
            return v;
        }();
        EXPECT_EQ(phases, want);

        r.Click(p);
        ticks(10);
        r.Click(r.Partner(p));
        ticks(10);
        EXPECT_EQ(r.g.phase(), TurnPhase::Idle);
        EXPECT_EQ(r.g.piecesOutOfPlay(), 2);
        EXPECT_FALSE(r.turnTimer().enabled);
    }
}

// Since the board was last shown, the controller drew only inside these cells.
void ExpectChangesWithin(const Rig& r, std::initializer_list<int> pieces) {
    const BoardChanges& c = r.play.boardChanges();
    ASSERT_FALSE(c.whole) << "a tick must not send the whole board";
    for (int i = 0; i < c.count; ++i) {
        const Rect& a = c.rects[i];
        bool inside = false;
        for (int j : pieces) {
            const int x = r.g.piece(j).x + 4, y = r.g.piece(j).y + 4;
            inside |= a.x >= x && a.y >= y && a.x + a.w <= x + 24 && a.y + a.h <= y + 24;
        }
        EXPECT_TRUE(inside) << "rectangle " << a.x << "," << a.y << " " << a.w << "x" << a.h;
    }
}

TEST(Turn, TicksNameOnlyTheirCellsForTheScreen) {
    Rig r(3);
    const int p = 2, q = 3;  // a wrong pair: opening, face, hold and closing ticks
    r.Turn(p);
    r.play.ClickPiece(q);
    for (int s = 0; s <= 18; ++s) {
        SCOPED_TRACE("tick " + std::to_string(s));
        r.play.BoardShown();
        const bool closing = r.g.phase() == TurnPhase::WrongPairHeld || r.g.phase() == TurnPhase::Closing;
        const Surface before = r.board;
        r.TurnTick();
        if (closing) {
            ExpectChangesWithin(r, {p, q});
        } else {
            ExpectChangesWithin(r, {q});
        }
        // Only what changed is named: every named row begins and ends with a changed pixel,
        // and a tick that changes nothing (frame 0 over frame 0) names nothing.
        const BoardChanges& c = r.play.boardChanges();
        for (int i = 0; i < c.count; ++i)
            for (int y = c.rects[i].y; y < c.rects[i].y + c.rects[i].h; ++y) {
                const int x0 = c.rects[i].x, x1 = c.rects[i].x + c.rects[i].w - 1;
                EXPECT_NE(before.pixel(x0, y), r.board.pixel(x0, y)) << x0 << "," << y;
                EXPECT_NE(before.pixel(x1, y), r.board.pixel(x1, y)) << x1 << "," << y;
            }
        if (before == r.board) {
            EXPECT_EQ(c.count, 0);
        }
    }
    EXPECT_FALSE(r.turnTimer().enabled);
    // A deal redraws the whole board, and says so.
    r.play.BoardShown();
    r.NewGame();
    EXPECT_TRUE(r.play.boardChanges().whole);
}

TEST(Turn, TimingOnTheEventLoop) {
    Rig r(1);
    const int p = 0, q = 1;
    r.Click(p);
    while (!r.Shows(p, Face(r.g.KindOf(p)))) ASSERT_TRUE(r.Step());
    EXPECT_EQ(r.now, 200);
    EXPECT_FALSE(r.turnTimer().enabled);

    r.RunFor(300);  // t = 500: the clock has not ticked yet
    EXPECT_EQ(r.g.elapsedSeconds(), 0);
    r.Click(q);  // switching the running clock on again must not restart its second
    const int64_t clicked = r.now;
    while (!r.Shows(q, Face(r.g.KindOf(q)))) ASSERT_TRUE(r.Step());
    const int64_t secondFace = r.now;
    EXPECT_EQ(secondFace - clicked, 200);
    EXPECT_EQ(r.g.elapsedSeconds(), 0);

    // The next turning tick comes after the one-second hold and draws frame 8 on both.
    r.RunFor(999);
    EXPECT_TRUE(r.Shows(q, Face(r.g.KindOf(q))));
    EXPECT_EQ(r.g.elapsedSeconds(), 1) << "the clock ticks at 1000 ms from the first click";
    r.RunFor(1);
    EXPECT_TRUE(r.Shows(p, Frame(8)));
    EXPECT_TRUE(r.Shows(q, Frame(8)));
    while (r.turnTimer().enabled) ASSERT_TRUE(r.Step());
    EXPECT_EQ(r.now - secondFace, 1160);
    EXPECT_TRUE(r.Shows(p, Frame(0)));
    EXPECT_TRUE(r.Shows(q, Frame(0)));
}

TEST(Clock, CountsFromTheFirstClickOnly) {
    Rig r(2);
    r.RunFor(5000);
    EXPECT_EQ(r.g.elapsedSeconds(), 0);
    r.Click(7);
    r.RunFor(12345);
    EXPECT_EQ(r.g.elapsedSeconds(), 12);
    EXPECT_TRUE(r.clockTimer().enabled);
    EXPECT_TRUE(r.NewGame().clockChanged) << "the clock is shown back at 0";
    EXPECT_FALSE(r.clockTimer().enabled);
    EXPECT_EQ(r.g.elapsedSeconds(), 0);
    r.RunFor(3000);
    EXPECT_EQ(r.g.elapsedSeconds(), 0);
}

TEST(ShufflePiece, FirstInATryReshufflesTheWholeBoard) {
    Rig r(4);
    // Two pairs out of play first: they must move and keep their faces.
    const int out[] = {0, 25, 13, 38};
    for (int j : {0, 13}) {
        r.Turn(j);
        r.Turn(r.Partner(j));
    }
    ASSERT_EQ(r.g.piecesOutOfPlay(), 4);
    const Piece before48 = r.g.piece(48);
    std::vector<std::pair<int, int>> before;
    for (int j = 0; j <= 48; ++j) before.push_back({r.g.piece(j).x, r.g.piece(j).y});

    r.Click(24);
    WalkOpening(r, 24, {{0, Face(0)}, {25, Face(0)}, {13, Face(13)}, {38, Face(13)}});
    const GameOutcome shuffle = r.TurnTick();
    EXPECT_EQ(shuffle.board, BoardRedraw::Reshuffled);
    EXPECT_TRUE(r.play.boardChanges().whole);
    ExpectTurn(r, {TurnPhase::Idle, 0, 20, false});
    EXPECT_EQ(r.g.piecesOutOfPlay(), 5);
    EXPECT_EQ(r.g.waitingPiece(), std::nullopt);
    EXPECT_FALSE(r.g.piece(24).inPlay);
    EXPECT_TRUE(r.clockTimer().enabled) << "the clock keeps running";
    EXPECT_EQ(testing::Occupied(r.g), testing::LevelGrid(4));
    EXPECT_NE(std::make_pair(r.g.piece(48).x, r.g.piece(48).y), std::make_pair(before48.x, before48.y));
    int moved = 0;
    for (int j = 0; j <= 48; ++j) moved += before[j] != std::make_pair(r.g.piece(j).x, r.g.piece(j).y);
    EXPECT_GT(moved, 24);
    EXPECT_EQ(Takers(r), AllBut(r, {0, 25, 13, 38, 24}));
    std::map<int, std::string> looks{{24, Face(24)}};
    for (int j : out) looks[j] = Face(r.g.KindOf(j));
    ExpectBoard(r, looks);
}

TEST(ShufflePiece, SecondInATryForgetsTheWaitingPiece) {
    Rig r(4);
    const int p = 30;
    r.Turn(p);
    ASSERT_EQ(r.g.waitingPiece(), p);
    r.Turn(24);
    ExpectTurn(r, {TurnPhase::Idle, 0, 20, false});  // no hold
    EXPECT_EQ(r.g.waitingPiece(), std::nullopt);
    EXPECT_TRUE(r.g.TakesClick(p));
    EXPECT_EQ(r.g.piecesOutOfPlay(), 1);
    ExpectBoard(r, {{24, Face(24)}});

    // The forgotten piece may be chosen again and waits as a first piece.
    r.Turn(p);
    EXPECT_EQ(r.g.waitingPiece(), p);
}

}  // namespace
}  // namespace hv
