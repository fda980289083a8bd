// Whole games to their end, new best or not, and long random sessions through the real
// handlers with the rules that must hold after every event.

#include "game/game.h"
#include "tests/game_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace hv {
namespace {

using testing::Rig;

// Finds every pair but the one of kind `lastKind`; on Special the shuffle piece is turned
// first when `shuffleFirst`, else left for the caller.
void PlayAllPairsBut(Rig& r, int lastKind, bool shuffleFirst) {
    if (r.g.level() == 4 && shuffleFirst) r.Turn(24);
    for (int k = 0; k < r.g.pieceCount() - r.g.kindCount(); ++k) {
        if (k == lastKind) continue;
        r.Turn(k);
        r.Turn(k + r.g.kindCount());
    }
}

void ExpectFinishedBoard(const Rig& r) {
    for (int j = 0; j < r.g.pieceCount(); ++j) {
        EXPECT_FALSE(r.g.TakesClick(j)) << j;
        const std::string face = "face " + std::to_string(r.g.KindOf(j));
        EXPECT_TRUE(r.Shows(j, face)) << j << " shows " << r.Cell(j);
    }
    EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.board));
    EXPECT_FALSE(r.turnTimer().enabled);
    EXPECT_FALSE(r.clockTimer().enabled);
    EXPECT_EQ(r.g.piecesOutOfPlay(), r.g.pieceCount());
    EXPECT_EQ(r.g.phase(), TurnPhase::Over);
}

struct GameCase {
    const char* name;
    int level;
    bool shuffleLast;  // Special: the shuffle piece is the last piece turned
    int seconds;       // on the clock when the game ends; the best stands at 10
};

TEST(WholeGame, EndsWithOrWithoutANewBest) {
    const GameCase cases[] = {
        {"Easy, one under", 1, false, 9},
        {"Easy, equal", 1, false, 10},
        {"Normal, one under", 2, false, 9},
        {"Normal, equal", 2, false, 10},
        {"Hard, one under", 3, false, 9},
        {"Hard, equal", 3, false, 10},
        {"Special, pair last", 4, false, 9},
        {"Special, shuffle last, under", 4, true, 0},
        {"Special, shuffle last, equal", 4, true, 10},
    };
    for (const GameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(c.level);
        r.SetNumbers({10, 10, 10, 10, 2, c.level - 1});
        r.NewGame();
        const int lastKind = c.shuffleLast ? -1 : r.g.kindCount() / 2;
        PlayAllPairsBut(r, lastKind, !c.shuffleLast);
        ASSERT_TRUE(r.clockTimer().enabled);
        r.RunFor(1000 * c.seconds);
        ASSERT_EQ(r.g.elapsedSeconds(), c.seconds);
        EXPECT_TRUE(r.saves.empty());
        GameOutcome last;
        auto turn = [&](int j) {
            r.Click(j);
            for (int i = 0; i < 10; ++i) last = r.TurnTick();
        };
        if (c.shuffleLast) {
            ASSERT_EQ(r.g.piecesOutOfPlay(), 48) << "the last pair leaves the game one short";
            ASSERT_TRUE(r.g.TakesClick(24));
            turn(24);
        } else {
            turn(lastKind);
            turn(lastKind + r.g.kindCount());
        }
        ExpectFinishedBoard(r);

        const bool newBest = c.seconds < 10;
        EXPECT_TRUE(last.gameOver);
        EXPECT_EQ(last.newBestSeconds, newBest ? std::optional<int32_t>(c.seconds) : std::nullopt);
        EXPECT_EQ(r.Best(c.level - 1), newBest ? c.seconds : 10);
        EXPECT_EQ(r.g.bestSeconds(), newBest ? c.seconds : 10);
        EXPECT_EQ(r.g.elapsedSeconds(), c.seconds);
        EXPECT_EQ(r.g.endedWithNewBest(), newBest);
        EXPECT_EQ(r.play.announcingNewBest(), newBest);
        EXPECT_EQ(r.newBestTimer().enabled, newBest);
        EXPECT_EQ(r.newBestTimer().interval, 2000);
        for (int other = 0; other < 4; ++other) {
            if (other != c.level - 1) {
                EXPECT_EQ(r.Best(other), 10);
            }
        }
        ASSERT_EQ(r.saves.size(), newBest ? 1u : 0u);
        if (newBest) {
            // Saved with the new time, before its announcement begins, and with that level's
            // holder cleared; the other holders keep their names.
            EXPECT_EQ(r.saves[0].bestThen, c.seconds);
            EXPECT_FALSE(r.saves[0].announcingThen);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(r.saves[0].namesThen[k], k == c.level - 1 ? kClearedName : "Holder " + std::to_string(k));
        }

        // The clock stays stopped; the announcement lasts two seconds.
        r.RunFor(1999);
        EXPECT_EQ(r.g.elapsedSeconds(), c.seconds);
        EXPECT_EQ(r.play.announcingNewBest(), newBest);
        r.RunFor(1);
        EXPECT_FALSE(r.play.announcingNewBest());
        EXPECT_FALSE(r.newBestTimer().enabled);
        EXPECT_EQ(r.g.endedWithNewBest(), newBest) << "only the next game hides the messages";
        r.NewGame();
        EXPECT_FALSE(r.g.endedWithNewBest());
        EXPECT_EQ(r.g.bestSeconds(), r.Best(c.level - 1));
    }
}

