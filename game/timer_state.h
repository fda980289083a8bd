#pragma once
// What a timer of the main window is asked to do. The core sets it; the shell mirrors it
// onto a real timer after every handler.

#include <cstdint>

namespace hv {

struct TimerState {
    bool enabled = false;
    int interval = 0;       // ms
    uint32_t restarts = 0;  // bumped whenever the period must count afresh

    // Switching on a timer that already runs leaves its period running.
    void Enable(bool on) {
        if (on && !enabled) ++restarts;
        enabled = on;
    }
    // A new interval counts from the moment it is set.
    void SetInterval(int ms) {
        interval = ms;
        ++restarts;
    }
};

}  // namespace hv
