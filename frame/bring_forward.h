#pragma once
// A second launch of the game brings the running window forward. The launch hands over the
// tokens its launcher gave it, with which the window system lets another program's window
// take the focus: the start-up id on X11, the activation token on Wayland.

#include <QByteArray>

class QWidget;

namespace hv {

struct LaunchTokens {
    QByteArray startupId;        // DESKTOP_STARTUP_ID
    QByteArray activationToken;  // XDG_ACTIVATION_TOKEN

    friend bool operator==(const LaunchTokens&, const LaunchTokens&) = default;
};

// The tokens of this launch. Read them before the application object is made, which takes
// the start-up id out of the environment.
LaunchTokens ThisLaunch();

// The request that a later copy hands to the running one, and back; a token with a line break
// or another control character in it is dropped, as no launcher makes such a token.
QByteArray FormatLaunch(const LaunchTokens& tokens);
LaunchTokens ParseLaunch(const QByteArray& request);

// Restores the window if it is minimised, raises it and asks for the focus, with the launch's
// tokens where the window system wants them; the window manager or compositor has the last word.
void BringForward(QWidget* window, const LaunchTokens& launch);

}  // namespace hv
