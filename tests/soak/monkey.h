#pragma once
// Random input anywhere in the main window: moves, clicks, double and right clicks, drags,
// keys, Japanese and emoji text, input-method commits, pastes, clicks aimed at any control on
// view, and ticks of whichever timers run. One step is one event.

namespace hv::soak {

class Soak;

// Every control of the main window a click may be aimed at, by object name, besides the pieces
// piece0 .. piece48 (aimed at, and counted, as one).
extern const char* const kClickableControls[57];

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
