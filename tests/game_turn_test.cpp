// Turning and matching, tick by tick: what each tick draws, where the timers stand and
// which pieces take clicks; the shuffle piece; the timing on the event loop.

#include "game/game.h"
#include "tests/game_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace hv {
namespace {

using testing::Rig;

std::set<int> Takers(const Rig& r) {
    std::set<int> s;
    for (int j = 0; j < kPieceCount; ++j)
        if (r.g.TakesClick(j)) s.insert(j);
    return s;
}

std::set<int> AllBut(const Rig& r, std::set<int> out) {
    std::set<int> s;
    for (int j = 0; j <= r.g.lastCell; ++j)
        if (!out.count(j)) s.insert(j);
    return s;
}

// Every piece shows `looks[j]`, or lies face down when not named; nothing else is drawn.
void ExpectBoard(const Rig& r, const std::map<int, std::string>& looks) {
    for (int j = 0; j <= r.g.lastCell; ++j) {
        const auto it = looks.find(j);
        const std::string want = it == looks.end() ? "frame 0" : it->second;
        EXPECT_TRUE(r.Shows(j, want)) << "piece " << j << " shows " << r.Cell(j) << ", want " << want;
    }
    EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.main));
}

std::string Face(int k) { return "face " + std::to_string(k); }
std::string Frame(int f) { return "frame " + std::to_string(f); }

struct After {
    int step;
    int interval;
    bool timerOn;
};

void ExpectTimer(const Rig& r, After a) {
    EXPECT_EQ(r.g.step, a.step);
    EXPECT_EQ(r.g.timer.interval, a.interval);
    EXPECT_EQ(r.g.timer.enabled, a.timerOn);
    EXPECT_TRUE(r.g.mainRefresh);
}

// Ticks 1..9 of an opening of piece j: frame step on it, nothing takes a click.
void WalkOpening(Rig& r, int j, std::map<int, std::string> looks) {
    for (int f = 0; f <= 8; ++f) {
        SCOPED_TRACE("opening tick, step " + std::to_string(f));
        r.g.mainRefresh = false;
        r.g.timer_Timer();
        ExpectTimer(r, {f + 1, 20, true});
        EXPECT_TRUE(Takers(r).empty());
        looks[j] = Frame(f);
        ExpectBoard(r, looks);
    }
}

TEST(Turn, FirstPieceOpensAndWaits) {
    Rig r(1);
    const int p = 6, k = r.g.KindOf(p);
    r.g.dou_Click(p);
    EXPECT_TRUE(r.g.timer.enabled);
    EXPECT_TRUE(r.g.timer2.enabled);
    EXPECT_TRUE(Takers(r).empty());
    WalkOpening(r, p, {});
    r.g.timer_Timer();
    ExpectTimer(r, {0, 20, false});
    EXPECT_EQ(Takers(r), AllBut(r, {p}));
    EXPECT_EQ(r.g.openKind, k);
    EXPECT_EQ(r.g.openCell, p);
    ExpectBoard(r, {{p, Face(k)}});

    // The waiting piece takes no click, and a click delivered anyway changes nothing.
    r.g.dou_Click(p);
    EXPECT_FALSE(r.g.timer.enabled);
    EXPECT_EQ(r.g.turnCell, p);
    EXPECT_EQ(Takers(r), AllBut(r, {p}));
}

TEST(Turn, PairGoesOutOfPlayFaceUp) {
    Rig r(2);
    const int p = 4, q = r.Partner(p), k = r.g.KindOf(p);
    r.Turn(p);
    r.g.dou_Click(q);
    EXPECT_TRUE(Takers(r).empty());
    WalkOpening(r, q, {{p, Face(k)}});
    r.g.timer_Timer();
    ExpectTimer(r, {0, 20, false});
    EXPECT_FALSE(r.g.dou[p].visible);
    EXPECT_FALSE(r.g.dou[q].visible);
    EXPECT_EQ(Takers(r), AllBut(r, {p, q}));
    EXPECT_EQ(r.g.openKind, kNoKind);
    EXPECT_EQ(r.g.doneCount, 2);
    ExpectBoard(r, {{p, Face(k)}, {q, Face(k)}});

    // The next click starts a fresh try: its piece waits, the pair stays on view.
    const int n = 9;
    r.Turn(n);
    EXPECT_EQ(r.g.openKind, r.g.KindOf(n));
    EXPECT_EQ(Takers(r), AllBut(r, {p, q, n}));
    ExpectBoard(r, {{p, Face(k)}, {q, Face(k)}, {n, Face(r.g.KindOf(n))}});
}

