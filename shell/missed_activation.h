#pragma once
// A window the desktop activated before Qt's screen-reader bridge was connected: Qt 6.4 tells an
// activation only as it happens, so a screen reader started first would never hear the window.

class QWidget;

namespace hv {

// From now on, each time the screen-reader bridge connects, `window` is told to be active if it
// became so before the bridge could see it; an activation the bridge saw is not told twice.
void TellMissedActivation(QWidget* window);

}  // namespace hv
