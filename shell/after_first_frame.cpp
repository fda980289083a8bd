#include "shell/after_first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace hv {

namespace {

// Waits on the window for its first paint; the work runs once after it, or after the timeout.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
        QTimer::singleShot(500, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Posted, so that it runs once the paint and its flush to the screen are done.
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { Run(); });
        return false;
    }

private:
    void Run() {
        if (!work_) return;
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        deleteLater();
        work();
    }

    std::function<void()> work_;
};

}  // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> work) { new FirstFrame(window, std::move(work)); }

}  // namespace hv
