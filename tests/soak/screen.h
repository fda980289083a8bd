#pragma once
// Which of the seven screens the main window shows, told from its controls' flags alone, so that
// it checks the screen the window says it holds. The window model says which screen shows each
// of its controls; the screens still made of their own widgets are listed here.

#include "model/screen.h"
#include "model/window_model.h"
#include "tests/soak/controls.h"

#include <string>

namespace hv::soak {

const char* ScreenName(Screen s);

// The screen whose every flag the window shows, or false with a description of the flags
// that match no screen (a control too many or too few, a timer or an enabled flag astray).
bool ScreenOf(const Controls& window, const WindowModel& model, Screen& screen, std::string& why);

}  // namespace hv::soak
