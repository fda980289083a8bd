/*
 * Translates the model's named keys into Qt key numbers, so that a widget-made screen gets its
 * arrows and key presses in the form it takes.
 */
#include "window/screen_view_adapter.h"

#include <Qt>

namespace hv {

int ScreenViewAdapter::QtKey(Key key) {
    switch (key) {
        case Key::Left: return Qt::Key_Left;
        case Key::Right: return Qt::Key_Right;
        case Key::Up: return Qt::Key_Up;
        case Key::Down: return Qt::Key_Down;
        case Key::Space: return Qt::Key_Space;
        case Key::Return: return Qt::Key_Return;
        case Key::Enter: return Qt::Key_Enter;
        case Key::Tab: return Qt::Key_Tab;
        case Key::Backtab: return Qt::Key_Backtab;
        case Key::Escape: return Qt::Key_Escape;
        case Key::F1: return Qt::Key_F1;
        case Key::N: return Qt::Key_N;
        case Key::L: return Qt::Key_L;
        case Key::T: return Qt::Key_T;
        case Key::Q: return Qt::Key_Q;
        case Key::Other: break;
    }
    // Key::Other leaves the switch and ends here, so the view is handed Qt::Key_unknown rather
    // than some real key.
    return Qt::Key_unknown;
}

}  // namespace hv
