#pragma once
// Random input anywhere in the main window: moves, clicks, double and right clicks, drags,
// keys, Japanese and emoji text, input-method commits, pastes, clicks aimed at any control on
// view, and ticks of whichever timers run. One step is one event.

namespace hv::soak {

class Soak;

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
