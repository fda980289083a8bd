#pragma once
// Waiting for a window's first frame as a player does: until it has been drawn and what the game
// holds back until then (the start's save) has run.

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

namespace hv {

class FirstFrameWait : public QObject {
public:
    // Made before the window is shown, so that its first paint is seen.
    explicit FirstFrameWait(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    // True once the window has been drawn.
    bool Wait() {
        const bool drawn = QTest::qWaitFor([this] { return painted_; });
        window_->removeEventFilter(this);
        QCoreApplication::processEvents();  // the work posted from that paint
        return drawn;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        painted_ = painted_ || e->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

}  // namespace hv
