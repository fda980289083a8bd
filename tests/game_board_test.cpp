// The deal: level layouts, kinds, the position shuffle and the face-down board.

#include "game/game.h"
#include "tests/game_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace hv {
namespace {

using testing::LevelGrid;
using testing::Occupied;
using testing::Rig;

struct LevelCase {
    int level;
    int lastCell;
    int kindCount;
};
const LevelCase kLevels[] = {{1, 15, 8}, {2, 23, 12}, {3, 35, 18}, {4, 48, 25}};

TEST(Deal, EachLevelFillsItsGridFaceDownAndReady) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Rig r(c.level);
        const Game& g = r.g;
        EXPECT_EQ(g.lastCell, c.lastCell);
        EXPECT_EQ(g.kindCount, c.kindCount);
        EXPECT_EQ(Occupied(g), LevelGrid(c.level));
        for (int j = 0; j < kPieceCount; ++j) {
            EXPECT_EQ(g.dou[j].visible, j <= c.lastCell) << j;
            if (j <= c.lastCell) {
                EXPECT_TRUE(g.TakesClick(j)) << j;
                EXPECT_TRUE(r.Shows(j, "frame 0")) << j << " shows " << r.Cell(j);
            }
        }
        EXPECT_TRUE(testing::RestOfBoardClean(g, r.main));
        EXPECT_FALSE(g.timer.enabled);
        EXPECT_FALSE(g.timer2.enabled);
        EXPECT_EQ(g.timer.interval, 20);
        EXPECT_EQ(g.step, 0);
        EXPECT_EQ(g.openKind, kNoKind);
        EXPECT_EQ(g.doneCount, 0);
        EXPECT_EQ(g.elapsed, 0);
        EXPECT_EQ(g.timel0, "0");
        EXPECT_FALSE(g.msgVisible);
        EXPECT_TRUE(g.mainRefresh);
        EXPECT_EQ(r.paints, 1);
    }
}

TEST(Deal, KindsPairPiecesAndOnlySpecialHasTheShufflePiece) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Rig r(c.level);
        std::map<int, std::vector<int>> byKind;
        for (int j = 0; j <= r.g.lastCell; ++j) byKind[r.g.KindOf(j)].push_back(j);
        for (const auto& [k, pieces] : byKind) {
            if (k == 24) {
                EXPECT_EQ(c.level, 4);
                EXPECT_EQ(pieces, std::vector<int>{24});
            } else {
                ASSERT_EQ(pieces.size(), 2u) << "kind " << k;
                EXPECT_EQ(pieces[1], pieces[0] + c.kindCount);
            }
        }
        EXPECT_EQ(static_cast<int>(byKind.size()), c.kindCount);
    }
}

TEST(Deal, HardRowZeroStandsOnePixelLeft) {
    // Undo the shuffle by reading each position's x per row: row 0 (y 8) starts at 20.
    Rig r(3);
    std::map<int, std::set<int>> xByRow;
    for (int j = 0; j <= 35; ++j) xByRow[r.g.dou[j].y].insert(r.g.dou[j].x);
    EXPECT_EQ(xByRow[8], (std::set<int>{20, 66, 112, 158, 204, 250}));
    for (int y : {46, 84, 122, 160, 198}) EXPECT_EQ(xByRow[y], (std::set<int>{21, 67, 113, 159, 205, 251})) << y;
}

TEST(Deal, ShuffleMovesTheLastPieceAndVariesWithAnUnchangedClock) {
    // The clock reading never changes here: deals must still differ, pass to pass and
    // game to game, and piece lastCell can never keep its laid-out place.
    for (const auto& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Rig r(c.level, 7);
        const std::pair<int, int> laidOut = *LevelGrid(c.level).rbegin();  // last row, last column
        std::set<std::vector<std::pair<int, int>>> deals;
        std::vector<int> atHome(c.lastCell + 1, 0);
        for (int n = 0; n < 200; ++n) {
            r.NewGame();
            ASSERT_EQ(Occupied(r.g), LevelGrid(c.level));
            const auto& last = r.g.dou[c.lastCell];
            EXPECT_NE(std::make_pair(last.x, last.y), laidOut);
            std::vector<std::pair<int, int>> deal;
            for (int j = 0; j <= c.lastCell; ++j) deal.push_back({r.g.dou[j].x, r.g.dou[j].y});
            deals.insert(deal);
        }
        EXPECT_GT(deals.size(), 190u);
    }
}

TEST(Deal, DifferentClockReadingsGiveDifferentDeals) {
    Rig a(4, 3), b(4, 3);
    a.clock = 1000;
    b.clock = 1001;
    a.NewGame();
    b.NewGame();
    bool differ = false;
    for (int j = 0; j <= 48; ++j) differ |= a.g.dou[j].x != b.g.dou[j].x || a.g.dou[j].y != b.g.dou[j].y;
    EXPECT_TRUE(differ);
}

TEST(Random, DrawsStayBelowOneAndMoveOnUnderAFixedReading) {
    Random rnd(42);
    std::set<float> seen;
    for (int i = 0; i < 100000; ++i) {
        rnd.Reseed(12345);
        const float u = rnd.Next();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        seen.insert(u);
    }
    EXPECT_GT(seen.size(), 99000u);
}

