#pragma once
// Turns the window system's failure to start into one line of our own: which display the
// game tried to open, instead of the toolkit's abort and its advice to reinstall.

namespace hv {

// While an object lives, a fatal message of the toolkit ends the program with that line and
// exit status 1, and so does a display that does not answer within a few seconds; the toolkit's
// warnings meanwhile are held back and shown only if the start goes on. Made around the
// application object's construction.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
};

}  // namespace hv
