#pragma once
// Input to a real window as the window system delivers it: pointer moves, presses and
// releases at a place in the window, keys with or without text, input-method commits and
// pastes. Each call returns once the window has handled the input.

#include <QPoint>
#include <QString>

class QWidget;
class QWindow;

namespace hv::soak {

// A place in the window's own pixels that lies on the widget: its centre, or `at` inside it.
QPoint PlaceOf(const QWidget* w);
QPoint PlaceOf(const QWidget* w, QPoint at);

class Input {
public:
    explicit Input(QWindow* window) : window_(window) {}
    void Retarget(QWindow* window) { window_ = window; }
    QWindow* window() const { return window_; }

    void Move(QPoint at);
    void Press(QPoint at, Qt::MouseButton button);
    void Release(QPoint at, Qt::MouseButton button);
    // The pointer comes to the place first, as a real pointer does, then presses and releases.
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClick(QPoint at);
    // A key of the keyboard; text is what it types, if anything.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString());
    // Text typed by keys that have no key code of their own: Japanese, emoji.
    void Type(const QString& text);
    // What an input method hands over when a composition is committed.
    void Commit(const QString& text);
    // The clipboard takes the text, then Ctrl+V.
    void Paste(const QString& text);

    Qt::MouseButtons held() const { return held_; }

private:
    QWindow* window_;
    Qt::MouseButtons held_;
};

}  // namespace hv::soak
