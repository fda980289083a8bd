#pragma once
// The main window's zoom in whole factors: Qt's zoom keys (Ctrl+Plus and Ctrl+Minus), Ctrl+= and
// Ctrl with the wheel step it, Ctrl+0 goes back to the desktop's factor. The window keeps its
// centre and stays whole within the available area of its screen; the player's factor is kept
// for the next start.

#include "frame/zoom_setting.h"

#include <QObject>
#include <QSize>
#include <QWidget>

namespace hv {

class WindowZoom : public QObject {
    Q_OBJECT
public:
    // The window at factor 1, placed; `desktopFactor` is the desktop's scale as a whole factor.
    WindowZoom(QWidget* window, int desktopFactor, ZoomSetting setting);
    // Shows the kept factor, or the desktop's, as far as the screen allows; a kept factor too
    // large for this screen is lowered for this run only.
    void Start();
    int factor() const { return factor_; }
    // The largest factor at which the whole window fits the available area of its screen.
    int LargestFactor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ZoomTo(int factor);
    // A factor the player chose: shown and kept; 0 goes back to the desktop's and forgets it.
    void Choose(int factor);
    // One line on stderr about the setting's file, the first time only.
    void SayOnce(const QString& line);

    QWidget* window_;
    const QSize layoutSize_;
    const int desktopFactor_;
    const ZoomSetting setting_;
    int factor_ = 1;
    int wheelAngle_ = 0;  // what the wheel turned since its last step, in eighths of a degree
    bool settingProblemSaid_ = false;
};

}  // namespace hv