TEST(Turn, WrongPairIsHeldThenTurnsBack) {
    Rig r(3);
    const int p = 2, q = 3;  // kinds 2 and 3
    const int kp = r.g.KindOf(p), kq = r.g.KindOf(q);
    ASSERT_NE(kp, kq);
    r.Turn(p);
    r.g.dou_Click(q);
    WalkOpening(r, q, {{p, Face(kp)}});

    const uint32_t restarts = r.g.timer.restarts;
    r.g.timer_Timer();
    ExpectTimer(r, {10, 1000, true});
    EXPECT_GT(r.g.timer.restarts, restarts) << "the hold must count a fresh period";
    EXPECT_TRUE(Takers(r).empty());
    ExpectBoard(r, {{p, Face(kp)}, {q, Face(kq)}});

    for (int s = 10; s <= 18; ++s) {
        SCOPED_TRACE("closing tick, step " + std::to_string(s));
        r.g.timer_Timer();
        const bool last = s == 18;
        ExpectTimer(r, {last ? 0 : s + 1, 20, !last});
        EXPECT_EQ(Takers(r), last ? AllBut(r, {}) : std::set<int>{});
        ExpectBoard(r, {{p, Frame(18 - s)}, {q, Frame(18 - s)}});
    }
    EXPECT_EQ(r.g.openKind, kNoKind);
    EXPECT_EQ(r.g.doneCount, 0);

    // Either piece may be chosen again at once, from frame 0.
    r.g.dou_Click(q);
    r.g.timer_Timer();
    ExpectBoard(r, {{q, Frame(0)}});
    EXPECT_EQ(r.g.step, 1);
}

// Since the last time the shell cleared the changes, the game drew only inside these cells.
void ExpectChangesWithin(const Rig& r, std::initializer_list<int> pieces) {
    const BoardChanges& c = r.g.mainChanges;
    ASSERT_FALSE(c.whole) << "a tick must not send the whole board";
    for (int i = 0; i < c.count; ++i) {
        const Rect& a = c.rects[i];
        bool inside = false;
        for (int j : pieces) {
            const int x = r.g.dou[j].x + 4, y = r.g.dou[j].y + 4;
            inside |= a.x >= x && a.y >= y && a.x + a.w <= x + 24 && a.y + a.h <= y + 24;
        }
        EXPECT_TRUE(inside) << "rectangle " << a.x << "," << a.y << " " << a.w << "x" << a.h;
    }
}

TEST(Turn, TicksNameOnlyTheirCellsForTheScreen) {
    Rig r(3);
    const int p = 2, q = 3;  // a wrong pair: opening, face, hold and closing ticks
    r.Turn(p);
    r.g.dou_Click(q);
    for (int s = 0; s <= 18; ++s) {
        SCOPED_TRACE("step " + std::to_string(r.g.step));
        r.g.mainChanges.Clear();
        const bool closing = r.g.step >= 10;
        const Surface before = r.main;
        r.g.timer_Timer();
        if (closing) {
            ExpectChangesWithin(r, {p, q});
        } else {
            ExpectChangesWithin(r, {q});
        }
        // Only what changed is named: every named row begins and ends with a changed pixel,
        // and a tick that changes nothing (frame 0 over frame 0) names nothing.
        const BoardChanges& c = r.g.mainChanges;
        for (int i = 0; i < c.count; ++i)
            for (int y = c.rects[i].y; y < c.rects[i].y + c.rects[i].h; ++y) {
                const int x0 = c.rects[i].x, x1 = c.rects[i].x + c.rects[i].w - 1;
                EXPECT_NE(before.pixel(x0, y), r.main.pixel(x0, y)) << x0 << "," << y;
                EXPECT_NE(before.pixel(x1, y), r.main.pixel(x1, y)) << x1 << "," << y;
            }
        if (before == r.main) {
            EXPECT_EQ(c.count, 0);
        }
    }
    EXPECT_FALSE(r.g.timer.enabled);
    // A deal redraws the whole board, and says so.
    r.g.mainChanges.Clear();
    r.NewGame();
    EXPECT_TRUE(r.g.mainChanges.whole);
}

