// The settings screen.
#include "gfx/ui/form1.h"

namespace hv {

void Form1::ShowSettingsScreen() {}

void Form1::OptionL_MouseMove(int) {}
void Form1::OptionL_Click(int) {}
void Form1::OptionP_MouseMove() {}
void Form1::OptionP_Click() {}

}  // namespace hv