TEST(Deal, SwitchingLevelsShowsAndHidesTheRightPieces) {
    Rig r(4);
    const int sequence[] = {1, 4, 2, 3, 1, 4};
    for (int level : sequence) {
        r.g.level = level;
        r.NewGame();
        const int last = kLevels[level - 1].lastCell;
        for (int j = 0; j < kPieceCount; ++j) {
            EXPECT_EQ(r.g.dou[j].visible, j <= last) << "level " << level << " piece " << j;
            if (j <= last) {
                EXPECT_TRUE(r.g.dou[j].enabled);
            }
        }
        EXPECT_EQ(Occupied(r.g), LevelGrid(level));
        EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.main)) << "level " << level;
        EXPECT_EQ(r.g.timel1, std::to_string(r.best[level - 1]));
    }
}

TEST(Deal, BestTimeLabelFollowsTheLevel) {
    Rig r(1);
    r.best = {11, 22, 33, 44, 0, 0};
    for (int level = 1; level <= 4; ++level) {
        r.g.level = level;
        r.NewGame();
        EXPECT_EQ(r.g.timel1, std::to_string(11 * level));
    }
}

TEST(Deal, LevelOutOfRangeIsTakenAsEasy) {
    Rig r(1);
    r.g.level = 7;
    r.NewGame();
    EXPECT_EQ(r.g.level, 1);
    EXPECT_EQ(r.g.lastCell, 15);
    EXPECT_EQ(Occupied(r.g), LevelGrid(1));
}

TEST(Deal, PiecesOutOfPlayComeBackFaceDown) {
    Rig r(1);
    for (int j = 0; j < 3; ++j) {
        r.Turn(j);
        r.Turn(r.Partner(j));
    }
    ASSERT_EQ(r.g.doneCount, 6);
    ASSERT_FALSE(r.g.dou[0].visible);
    r.NewGame();
    for (int j = 0; j <= 15; ++j) {
        EXPECT_TRUE(r.g.TakesClick(j)) << j;
        EXPECT_TRUE(r.Shows(j, "frame 0")) << j << " shows " << r.Cell(j);
    }
    EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.main));
    EXPECT_EQ(r.g.doneCount, 0);
}

// A new game in the middle of a turn leaves a clean board, and the next turn starts from
// frame 0 at 20 ms a frame.
TEST(Deal, NewGameInTheMiddleOfATurnGivesACleanBoard) {
    struct Case {
        const char* name;
        int ticksAfterSecondClick;  // -1: stop half way through the first piece
    };
    for (const Case c : {Case{"half turned", -1}, Case{"wrong pair held", 10}, Case{"closing", 14}}) {
        SCOPED_TRACE(c.name);
        Rig r(2);
        r.Click(0);
        r.RunFor(1000);  // the clock has ticked once
        ASSERT_EQ(r.g.elapsed, 1);
        if (c.ticksAfterSecondClick < 0) {
            r.Click(1);
            for (int i = 0; i < 5; ++i) ASSERT_TRUE(r.Step());
            ASSERT_EQ(r.g.step, 5);
        } else {
            r.Click(1);
            for (int i = 0; i < c.ticksAfterSecondClick; ++i) r.g.timer_Timer();
            ASSERT_GE(r.g.step, 10);
        }
        r.NewGame();
        EXPECT_FALSE(r.g.timer.enabled);
        EXPECT_FALSE(r.g.timer2.enabled);
        EXPECT_EQ(r.g.timer.interval, 20);
        EXPECT_EQ(r.g.timel0, "0");
        EXPECT_EQ(r.g.step, 0);
        EXPECT_EQ(r.g.openKind, kNoKind);
        for (int j = 0; j <= r.g.lastCell; ++j) {
            EXPECT_TRUE(r.g.TakesClick(j)) << j;
            EXPECT_TRUE(r.Shows(j, "frame 0")) << j << " shows " << r.Cell(j);
        }
        EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.main));

        const int64_t start = r.now;
        r.Click(5);
        ASSERT_TRUE(r.Step());
        EXPECT_EQ(r.now - start, 20);
        EXPECT_EQ(r.g.step, 1);
        EXPECT_TRUE(r.Shows(5, "frame 0"));
    }
}

TEST(Board, DrawBoardBeforeTheFirstGameDrawsPieceZeroAlone) {
    testing::Rig r(1);
    Surface main(testing::kBoardW, testing::kBoardH, 0x123456);
    Game fresh(main, r.back, r.cpic, std::span<int32_t, 4>(r.best.data(), 4), r);
    fresh.DrawBoard();
    EXPECT_TRUE(testing::CellIs(main, 0, 0, "frame 0"));
    EXPECT_TRUE(testing::RestOfBoardClean(fresh, main));
    EXPECT_TRUE(fresh.mainRefresh);
}

TEST(Board, DrawBoardDrawsEveryPieceAtTheCurrentStep) {
    Rig r(4);
    r.g.dou[10].visible = false;  // visible or not, every piece of the game is drawn
    r.g.step = 6;
    r.g.DrawBoard();
    for (int j = 0; j <= 48; ++j) EXPECT_TRUE(r.Shows(j, "frame 6")) << j << " " << r.Cell(j);
    EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.main));
}

}  // namespace
}  // namespace hv
