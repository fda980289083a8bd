// The game's clock on a virtual clock: its seconds follow the steady clock from the first click,
// however late the ticks come, and the hold and the turning frames keep their lengths.
#include "tests/shell_window.h"
#include "tests/virtual_time.h"

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class GameClock : public WindowTest {
protected:
    // The Easy board, its timers held by the virtual clock, which the window's seconds follow.
    void Play() {
        Start(std::nullopt, SystemClockReading, [this] { return time.now(); });
        Click("startItem", QPoint(10, 10));
        ASSERT_TRUE(Shown("board"));
        time.Look();
    }
    void ClickOn(int j) {
        ClickPiece(j);
        time.Look();
    }
    int32_t Seconds() const { return window->game().elapsedSeconds(); }

    VirtualTime time;
};

TEST_F(GameClock, TheSecondsFollowTheSteadyClockHoweverLateTheTicksCome) {
    struct Case {
        int64_t lateMs;  // how late every tick comes
        int64_t playedMs;
        int32_t seconds;
    };
    const Case cases[] = {
        {0, 47'400, 47},   {0, 60'999, 60},   {50, 47'400, 47},   {50, 60'500, 60},
        {300, 47'400, 47}, {950, 20'990, 20}, {1500, 30'000, 28},  // the last tick came at 28.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ticks " + std::to_string(c.lateMs) + " ms late, " + std::to_string(c.playedMs) + " ms played");
        Play();
        time.setLateness(c.lateMs);
        // One piece turns up and waits for its partner while the clock runs.
        ClickOn(0);
        time.Advance(c.playedMs);
        EXPECT_EQ(Seconds(), c.seconds);
        EXPECT_EQ(Named<Label>("clockLabel")->text().toStdString(), std::to_string(c.seconds));
        time.setLateness(0);
        window.reset();
    }
}

TEST_F(GameClock, TheHoldAndTheTurningFramesKeepTheirLengths) {
    Play();
    const Game& game = window->game();
    const int kinds = game.kindCount();
    // A wrong pair: piece 0 and a piece of another kind.
    // The turning frames and then the face, a tick each.
    const int64_t turnMs = 20 * (kTurnFrames + 1);
    ClickOn(0);
    time.Advance(turnMs);
    ASSERT_EQ(game.phase(), TurnPhase::OneWaiting);
    ClickOn(1 == kinds ? 2 : 1);
    time.Advance(turnMs - 1);
    EXPECT_EQ(game.phase(), TurnPhase::Opening) << "the turning frames end early";
    time.Advance(1);
    ASSERT_EQ(game.phase(), TurnPhase::WrongPairHeld);
    EXPECT_EQ(Named<QTimer>("turnTimer")->interval(), 1000);
    time.Advance(999);
    EXPECT_EQ(game.phase(), TurnPhase::WrongPairHeld) << "the hold ends early";
    time.Advance(1);
    EXPECT_EQ(game.phase(), TurnPhase::Closing);
    for (const char* name : {"turnTimer", "clockTimer", "newBestTimer"})
        EXPECT_EQ(Named<QTimer>(name)->timerType(), Qt::PreciseTimer) << name;
}

}  // namespace
}  // namespace hv::test
