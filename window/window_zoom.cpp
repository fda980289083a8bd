#include "window/window_zoom.h"

#include "shell/zoom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

namespace hv {

namespace {

constexpr int kWheelStep = 120;  // one notch of a common wheel

enum class ZoomKey { kNone, kLarger, kSmaller, kDesktops };

// Qt's zoom keys, as the desktop's theme binds them, come first. On Qt 6.4 they are Ctrl++ and
// Ctrl+- exactly, so the keys they leave out are matched by key with Ctrl held, whatever other
// modifiers the layout needs to type them: Ctrl+=, a Plus typed with Shift (as on most layouts),
// and Ctrl+0, which has no standard key.
ZoomKey ZoomKeyOf(const QKeyEvent& k) {
    if (k.matches(QKeySequence::ZoomIn)) return ZoomKey::kLarger;
    if (k.matches(QKeySequence::ZoomOut)) return ZoomKey::kSmaller;
    if (!(k.modifiers() & Qt::ControlModifier)) return ZoomKey::kNone;
    switch (k.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: return ZoomKey::kLarger;
        case Qt::Key_Minus: return ZoomKey::kSmaller;
        case Qt::Key_0: return ZoomKey::kDesktops;
        default: return ZoomKey::kNone;
    }
}

}  // namespace

WindowZoom::WindowZoom(QWidget* window, int desktopFactor, ZoomSetting setting)
    : window_(window),
      layoutSize_(window->size()),
      desktopFactor_(desktopFactor),
      setting_(std::move(setting)) {
    qApp->installEventFilter(this);
}

void WindowZoom::Start() {
    QString why;
    const int kept = setting_.Read(&why);
    if (!why.isEmpty()) SayOnce(QStringLiteral("the zoom setting is not read: ") + why);
    ZoomTo(kept > 0 ? kept : desktopFactor_);
}

void WindowZoom::SayOnce(const QString& line) {
    // Said once a run: a file or folder that is refused or cannot be written fails every time.
    if (settingProblemSaid_) return;
    settingProblemSaid_ = true;
    std::fprintf(stderr, "halvora: %s\n", line.toLocal8Bit().constData());
}

int WindowZoom::LargestFactor() const {
    const QScreen* screen = window_->screen();
    if (!screen) return 1;
    const QRect area = screen->availableGeometry();
    // Division rounds down: a 600 by 400 layout in a 1920 by 1040 area gives min(3, 2) = 2. The
    // floor of 1 keeps the clamp in ZoomTo valid when even the plain layout does not fit.
    return std::max(1, std::min(area.width() / layoutSize_.width(), area.height() / layoutSize_.height()));
}

void WindowZoom::ZoomTo(int wanted) {
    const int factor = std::clamp(wanted, 1, LargestFactor());
    const QSize size = layoutSize_ * factor;
    // Read before the resize, which would shift the centre.
    const QRect was = window_->geometry();
    const QPoint centre(was.x() + was.width() / 2, was.y() + was.height() / 2);
    if (factor != factor_) {
        factor_ = factor;
        ZoomWidgets({window_}, factor);
        window_->setFixedSize(size);
    }
    // Around the same centre, then pushed inside the available area, caption bar first.
    QPoint place = centre - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen* screen = window_->screen()) {
        const QRect area = screen->availableGeometry();
        // right() is the last column inside, hence the + 1. The outer max wins if the window is
        // too wide, so its left edge stays in view.
        place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - size.width())));
        place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - size.height())));
    }
    if (place != window_->pos()) window_->move(place);
}

void WindowZoom::Choose(int factor) {
    ZoomTo(factor > 0 ? factor : desktopFactor_);
    const QString error = setting_.Write(factor > 0 ? factor_ : 0);
    if (!error.isEmpty()) SayOnce(QStringLiteral("the zoom setting is not kept: ") + error);
}

bool WindowZoom::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::Wheel) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window_ || !window_->isEnabled()) return false;
    if (e->type() == QEvent::KeyPress) {
        switch (ZoomKeyOf(*static_cast<QKeyEvent*>(e))) {
            case ZoomKey::kLarger: Choose(factor_ + 1); return true;
            case ZoomKey::kSmaller: Choose(std::max(1, factor_ - 1)); return true;
            case ZoomKey::kDesktops: Choose(0); return true;
            case ZoomKey::kNone: break;
        }
        return false;
    }
    const auto* wheel = static_cast<QWheelEvent*>(e);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    wheelAngle_ += wheel->angleDelta().y();
    if (std::abs(wheelAngle_) >= kWheelStep) {
        const int steps = wheelAngle_ / kWheelStep;
        wheelAngle_ -= steps * kWheelStep;
        Choose(std::max(1, factor_ + steps));
    }
    e->accept();
    return true;
}

}  // namespace hv
