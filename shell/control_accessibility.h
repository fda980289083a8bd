#pragma once
// What screen readers see of the controls, how they press them, and what they are told as the
// game goes on.

#include <QString>

#include <functional>
#include <vector>

class QAccessibleEvent;
class QObject;
class QWidget;

namespace hv {

class Control;

// Lets screen readers see the controls with the roles, names, values and choices they carry,
// and press the buttons among them as a click would. Installed once; later calls do nothing.
void InstallControlAccessibility();

// A group that a screen reader hears the list of choices `members` in, named `name`. It is a
// control never shown, so nothing changes on screen; it reads as shown while its members are.
Control* MakeChoiceGroup(QWidget* parent, const QString& name, const std::vector<Control*>& members);

// Whether a screen reader (or a test's watcher) listens to `about`; where none does, nothing is
// sent. Nothing listens to a widget whose window is not on screen yet.
bool AccessibilityListening(const QObject* about);
// The keyboard's focus now stands on `control`, which reports itself focused from now on; the
// window itself keeps Qt's focus. Null: the focus is on no control of ours.
void AnnounceFocus(QWidget* control);
QWidget* AccessibleFocus();
// Whether a screen reader was told of the focus where it stands now (none listens before the
// window shows).
bool AccessibleFocusTold();
// Shows `control` and, the first time, adds it to what screen readers see (KeepUnseenUntilShown).
void ShowSeen(QWidget* control);
// Whether screen readers see `widget` among its parent's children.
bool SeenByScreenReaders(const QWidget* widget);
// The control shows, for a screen reader, with what it holds now: how a notification is said.
void AnnounceShown(QObject* object);
// An entry of a list of choices became chosen or stopped being chosen.
void AnnounceChoiceChange(QObject* object);
// A control with a value (a time's seconds) changed it from `before` to `after`.
void AnnounceValueChange(QObject* object, const QString& before, const QString& after);
// `window` is active: how a screen reader hears an activation that Qt did not tell it.
void AnnounceWindowActive(QWidget* window);

// Enables or disables `window` as setEnabled does, but a screen reader is told of the window
// alone, not of each control under it: Orca drops every notification it finds queued in such a
// flood of events.
void SetEnabledQuietly(QWidget* window, bool enabled);

// Every announcement also goes to `watcher` while one is set: how the shell tests see them on a
// platform that has no screen-reader bridge.
void WatchAnnouncements(std::function<void(QAccessibleEvent*)> watcher);

}  // namespace hv
