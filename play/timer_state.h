#pragma once
// What a timer is wanted to do. The play controller sets it from what the game asks; the shell
// mirrors it onto a real timer after every handler.

#include "game/game_outcome.h"

#include <cstdint>

namespace hv {

struct TimerState {
    bool enabled = false;
    int interval = 0;       // ms
    uint32_t restarts = 0;  // bumped whenever the period must count afresh

    void Apply(const TimerOrder& order) {
        switch (order.kind) {
            case TimerOrder::Kind::Leave: break;
            case TimerOrder::Kind::Start:
                // Switching on a timer that already runs leaves its period running.
                if (!enabled) {
                    interval = order.intervalMs;
                    ++restarts;
                    enabled = true;
                }
                break;
            case TimerOrder::Kind::Restart:
                // A new interval counts from the moment it is set.
                interval = order.intervalMs;
                ++restarts;
                enabled = true;
                break;
            case TimerOrder::Kind::Stop: enabled = false; break;
        }
    }
};

}  // namespace hv
