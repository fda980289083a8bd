// The settings screen and the best-time screen come with their own screens.
#include "gfx/ui/form1.h"

namespace hv {

void Form1::OptionL_MouseMove(int) {}
void Form1::OptionL_Click(int) {}
void Form1::OptionP_MouseMove() {}
void Form1::OptionP_Click() {}
void Form1::BestL_MouseMove(int) {}
void Form1::BestL_Click(int) {}

}  // namespace hv
