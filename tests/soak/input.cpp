#include "tests/soak/input.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace hv::soak {

QPoint PlaceOf(const QWidget* w) { return PlaceOf(w, w->rect().center()); }

QPoint PlaceOf(const QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }

namespace {
// A place inside the window, where a pointer over it can be; QTest takes (0, 0) for "the
// middle of the window", so the corner pixel is never asked for.
QPoint Inside(QWindow* w, QPoint p) {
    p.setX(std::clamp(p.x(), 0, w->width() - 1));
    p.setY(std::clamp(p.y(), 0, w->height() - 1));
    return p.isNull() ? QPoint(0, 1) : p;
}
}  // namespace

void Input::Move(QPoint at) { QTest::mouseMove(window_, Inside(window_, at)); }

void Input::Press(QPoint at, Qt::MouseButton button) {
    held_ |= button;
    QTest::mousePress(window_, button, {}, Inside(window_, at));
}

void Input::Release(QPoint at, Qt::MouseButton button) {
    held_ &= ~Qt::MouseButtons(button);
    QTest::mouseRelease(window_, button, {}, Inside(window_, at));
}

void Input::Click(QPoint at, Qt::MouseButton button) {
    Move(at);
    // The window may have closed under the move (a modal window opened and closed in it).
    if (!window_->isVisible()) return;
    QTest::mouseClick(window_, button, {}, Inside(window_, at));
}

void Input::DoubleClick(QPoint at) {
    Move(at);
    if (!window_->isVisible()) return;
    QTest::mouseDClick(window_, Qt::LeftButton, {}, Inside(window_, at));
}

void Input::Key(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, window_, key, text, mods);
    QTest::sendKeyEvent(QTest::Release, window_, key, text, mods);
}

void Input::Type(const QString& text) { Key(Qt::Key_unknown, Qt::NoModifier, text); }

void Input::Commit(const QString& text) {
    QObject* target = QGuiApplication::focusObject();
    if (!target) return;
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(target, &e);
}

void Input::Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
}

}  // namespace hv::soak
