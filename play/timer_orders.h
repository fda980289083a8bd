#pragma once
// What the game asks of its three timers, as one order each since the front end last took them:
// the orders of several calls of the game in a row are merged into the one that leaves a timer as
// all of them in turn would.

#include "game/game_outcome.h"

#include <array>

namespace hv {

// `first`, then `next`. Starting a timer that runs leaves its period running; one stopped and
// started again counts its period afresh.
constexpr TimerOrder Then(TimerOrder first, TimerOrder next) {
    switch (next.kind) {
        case TimerOrder::Kind::Leave: return first;
        case TimerOrder::Kind::Stop:
        case TimerOrder::Kind::Restart: return next;
        case TimerOrder::Kind::Start:
            if (first.kind == TimerOrder::Kind::Stop) return TimerOrder::Restart(next.intervalMs);
            if (first.kind == TimerOrder::Kind::Leave) return next;
            return first;  // a Start or Restart already: it runs
    }
    return next;
}

struct TimerOrders {
    std::array<TimerOrder, 3> orders{};  // by GameTimer

    TimerOrder& operator[](GameTimer t) { return orders[static_cast<std::size_t>(t)]; }
    const TimerOrder& operator[](GameTimer t) const { return orders[static_cast<std::size_t>(t)]; }
};

}  // namespace hv
