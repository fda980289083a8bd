#pragma once
// The game's three timers as real ones: they take the game's orders as they are, and the clock's
// ticks fall on whole seconds since it started, so that a tick that comes late does not move the
// ones after it and brings the seconds it missed.

#include "play/timer_orders.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

class QTimer;

namespace hv {

// Milliseconds on a clock that only moves forward, whatever the system clock does: the game's
// seconds follow it. A test hands in a clock of its own.
using SteadyClock = std::function<int64_t()>;

class GameTimers {
public:
    // `tick` runs at each timeout with the number of the game's ticks it stands for: more than
    // one for a clock tick more than a second late. The timers are `parent`'s children, named
    // turnTimer, clockTimer and newBestTimer.
    GameTimers(QObject* parent, SteadyClock steadyClock, std::function<void(GameTimer, int ticks)> tick);

    void Apply(const TimerOrders& orders);
    // After a tick of the clock was handled: the next falls on the next whole second.
    void PaceClock();
    void StopAll();

private:
    QTimer* timer(GameTimer t) const { return timers_[static_cast<std::size_t>(t)]; }
    // How many of the game's ticks a timeout of `t` stands for.
    int TicksDue(GameTimer t);

    std::array<QTimer*, 3> timers_{};
    const SteadyClock steadyClock_;
    int clockPeriod_ = 1000;  // the clock's interval as its last start gave it
    int64_t clockStartedAt_ = 0;
    int64_t clockTicks_ = 0;
};

}  // namespace hv
