#pragma once
// The desktop's scale for the game's windows, in whole factors only.

#include <QByteArray>

namespace hv {

// The scale asked of Qt on top of the screen's own whole factor (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS) may be fractional and would make the pixel art's runs uneven. Taken
// from the environment before the application starts, it is shown by the windows' zoom instead,
// rounded to the nearest whole factor (1.5 gives 2, 2.5 gives 3).
class DesktopScale {
public:
    // Takes the variables away, so that Qt applies only the screen's own factor.
    DesktopScale();
    // Gives them back once the application has read its settings, for the programs it starts.
    void GiveBack() const;
    int factor() const { return factor_; }

private:
    int factor_ = 1;
    bool hadScale_ = false, hadScreens_ = false;
    QByteArray scale_, screens_;
};

}  // namespace hv
