#pragma once
// Random input anywhere in the main window: moves, clicks, double and right clicks, drags,
// keys, Japanese and emoji text, input-method commits, pastes, clicks aimed at any control on
// view, and ticks of whichever timers run. One step is one event.

#include "model/window_model.h"

#include <string>
#include <vector>

namespace hv::soak {

class Soak;

// Every control of the main window a click may be aimed at, by object name, besides the pieces
// piece0 .. piece48 (aimed at, and counted, as one): each control of the window model that takes
// the pointer, then the frame's parts and the controls of the screens still made of their own
// widgets.
std::vector<std::string> ClickableControls(const WindowModel& model);

class Monkey {
public:
    explicit Monkey(Soak& soak) : s_(soak) {}
    void Step();

private:
    void ClickSomeControl();
    void SomeKey();

    Soak& s_;
};

}  // namespace hv::soak
