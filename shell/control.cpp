#include "shell/control.h"

#include "shell/control_accessibility.h"
#include "shell/enabled_look.h"

#include <QMouseEvent>

namespace hv {

int ButtonBits(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

Control::Control(QWidget* parent, int index) : QWidget(parent), index_(index) {
    setMouseTracking(true);
    // Before any accessible name is given, which may already ask for the control's interface.
    InstallControlAccessibility();
}

Control::~Control() {
    if (lastMover_ == this) lastMover_ = nullptr;
    if (moving_ == this) moving_ = nullptr;
}

QString Control::AccessibleName() const {
    if (!spokenName_.isEmpty()) return spokenName_;
    return describe_ ? describe_() : QString();
}

void Control::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) leftDown_ = true;
    e->accept();
    const QPoint p = e->position().toPoint() / ZoomFactor();
    emit mouseDown(index_, ButtonBits(e->button()), p.x(), p.y());
}

void Control::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    // With a button held a move may drag or press; without, it repeats the last one over here.
    const bool repeats = e->buttons() == Qt::NoButton;
    if (repeats && lastMover_ == this) return;
    const QPoint p = e->position().toPoint() / ZoomFactor();
    // What the handlers draw is this move's answer, not a change the next move must put back.
    moving_ = this;
    emit mouseMove(index_, ButtonBits(e->buttons()), p.x(), p.y());
    if (moving_ == this) lastMover_ = repeats ? this : nullptr;  // unless they destroyed this control
    moving_ = nullptr;
}

void Control::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    const QPoint at = e->position().toPoint();
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(at);
    const QPoint p = at / ZoomFactor();
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    // The handlers may hide or destroy this control; keep the emits last.
    emit mouseUp(index_, ButtonBits(e->button()), p.x(), p.y());
    if (click) emit clicked(index_);
}

// The pieces' hit areas are disabled and enabled at every turn; the board behind them stays.
void Control::changeEvent(QEvent* e) {
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

}  // namespace hv