// A game is judged against the level's best as it stands when the game ends: another copy of
// the program may have stored a better time since the deal, or cleared the table.
TEST(WholeGame, IsJudgedAgainstTheBestWhenItEnds) {
    struct Case {
        const char* what;
        int32_t dealtAgainst, atTheEnd;
        bool newBest;
    } cases[] = {
        {"unchanged", 12, 12, true},
        {"another copy did better meanwhile", 12, 5, false},
        {"another copy made the same time meanwhile", 12, 9, false},
        {"another copy cleared the table meanwhile", 5, kClearedTime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r(1);
        r.SetNumbers({c.dealtAgainst, 10, 10, 10, 0, 0});
        r.NewGame();
        ASSERT_EQ(r.g.bestSeconds(), c.dealtAgainst);
        int reloads = 0;
        r.onReload = [&](BestRecords& records) {
            ++reloads;
            records.best[0] = {c.atTheEnd, "Eve"};
        };
        PlayAllPairsBut(r, 0, false);
        r.RunFor(9000);
        EXPECT_EQ(reloads, 0) << "the files are read again only when the game ends";
        r.Turn(0);
        r.Turn(r.g.kindCount());
        EXPECT_EQ(reloads, 1);
        EXPECT_EQ(r.g.endedWithNewBest(), c.newBest);
        EXPECT_EQ(r.play.announcingNewBest(), c.newBest);
        EXPECT_EQ(r.g.bestSeconds(), c.newBest ? 9 : c.atTheEnd);
        EXPECT_EQ(r.Best(0), c.newBest ? 9 : c.atTheEnd);
        EXPECT_EQ(r.play.records().best[0].holder, c.newBest ? kClearedName : "Eve");
        ASSERT_EQ(r.saves.size(), c.newBest ? 1u : 0u);
        if (c.newBest) {
            EXPECT_EQ(r.saves[0].bestThen, 9);
        }
    }
}

// The title menu deals while the board is hidden: nothing is drawn then, and the board shows
// as the same events would have drawn it, with nothing left to send. A turn under way when the
// board hides goes on being played meanwhile.
TEST(HiddenBoard, IsDrawnAsItShows) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> whileHidden;
    };
    const Case cases[] = {
        {"three deals",
         [](Rig& r) {
             for (int level : {2, 4, 3}) r.NewGame(level);
         }},
        {"a turn's frames",
         [](Rig& r) {
             for (int i = 0; i < 3; ++i) r.TurnTick();
         }},
        {"a turn finished", [](Rig& r) { r.RunFor(1000); }},
        {"nothing", [](Rig&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig hidden(1, 5), shown(1, 5);
        for (Rig* r : {&hidden, &shown}) r->Click(3);
        hidden.play.BoardShown();
        const Surface before = hidden.board;
        hidden.play.setBoardOnScreen(false);
        c.whileHidden(hidden);
        c.whileHidden(shown);
        EXPECT_TRUE(hidden.board == before) << "drawn while hidden";
        hidden.play.setBoardOnScreen(true);
        EXPECT_TRUE(hidden.board == shown.board);
        EXPECT_TRUE(hidden.play.boardChanges().empty());
        // From there on both draw alike.
        for (Rig* r : {&hidden, &shown}) r->RunFor(2000);
        for (int j = 0; j < 2; ++j)
            if (shown.g.TakesClick(j))
                for (Rig* r : {&hidden, &shown}) r->Turn(j);
        EXPECT_TRUE(hidden.board == shown.board);
    }
}

// Plays long random sessions as the shell delivers events: clicks only on pieces that take
// them while the window is enabled, ticks of whichever timers are on, now and then a new
// game; checks the rules of the board after every event.
class Session {
public:
    Session(int level, uint32_t seed) : rig_(level, seed), rng_(seed) {}

    int finished = 0;
    // Also check, after every event, that the game named every board pixel it changed.
    bool checkChanges = false;

    void Run(int events) {
        for (int n = 0; n < events; ++n) {
            if (checkChanges) before_ = rig_.board;
            Event();
            Check(n);
            if (checkChanges) CheckChanges(n);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

private:
    void Event() {
        const Game& g = rig_.g;
        if (rng_() % 4 == 0) rig_.clock += rng_() % 3;  // the clock reading often stays put
        const bool windowTakesInput = !rig_.play.announcingNewBest();
        std::vector<int> takers;
        if (windowTakesInput) {
            for (int j = 0; j < kMaxPieces; ++j)
                if (g.TakesClick(j)) takers.push_back(j);
        }
        const bool over = g.piecesOutOfPlay() >= g.pieceCount();
        const unsigned roll = rng_() % 1000;
        // A new game comes from the menu, so only while the window takes input.
        if (windowTakesInput && (roll < 2 || (over && roll < 50))) {
            rig_.NewGame();
        } else if (!takers.empty() && roll < 600) {
            // Often pick the partner of the waiting piece, so that games finish.
            int j = takers[rng_() % takers.size()];
            const std::optional<int> waiting = g.waitingPiece();
            if (waiting && rng_() % 3 && g.TakesClick(rig_.Partner(*waiting))) {
                j = rig_.Partner(*waiting);
            }
            rig_.Click(j);
        } else if (!rig_.Step() && !takers.empty()) {
            rig_.Click(takers[rng_() % takers.size()]);
        }
        if (g.piecesOutOfPlay() >= g.pieceCount() && !wasFinished_) ++finished;
        wasFinished_ = g.piecesOutOfPlay() >= g.pieceCount();
    }

    void Check(int n) {
        const Game& g = rig_.g;
        SCOPED_TRACE("event " + std::to_string(n));
        // One piece per position, all on the level's grid.
        ASSERT_EQ(testing::Occupied(g), testing::LevelGrid(g.level()));
        // Each piece out of play was taken out once: the count matches the hidden pieces.
        int hidden = 0;
        for (int j = 0; j < g.pieceCount(); ++j) hidden += !g.piece(j).inPlay;
        ASSERT_EQ(hidden, g.piecesOutOfPlay());
        for (int j = g.pieceCount(); j < kMaxPieces; ++j) ASSERT_FALSE(g.piece(j).inPlay) << j;

        bool anyTaker = false;
        for (int j = 0; j < kMaxPieces; ++j) anyTaker |= g.TakesClick(j);
        const bool turning = rig_.turnTimer().enabled;
        // The turning timer runs exactly while a turn is under way.
        ASSERT_EQ(turning, g.turningPiece().has_value());
        // No piece can be turned while another turns, nor the waiting piece a second time.
        if (turning) {
            ASSERT_FALSE(anyTaker);
        }
        if (const std::optional<int> waiting = g.waitingPiece()) {
            ASSERT_TRUE(g.piece(*waiting).inPlay);
            ASSERT_FALSE(g.TakesClick(*waiting));
            if (turning) {
                ASSERT_NE(g.turningPiece(), waiting);
            }
        }

        const bool over = g.piecesOutOfPlay() >= g.pieceCount();
        ASSERT_EQ(over, g.phase() == TurnPhase::Over);
        if (over) {
            ASSERT_EQ(g.piecesOutOfPlay(), g.pieceCount());
            ASSERT_FALSE(rig_.clockTimer().enabled);
            ASSERT_FALSE(turning);
        } else {
            // An unfinished game always has a way on: a turn under way or a piece to click.
            ASSERT_TRUE(turning || anyTaker);
            ASSERT_FALSE(rig_.play.announcingNewBest());
        }
        // Between turns the board shows exactly the state: faces for the waiting piece and
        // the pieces out of play, the back of every other piece.
        if (!turning) {
            for (int j = 0; j < g.pieceCount(); ++j) {
                const bool face = !g.piece(j).inPlay || g.waitingPiece() == j;
                const std::string want = face ? "face " + std::to_string(g.KindOf(j)) : std::string("frame 0");
                ASSERT_TRUE(rig_.Shows(j, want)) << j << " shows " << rig_.Cell(j);
            }
        }
    }

    // The shell shows only what the game names as changed: a pixel changed outside it would
    // stay wrong on the screen. Cleared afterwards, as the shell does once it has refreshed.
    void CheckChanges(int n) {
        const BoardChanges& c = rig_.play.boardChanges();
        if (!c.whole) {
            for (int y = 0; y < before_.height(); ++y)
                for (int x = 0; x < before_.width(); ++x) {
                    if (before_.pixel(x, y) == rig_.board.pixel(x, y)) continue;
                    bool named = false;
                    for (int i = 0; i < c.count; ++i) {
                        const Rect& r = c.rects[i];
                        named |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                    }
                    ASSERT_TRUE(named) << "event " << n << ": pixel " << x << "," << y << " changed unnamed";
                }
        }
        rig_.play.BoardShown();
    }

    Rig rig_;
    std::mt19937 rng_;
    bool wasFinished_ = false;
    Surface before_;
};

TEST(Session, RulesHoldUnderLongRandomPlay) {
    for (int level = 1; level <= 4; ++level) {
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            Session s(level, seed);
            s.Run(20000);
            if (HasFatalFailure()) return;
            // The sessions must reach the end of games, or the rules of a finished game
            // were never put to the test.
            EXPECT_GT(s.finished, 0);
        }
    }
}

TEST(Session, EveryChangedPixelIsNamedForTheScreen) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Session s(level, 7);
        s.checkChanges = true;
        s.Run(3000);
        if (HasFatalFailure()) return;
        EXPECT_GT(s.finished, 0);
    }
}

}  // namespace
}  // namespace hv
