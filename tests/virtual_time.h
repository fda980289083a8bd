#pragma once
// Time for a window test that never waits for the clock on the wall: every timer event of the
// program is held back, and the test moves time on itself, ticking each running QTimer when
// its period is up. The same input then gives the same ticks, and so the same pictures, on
// any machine however busy. QTimers are found among the objects of the program's windows and
// of the application, so the test needs to know neither their names nor who owns them. A
// period counts from the look after the event that started the timer or changed its interval;
// a restart in between that changes neither its running nor its interval goes unseen.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hv::test {

class VirtualTime : public QObject {
public:
    VirtualTime() { qApp->installEventFilter(this); }
    ~VirtualTime() override { qApp->removeEventFilter(this); }

    int64_t now() const { return now_; }
    // A loaded machine: every tick comes ms after it fell due, and a timer's next period counts
    // from the tick, as a timer that keeps only its interval does.
    void setLateness(int64_t ms) { lateness_ = ms; }

    // Takes note of the timers started, stopped or given a new interval since the last look;
    // a timer that runs counts its period from here. Run after every event sent to the program.
    void Look() {
        const QList<QTimer*> app = qApp->findChildren<QTimer*>();
        std::vector<QTimer*> timers(app.begin(), app.end());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QList<QTimer*> own = w->findChildren<QTimer*>();
            timers.insert(timers.end(), own.begin(), own.end());
        }
        for (QTimer* t : timers) {
            Watched& w = Find(t);
            if (!t->isActive()) {
                w.running = false;
            } else if (!w.running || w.interval != t->interval()) {
                w.running = true;
                w.interval = t->interval();
                w.due = now_ + w.interval;
            }
        }
    }

    // Moves time on by ms, delivering every tick that falls due on the way, earliest first;
    // timers due at the same moment tick in the order they were first seen.
    void Advance(int64_t ms) {
        const int64_t until = now_ + ms;
        for (;;) {
            Look();
            Watched* next = nullptr;
            for (Watched& w : watched_)
                if (w.timer && w.running && w.due + lateness_ <= until && (!next || w.due < next->due)) next = &w;
            if (!next) break;
            now_ = next->due + lateness_;
            QPointer<QTimer> timer = next->timer;
            Tick(timer);
            // The tick's handler may have stopped the timer, started others or changed its period.
            if (timer) {
                Watched& w = Find(timer);
                w.running = timer->isActive();
                w.interval = timer->interval();
                w.due = now_ + w.interval;
            }
            Settle();
        }
        now_ = until;
    }

    // Lets the program finish what its last event set going: repaints and queued calls. Timer
    // events stay held back.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The tooltips' and the caret's timers are held back as well, so neither ever shows
        // half-way through a test.
        if (e->type() == QEvent::Timer && !delivering_) return true;
        return QObject::eventFilter(watched, e);
    }

private:
    struct Watched {
        QPointer<QTimer> timer;
        bool running = false;
        int interval = 0;
        int64_t due = 0;
    };

    Watched& Find(QTimer* t) {
        auto it = std::find_if(watched_.begin(), watched_.end(), [t](const Watched& w) { return w.timer == t; });
        if (it != watched_.end()) return *it;
        watched_.push_back({t});
        return watched_.back();
    }

    // A tick as the event loop gives it: the timer's own event, on which QTimer emits timeout.
    void Tick(QTimer* t) {
        QTimerEvent tick(t->timerId());
        delivering_ = true;
        QCoreApplication::sendEvent(t, &tick);
        delivering_ = false;
    }

    std::vector<Watched> watched_;
    int64_t now_ = 0;
    int64_t lateness_ = 0;
    bool delivering_ = false;
};

}  // namespace hv::test
