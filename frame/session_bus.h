#pragma once
// Where no session bus runs, libdbus would start one for Qt's accessibility layer (its
// autolaunch, through dbus-launch): a daemon that outlives the game, files in the player's home
// and a first frame that waits for it. The game turns that off for its own process alone; the
// programs it starts (the help page's browser) get the environment the game was started with.

#include <QProcessEnvironment>
#include <functional>

namespace hv {

// Before the application object: where DBUS_SESSION_BUS_ADDRESS is unset and no bus listens at
// $XDG_RUNTIME_DIR/bus, points libdbus at an address it refuses at once instead of autolaunching.
void NoSessionBusOfOurOwn();

// The environment for a program the game starts: the one the game was started with.
QProcessEnvironment ChildEnvironment();
// Runs start (which starts a program from this process's own environment, as Qt's document
// handler does) with the environment the game was started with, and gives the game's back.
void WithChildEnvironment(const std::function<void()>& start);

}  // namespace hv
