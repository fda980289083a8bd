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
        Game& g = r.g;
        long inHandlers = 0;
        auto counted = [&](auto&& handler) {
            const long before = gAllocations;
            handler();
            inHandlers += gAllocations - before;
        };
        auto turn = [&](int j) {
            counted([&] { g.dou_Click(j); });
            while (g.timer.enabled) counted([&] { g.timer_Timer(); });
            counted([&] { g.timer2_Timer(); });
        };
        // A wrong pair first, then every pair; on Special the shuffle piece last.
        turn(0);
        turn(1);
        for (int k = 0; k < g.lastCell + 1 - g.kindCount; ++k) {
            turn(k);
            turn(k + g.kindCount);
        }
        if (level == 4) turn(24);
        ASSERT_EQ(g.doneCount, g.lastCell + 1);
        ASSERT_EQ(r.saves.size(), 1u);
        ASSERT_TRUE(g.Timer1.enabled);
        counted([&] { g.Timer1_Timer(); });
        EXPECT_GT(g.elapsed, 9) << "the clock label went past one digit";
        EXPECT_EQ(inHandlers, 0);
    }
}

}  // namespace
}  // namespace hv
