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

// One row per level. Pieces are numbered from 0, so lastCell is the piece count less one, and an
// even board has half as many kinds as pieces.
struct LevelCase {
    int level;
    int lastCell;
    int kindCount;
};
// Ordered by level, because SwitchingLevelsShowsAndHidesTheRightPieces looks rows up as
// kLevels[level - 1]. Level 4 has 49 pieces, an odd number: 24 pairs and one single piece make 25
// kinds.
const LevelCase kLevels[] = {{1, 15, 8}, {2, 23, 12}, {3, 35, 18}, {4, 48, 25}};

TEST(Deal, EachLevelFillsItsGridFaceDownAndReady) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Rig r(c.level);
        const Game& g = r.g;
        EXPECT_EQ(g.pieceCount(), c.lastCell + 1);
        EXPECT_EQ(g.kindCount(), c.kindCount);
        // Both sides are multisets, so two pieces on one position fail here as surely as an empty
        // position does.
        EXPECT_EQ(Occupied(g), LevelGrid(c.level));
        for (int j = 0; j < kMaxPieces; ++j) {
            EXPECT_EQ(g.piece(j).inPlay, j <= c.lastCell) << j;
            if (j <= c.lastCell) {
                EXPECT_TRUE(g.TakesClick(j)) << j;
                EXPECT_TRUE(r.Shows(j, "frame 0")) << j << " shows " << r.Cell(j);
            }
        }
        EXPECT_TRUE(testing::RestOfBoardClean(g, r.board));
        EXPECT_FALSE(r.turnTimer().enabled);
        EXPECT_FALSE(r.clockTimer().enabled);
        // The timer has not started yet, so this is the default period that the rig copied from
        // TimerIntervals.
        EXPECT_EQ(r.turnTimer().interval, 20);
        EXPECT_EQ(g.phase(), TurnPhase::Idle);
        EXPECT_EQ(g.waitingPiece(), std::nullopt);
        EXPECT_EQ(g.piecesOutOfPlay(), 0);
        EXPECT_EQ(g.elapsedSeconds(), 0);
        // The rig's constructor gives all four levels a best of 999 before it deals.
        EXPECT_EQ(g.bestSeconds(), 999);
        EXPECT_FALSE(g.endedWithNewBest());
        EXPECT_TRUE(r.play.boardChanges().whole);
    }
}

TEST(Deal, KindsPairPiecesAndOnlySpecialHasTheShufflePiece) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Rig r(c.level);
        std::map<int, std::vector<int>> byKind;
        // Pieces are visited in rising order, so in each pair pieces[0] is the lower number.
        for (int j = 0; j < r.g.pieceCount(); ++j) byKind[r.g.KindOf(j)].push_back(j);
        for (const auto& [k, pieces] : byKind) {
            if (k == 24) {
                EXPECT_EQ(c.level, 4);
                EXPECT_EQ(pieces, std::vector<int>{24});
            } else {
                ASSERT_EQ(pieces.size(), 2u) << "kind " << k;
                // Partners lie kindCount apart: on Easy piece 3 goes with 11, on Special piece 23
                // with 48. Piece 24 would need 49, which is past the last piece.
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
    // The shuffle only moves pieces among the laid-out positions, so grouping by y recovers the
    // rows whichever piece landed where.
    for (int j = 0; j <= 35; ++j) xByRow[r.g.piece(j).y].insert(r.g.piece(j).x);
    EXPECT_EQ(xByRow[8], (std::set<int>{20, 66, 112, 158, 204, 250}));
    for (int y : {46, 84, 122, 160, 198}) EXPECT_EQ(xByRow[y], (std::set<int>{21, 67, 113, 159, 205, 251})) << y;
}

TEST(Deal, ShuffleMovesTheLastPieceAndVariesWithAnUnchangedClock) {
    // The clock reading never changes here: deals must still differ, pass to pass and
    // game to game, and piece lastCell can never keep its laid-out place.
    for (const auto& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Rig r(c.level, 7);
        // Pairs sort by x and then y, so the greatest is the bottom right cell. On Hard that is
        // (251, 198), as row 0 ends at 250.
        const std::pair<int, int> laidOut = *LevelGrid(c.level).rbegin();  // last row, last column
        std::set<std::vector<std::pair<int, int>>> deals;
        std::vector<int> atHome(c.lastCell + 1, 0);
        for (int n = 0; n < 200; ++n) {
            r.NewGame();
            ASSERT_EQ(Occupied(r.g), LevelGrid(c.level));
            const auto& last = r.g.piece(c.lastCell);
            EXPECT_NE(std::make_pair(last.x, last.y), laidOut);
            // Listed in piece order, so two deals are equal only if every piece has the same
            // place. Occupied could not tell them apart, since it forgets which piece stands
            // where.
            std::vector<std::pair<int, int>> deal;
            for (int j = 0; j <= c.lastCell; ++j) deal.push_back({r.g.piece(j).x, r.g.piece(j).y});
            deals.insert(deal);
        }
        // A few repeats among the 200 deals are tolerated; a generator restarted from the same
        // reading each time would leave far fewer distinct ones.
        EXPECT_GT(deals.size(), 190u);
    }
}

TEST(Deal, EachPieceKnowsTheRowAndColumnOfTheCellItWasShuffledTo) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Rows from the top and columns from the left, as the layout's cells lie.
        std::map<int, std::set<int>> xsByY;
        // The map sorts rows from top to bottom and each set sorts its x from left to right, so
        // counting through them gives row and column numbers.
        for (const auto& [x, y] : LevelGrid(c.level)) xsByY[y].insert(x);
        std::map<std::pair<int, int>, std::pair<int, int>> cellAt;
        int row = 0;
        for (const auto& [y, xs] : xsByY) {
            int column = 0;
            // Columns are counted within their own row: on Hard x 20 in row 0 and x 21 in row 1
            // are both column 0.
            for (int x : xs) cellAt[{x, y}] = {row, column++};
            ++row;
        }
        Rig r(c.level, 5);
        for (int n = 0; n < 3; ++n) {
            r.NewGame();
            std::set<std::pair<int, int>> cells;
            for (int j = 0; j <= c.lastCell; ++j) {
                const Piece& p = r.g.piece(j);
                // at() throws for a position off the grid, so a stray piece fails the test instead
                // of adding an entry.
                EXPECT_EQ(std::make_pair(p.row, p.column), cellAt.at({p.x, p.y})) << "piece " << j;
                cells.insert({p.row, p.column});
            }
            EXPECT_EQ(static_cast<int>(cells.size()), c.lastCell + 1);
        }
        EXPECT_EQ(r.g.columns(), static_cast<int>(xsByY.rbegin()->second.size()));
    }
}

