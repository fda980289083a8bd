// The play screen: clicks on the pieces and the ticks of the three timers go to the game.
#include "gfx/ui/form1.h"

namespace hv {

void Form1::dou_Click(int index) {
    game.dou_Click(index);
    SyncGame();
}

void Form1::timer_Timer() {
    game.timer_Timer();
    SyncGame();
}

void Form1::timer2_Timer() {
    game.timer2_Timer();
    SyncGame();
}

void Form1::Timer1_Timer() {
    game.Timer1_Timer();
    SyncGame();
    ShowRecordEntry();
}

}  // namespace hv
