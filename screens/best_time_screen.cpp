// The best-time screen and record entry.
#include "gfx/ui/form1.h"

namespace hv {

void Form1::ShowBestTimeScreen() {}
void Form1::ShowRecordEntry() {}

void Form1::BestL_MouseMove(int) {}
void Form1::BestL_Click(int) {}

}  // namespace hv
