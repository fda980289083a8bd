#pragma once
// Shows a window before the controls it holds.

class QWidget;

#include <functional>

namespace hv {

// Qt shows a window's controls before it maps the window, and showing the first starts its
// accessibility bridge (a D-Bus connection): `showWindow` maps `window` without them, and they
// are shown just after, before anything is drawn.
void ShowBeforeControls(QWidget* window, const std::function<void()>& showWindow);

}  // namespace hv
