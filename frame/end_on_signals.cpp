#include "frame/end_on_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace hv {

namespace {

// The pipe stays open for the program's life: a signal can come at any time until it ends.
int gWakeWrite = -1;  // the pipe's end that the handler writes to
int gWakeRead = -1;
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up, so a lost byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(gWakeWrite, &byte, 1);
    errno = saved;
}

}  // namespace

EndOnSignals::EndOnSignals() {
    if (gWakeRead < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their default action
        gWakeRead = fds[0];
        gWakeWrite = fds[1];
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Calls under way when a signal comes go on, so a save is never cut short by one.
    action.sa_flags = SA_RESTART;
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

// The handler stays: a storm of signals that outlasts the event loop ends nothing more.
EndOnSignals::~EndOnSignals() { notifier_.reset(); }

void EndOnSignals::Start(std::function<void()> end) {
    if (gWakeRead < 0) return;
    end_ = std::move(end);
    notifier_ = std::make_unique<QSocketNotifier>(gWakeRead, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[64];
        while (::read(gWakeRead, bytes, sizeof bytes) > 0) {}
        end_();
    });
}

}  // namespace hv
