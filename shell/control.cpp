#include "shell/control.h"

#include "shell/control_accessibility.h"
#include "shell/enabled_look.h"

#include <QMouseEvent>
#include <QPointer>

namespace hv {

Control::Control(QWidget* parent, int index) : QWidget(parent), index_(index) {
    setMouseTracking(true);
    // Before any accessible name is given, which may already ask for the control's interface.
    InstallControlAccessibility();
}

Control::~Control() {
    if (resting_ == this) resting_ = nullptr;
}

QString Control::AccessibleName() const {
    if (!spokenName_.isEmpty()) return spokenName_;
    return describe_ ? describe_() : QString();
}

void Control::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) leftDown_ = true;
    e->accept();
    const QPoint p = e->position().toPoint() / ZoomFactor();
    emit mouseDown(index_, e->button(), p.x(), p.y());
}

void Control::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    const QPoint p = e->position().toPoint() / ZoomFactor();
    const QPointer<Control> alive(this);
    emit mouseMove(index_, e->buttons(), p.x(), p.y());
    if (!alive) return;  // the handlers destroyed this control
    // A move without a button over here again would draw again what the handlers just drew:
    // this control stops following the pointer, so that Qt drops such moves before any of ours
    // runs, until a look changes. With a button held, Qt passes every move on (a drag, a press).
    if (e->buttons() != Qt::NoButton) return;
    FollowPointerAgain();
    resting_ = this;
    setMouseTracking(false);
}

void Control::FollowPointerAgain() {
    if (!resting_) return;
    resting_->setMouseTracking(true);
    resting_ = nullptr;
}

void Control::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    const QPoint at = e->position().toPoint();
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(at);
    const QPoint p = at / ZoomFactor();
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    // The handlers may hide or destroy this control; keep the emits last.
    emit mouseUp(index_, e->button(), p.x(), p.y());
    if (click) emit clicked(index_);
}

// The pieces' hit areas are disabled and enabled at every turn; the board behind them stays.
void Control::changeEvent(QEvent* e) {
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

}  // namespace hv
