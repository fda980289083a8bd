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
    explicit EndOnSignals(std::function<void()> end);
    ~EndOnSignals();
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> end_;
};

}  // namespace hv