TEST(Deal, DifferentClockReadingsGiveDifferentDeals) {
    // Same seed and same first clock reading, so only the readings set below can drive the two
    // deals apart.
    Rig a(4, 3), b(4, 3);
    a.clock = 1000;
    b.clock = 1001;
    a.NewGame();
    b.NewGame();
    bool differ = false;
    for (int j = 0; j <= 48; ++j) differ |= a.g.piece(j).x != b.g.piece(j).x || a.g.piece(j).y != b.g.piece(j).y;
    EXPECT_TRUE(differ);
}

TEST(Random, DrawsStayBelowOneAndMoveOnUnderAFixedReading) {
    Random rnd(42);
    std::set<float> seen;
    for (int i = 0; i < 100000; ++i) {
        // Reseeding with the same number before every draw must not send the sequence back to its
        // start.
        rnd.Reseed(12345);
        const float u = rnd.Next();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        seen.insert(u);
    }
    // Floats below one are limited in number, so even good draws collide now and then; up to 999
    // repeats pass.
    EXPECT_GT(seen.size(), 99000u);
}

TEST(Deal, SwitchingLevelsShowsAndHidesTheRightPieces) {
    Rig r(4);
    // Goes both up and down in size, so pieces must be hidden (4 to 2) as well as brought back (1
    // to 4).
    const int sequence[] = {1, 4, 2, 3, 1, 4};
    for (int level : sequence) {
        r.NewGame(level);
        const int last = kLevels[level - 1].lastCell;
        for (int j = 0; j < kMaxPieces; ++j) {
            EXPECT_EQ(r.g.piece(j).inPlay, j <= last) << "level " << level << " piece " << j;
            if (j <= last) {
                EXPECT_TRUE(r.g.piece(j).enabled);
            }
        }
        EXPECT_EQ(Occupied(r.g), LevelGrid(level));
        EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.board)) << "level " << level;
        EXPECT_EQ(r.g.bestSeconds(), r.Best(level - 1));
    }
}

TEST(Deal, BestTimeLabelFollowsTheLevel) {
    Rig r(1);
    // The first four numbers are the best times by level, the last two the settings. The game
    // already dealt keeps its old best; each NewGame below picks up the new one.
    r.SetNumbers({11, 22, 33, 44, 0, 0});
    for (int level = 1; level <= 4; ++level) {
        r.NewGame(level);
        EXPECT_EQ(r.g.bestSeconds(), 11 * level);
    }
}

TEST(Deal, LevelOutOfRangeIsTakenAsEasy) {
    Rig r(2);
    r.SetNumbers({11, 22, 33, 44, 0, 0});
    // The level itself becomes 1, so layout and best time agree: 16 pieces against the 11 in the
    // first slot, with no lookup past the fourth.
    r.NewGame(7);
    EXPECT_EQ(r.g.level(), 1);
    EXPECT_EQ(r.g.pieceCount(), 16);
    EXPECT_EQ(r.g.bestSeconds(), 11) << "played against Easy's best";
    EXPECT_EQ(Occupied(r.g), LevelGrid(1));
}

