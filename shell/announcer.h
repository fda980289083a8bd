#pragma once
// Delivers what a screen reader is to say, in words decided elsewhere, to the accessibility
// layer: a hidden notification of the window's own that shows each time it has something new.

#include <string>

class QWidget;

namespace hv {

class Control;

class Announcer {
public:
    // Made on `window`; nothing of it is ever drawn.
    explicit Announcer(QWidget* window);
    // Has the screen reader say `words` now; empty words say nothing.
    void Say(const std::string& words);

private:
    Control* notification_;
};

}  // namespace hv
