#pragma once
// The look of our widgets as they are enabled and disabled.

#include <QEvent>
#include <QWidget>

namespace hv {

// For a widget's changeEvent: an enabled or disabled widget of ours looks the same, so the change
// is only told to assistive tools, without the repaint that QWidget adds (disabling the window
// for the new-best message would repaint all of it). Returns whether it took the event.
bool KeepLookWhenEnabledChanges(QWidget* w, QEvent* e);

}  // namespace hv
