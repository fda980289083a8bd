#pragma once
// The desktop's scale for the game's windows, in whole factors only.

namespace hv {

// Takes from the environment, before the application starts, the scale asked of Qt on top of
// the screen's own whole factor (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), which may be
// fractional and would make the pixel art's runs uneven, and returns it rounded to the nearest
// whole factor (1.5 gives 2, 2.5 gives 3), which the windows' zoom then shows instead.
int TakeDesktopScale();

}  // namespace hv
