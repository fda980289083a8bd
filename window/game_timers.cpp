#include "window/game_timers.h"

#include <QTimer>
#include <algorithm>

namespace hv {

GameTimers::GameTimers(QObject* parent, SteadyClock steadyClock, std::function<void(GameTimer, int)> tick)
    : steadyClock_(std::move(steadyClock)) {
    const std::pair<GameTimer, const char*> timers[3] = {
        {GameTimer::Turn, "turnTimer"}, {GameTimer::Clock, "clockTimer"}, {GameTimer::NewBest, "newBestTimer"}};
    for (const auto& [which, name] : timers) {
        auto* t = new QTimer(parent);
        t->setObjectName(QString::fromLatin1(name));
        // Qt's default timers may come 5 % early or late; the hold, the turning frames and the
        // seconds keep their lengths.
        t->setTimerType(Qt::PreciseTimer);
        timers_[static_cast<std::size_t>(which)] = t;
        QObject::connect(t, &QTimer::timeout, t, [this, tick, which = which] { tick(which, TicksDue(which)); });
    }
}

void GameTimers::Apply(const TimerOrders& orders) {
    for (GameTimer which : {GameTimer::Turn, GameTimer::Clock, GameTimer::NewBest}) {
        const TimerOrder& order = orders[which];
        QTimer* t = timer(which);
        bool started = false;
        switch (order.kind) {
            case TimerOrder::Kind::Leave: break;
            case TimerOrder::Kind::Stop: t->stop(); break;
            // Starting a timer that runs leaves its period running.
            case TimerOrder::Kind::Start:
                if (t->isActive()) break;
                [[fallthrough]];
            case TimerOrder::Kind::Restart:
                t->start(order.intervalMs);
                started = true;
                break;
        }
        if (started && which == GameTimer::Clock) {
            clockPeriod_ = order.intervalMs;
            clockStartedAt_ = steadyClock_();
            clockTicks_ = 0;
        }
    }
}

int GameTimers::TicksDue(GameTimer t) {
    if (t != GameTimer::Clock) return 1;
    // A tick that comes more than a second late brings the seconds it missed; one sent ahead of
    // its time (as a test sends them) is one second.
    const int64_t due = (steadyClock_() - clockStartedAt_) / clockPeriod_;
    const int64_t ticks = 1 + std::max<int64_t>(0, due - 1 - clockTicks_);
    clockTicks_ += ticks;
    return static_cast<int>(ticks);
}

void GameTimers::PaceClock() {
    QTimer* clock = timer(GameTimer::Clock);
    if (!clock->isActive() || clockTicks_ == 0) return;
    const int64_t untilNext = clockStartedAt_ + (clockTicks_ + 1) * clockPeriod_ - steadyClock_();
    // A tick sent ahead of its time (as a test sends them) leaves a whole period.
    clock->start(static_cast<int>(std::clamp<int64_t>(untilNext, 0, clockPeriod_)));
}

void GameTimers::StopAll() {
    for (QTimer* t : timers_) t->stop();
}

}  // namespace hv