TEST(Deal, PiecesOutOfPlayComeBackFaceDown) {
    // Three pairs are found, which takes six pieces out of play and leaves their faces on the
    // board for the new deal to cover.
    Rig r(1);
    for (int j = 0; j < 3; ++j) {
        r.Turn(j);
        r.Turn(r.Partner(j));
    }
    ASSERT_EQ(r.g.piecesOutOfPlay(), 6);
    ASSERT_FALSE(r.g.piece(0).inPlay);
    r.NewGame();
    for (int j = 0; j <= 15; ++j) {
        EXPECT_TRUE(r.g.TakesClick(j)) << j;
        EXPECT_TRUE(r.Shows(j, "frame 0")) << j << " shows " << r.Cell(j);
    }
    EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.board));
    EXPECT_EQ(r.g.piecesOutOfPlay(), 0);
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
        // Long enough for piece 0 to finish turning and wait face up, and for the clock's first
        // tick, due exactly at 1000 ms.
        r.RunFor(1000);  // the clock has ticked once
        ASSERT_EQ(r.g.elapsedSeconds(), 1);
        // A negative count stops while the second piece is opening. The turning timer is due every
        // 20 ms and the clock not before 2000, so all five steps are turning ticks and reach frame
        // 5.
        if (c.ticksAfterSecondClick < 0) {
            r.Click(1);
            for (int i = 0; i < 5; ++i) ASSERT_TRUE(r.Step());
            ASSERT_EQ(r.g.phase(), TurnPhase::Opening);
            ASSERT_EQ(r.g.frame(), 5);
        } else {
            // Piece 1 is no partner of piece 0, which on Normal pairs with 12, so the turn ends as
            // a wrong pair.
            r.Click(1);
            for (int i = 0; i < c.ticksAfterSecondClick; ++i) r.TurnTick();
            ASSERT_TRUE(r.g.phase() == TurnPhase::WrongPairHeld || r.g.phase() == TurnPhase::Closing);
        }
        r.NewGame();
        EXPECT_FALSE(r.turnTimer().enabled);
        EXPECT_FALSE(r.clockTimer().enabled);
        EXPECT_EQ(r.g.elapsedSeconds(), 0);
        EXPECT_EQ(r.g.phase(), TurnPhase::Idle);
        EXPECT_EQ(r.g.waitingPiece(), std::nullopt);
        for (int j = 0; j < r.g.pieceCount(); ++j) {
            EXPECT_TRUE(r.g.TakesClick(j)) << j;
            EXPECT_TRUE(r.Shows(j, "frame 0")) << j << " shows " << r.Cell(j);
        }
        EXPECT_TRUE(testing::RestOfBoardClean(r.g, r.board));

        // A timer left running by the old turn would come due at another moment, so the full 20 ms
        // shows that the period counts afresh.
        const int64_t start = r.now;
        r.Click(5);
        ASSERT_TRUE(r.Step());
        EXPECT_EQ(r.now - start, 20);
        EXPECT_EQ(r.g.frame(), 1);
        // The counter runs ahead of the picture: after one tick it stands at 1 while the cell
        // still shows frame 0.
        EXPECT_TRUE(r.Shows(5, "frame 0"));
    }
}

// The renderer draws every piece of the game at its look, from the state alone.
TEST(Board, WholeBoardDrawsEachPieceAtItsLook) {
    Rig r(4);
    // Finds two pairs, 3 with 28 and 40 with 15, so the board holds faces out of play beside the
    // waiting one and the backs.
    for (int j : {3, 40}) {
        r.Turn(j);
        r.Turn(r.Partner(j));
    }
    r.Turn(7);  // waits face up
    // Filled with a colour that the board does not use, so any pixel the renderer fails to draw
    // breaks the comparison with r.board.
    Surface drawn(testing::kBoardW, testing::kBoardH, 0x123456);
    BoardRenderer renderer(drawn, r.back, r.pieces);
    renderer.DrawWholeBoard(r.g, BoardRedraw::Dealt);
    EXPECT_EQ(drawn, r.board) << "the board drawn afresh is the board played to";
    EXPECT_TRUE(renderer.changes().whole);
    for (int j : {3, 7, 40, r.Partner(3), r.Partner(40)})
        EXPECT_TRUE(testing::CellIs(drawn, r.g.piece(j).x, r.g.piece(j).y, "face " + std::to_string(r.g.KindOf(j))))
            << j;
    EXPECT_TRUE(testing::CellIs(drawn, r.g.piece(0).x, r.g.piece(0).y, "frame 0"));
    EXPECT_TRUE(testing::RestOfBoardClean(r.g, drawn));
}

}  // namespace
}  // namespace hv
