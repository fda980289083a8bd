#pragma once
// What the window model tells a screen reader, handed to Qt's accessibility layer: words said
// through the window's notification, the focus on the control that mirrors the model's, and the
// focus told once the handler that changed the screen is done.

#include "model/window_model.h"
#include "shell/announcer.h"
#include "shell/control_mirror.h"

#include <string>
#include <vector>

class QWidget;

namespace hv {

class SpokenOutput {
public:
    SpokenOutput(QWidget* window, const WindowModel& model, const ControlMirror& mirror);

    void Tell(const std::vector<Telling>& tellings);
    // Has the screen reader say `words` now; empty words say nothing.
    void Say(const std::string& words) { announcer_.Say(words); }

private:
    // Has a screen reader say the name of the control the focus stands on.
    void SayFocused();

    QWidget* const window_;
    const WindowModel& model_;
    const ControlMirror& mirror_;
    Announcer announcer_;
};

}  // namespace hv
