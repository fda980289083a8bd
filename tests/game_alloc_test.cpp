// The handlers of clicks and ticks run on every frame of the animation: they must not touch
// the heap. Every allocation of this program goes through the counting operator new below.

#include "game/game.h"
#include "tests/alloc_counter.h"
#include "tests/game_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace hv {
namespace {

TEST(Allocation, CountingSeesTheHeap) {
    const long before = gAllocations;
    std::vector<int> v(100);
    EXPECT_GT(gAllocations - before, 0);
    EXPECT_EQ(v.size(), 100u);
}

// Plays whole games, wrong pairs, the shuffle piece and a new best included, counting the
// allocations made inside the click and tick handlers only.
TEST(Allocation, ClicksAndTicksAllocateNothing) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing::Rig r(level);
        r.saves.reserve(4);  // the rig's own record of saves is not the game's allocation
        const Game& g = r.g;
        long inHandlers = 0;
        auto counted = [&](auto&& handler) {
            const long before = gAllocations;
            handler();
            inHandlers += gAllocations - before;
        };
        auto turn = [&](int j) {
            counted([&] { r.play.ClickPiece(j); });
            while (r.turnTimer().enabled) counted([&] { r.play.Tick(GameTimer::Turn); });
            counted([&] { r.play.Tick(GameTimer::Clock); });
        };
        // A wrong pair first, then every pair; on Special the shuffle piece last.
        turn(0);
        turn(1);
        for (int k = 0; k < g.pieceCount() - g.kindCount(); ++k) {
            turn(k);
            turn(k + g.kindCount());
        }
        if (level == 4) turn(24);
        ASSERT_EQ(g.phase(), TurnPhase::Over);
        ASSERT_EQ(r.saves.size(), 1u);
        ASSERT_TRUE(r.newBestTimer().enabled);
        counted([&] { r.play.Tick(GameTimer::NewBest); });
        EXPECT_GT(g.elapsedSeconds(), 9) << "the clock went past one digit";
        EXPECT_EQ(inHandlers, 0);
    }
}

}  // namespace
}  // namespace hv