TEST(Turn, TimingOnTheEventLoop) {
    Rig r(1);
    const int p = 0, q = 1;
    r.Click(p);
    while (!r.Shows(p, Face(r.g.KindOf(p)))) ASSERT_TRUE(r.Step());
    EXPECT_EQ(r.now, 200);
    EXPECT_FALSE(r.g.timer.enabled);

    r.RunFor(300);  // t = 500: the clock has not ticked yet
    EXPECT_EQ(r.g.elapsed, 0);
    r.Click(q);  // switching the running clock on again must not restart its second
    const int64_t clicked = r.now;
    while (!r.Shows(q, Face(r.g.KindOf(q)))) ASSERT_TRUE(r.Step());
    const int64_t secondFace = r.now;
    EXPECT_EQ(secondFace - clicked, 200);
    EXPECT_EQ(r.g.elapsed, 0);

    // The next turning tick comes after the one-second hold and draws frame 8 on both.
    r.RunFor(999);
    EXPECT_TRUE(r.Shows(q, Face(r.g.KindOf(q))));
    EXPECT_EQ(r.g.elapsed, 1) << "the clock ticks at 1000 ms from the first click";
    r.RunFor(1);
    EXPECT_TRUE(r.Shows(p, Frame(8)));
    EXPECT_TRUE(r.Shows(q, Frame(8)));
    while (r.g.timer.enabled) ASSERT_TRUE(r.Step());
    EXPECT_EQ(r.now - secondFace, 1160);
    EXPECT_TRUE(r.Shows(p, Frame(0)));
    EXPECT_TRUE(r.Shows(q, Frame(0)));
}

TEST(Clock, CountsFromTheFirstClickOnly) {
    Rig r(2);
    r.RunFor(5000);
    EXPECT_EQ(r.g.elapsed, 0);
    EXPECT_EQ(r.g.timel0, "0");
    r.Click(7);
    r.RunFor(12345);
    EXPECT_EQ(r.g.elapsed, 12);
    EXPECT_EQ(r.g.timel0, "12");
    EXPECT_TRUE(r.g.timer2.enabled);
    r.NewGame();
    EXPECT_FALSE(r.g.timer2.enabled);
    EXPECT_EQ(r.g.timel0, "0");
    r.RunFor(3000);
    EXPECT_EQ(r.g.elapsed, 0);
}

TEST(ShufflePiece, FirstInATryReshufflesTheWholeBoard) {
    Rig r(4);
    // Two pairs out of play first: they must move and keep their faces.
    const int out[] = {0, 25, 13, 38};
    for (int j : {0, 13}) {
        r.Turn(j);
        r.Turn(r.Partner(j));
    }
    ASSERT_EQ(r.g.doneCount, 4);
    const Piece before48 = r.g.dou[48];
    std::vector<std::pair<int, int>> before;
    for (int j = 0; j <= 48; ++j) before.push_back({r.g.dou[j].x, r.g.dou[j].y});

    r.Click(24);
    WalkOpening(r, 24, {{0, Face(0)}, {25, Face(0)}, {13, Face(13)}, {38, Face(13)}});
    r.g.timer_Timer();
    ExpectTimer(r, {0, 20, false});
    EXPECT_EQ(r.g.doneCount, 5);
    EXPECT_EQ(r.g.openKind, kNoKind);
    EXPECT_FALSE(r.g.dou[24].visible);
    EXPECT_TRUE(r.g.timer2.enabled) << "the clock keeps running";
    EXPECT_EQ(testing::Occupied(r.g), testing::LevelGrid(4));
    EXPECT_NE(std::make_pair(r.g.dou[48].x, r.g.dou[48].y), std::make_pair(before48.x, before48.y));
    int moved = 0;
    for (int j = 0; j <= 48; ++j) moved += before[j] != std::make_pair(r.g.dou[j].x, r.g.dou[j].y);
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
    ASSERT_EQ(r.g.openKind, r.g.KindOf(p));
    r.Turn(24);
    ExpectTimer(r, {0, 20, false});  // no hold
    EXPECT_EQ(r.g.openKind, kNoKind);
    EXPECT_TRUE(r.g.TakesClick(p));
    EXPECT_EQ(r.g.doneCount, 1);
    ExpectBoard(r, {{24, Face(24)}});

    // The forgotten piece may be chosen again and waits as a first piece.
    r.Turn(p);
    EXPECT_EQ(r.g.openKind, r.g.KindOf(p));
    EXPECT_EQ(r.g.openCell, p);
}

}  // namespace
}  // namespace hv
