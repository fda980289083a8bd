#pragma once
// SIGTERM, SIGHUP and SIGINT end the program as the caption's close does. The signal handler
// only writes a byte to a pipe; the event loop reads it between two handlers and runs `end`, so
// a signal never cuts into a save or a drawing.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace hv {

class EndOnSignals {
public:
    // Catches the signals from here to the program's end, so that one coming while the program
    // starts or after its window has gone does not kill it: the program's status stays its own.
    EndOnSignals();
    ~EndOnSignals();
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

    // From now on each signal runs `end` in the event loop; one caught before runs it at once.
    void Start(std::function<void()> end);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> end_;
};

}  // namespace hv
