#pragma once
// Which of the seven screens the main window shows, told from its controls' flags alone, so that
// it checks the screen the window says it holds.

#include "screens/screen.h"
#include "tests/soak/controls.h"

#include <string>

namespace hv::soak {

const char* ScreenName(Screen s);

// The screen whose every flag the window shows, or false with a description of the flags
// that match no screen (a control too many or too few, a timer or an enabled flag astray).
bool ScreenOf(const Controls& window, Screen& screen, std::string& why);

}  // namespace hv::soak
