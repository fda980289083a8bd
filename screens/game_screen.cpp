// The play screen: clicks on the pieces and the ticks of the three timers go to the controller.
#include "gfx/ui/form1.h"

namespace hv {

void Form1::ClickPieceArea(int index) {
    play.ClickPiece(index);
    SyncGame();
}

void Form1::TurnTimerTick() {
    play.Tick(GameTimer::Turn);
    SyncGame();
}

void Form1::ClockTimerTick() {
    play.Tick(GameTimer::Clock);
    SyncGame();
}

void Form1::NewBestTimerTick() {
    const bool recordEntryDue = play.Tick(GameTimer::NewBest).announcementOver;
    SyncGame();
    if (recordEntryDue) ShowRecordEntry();
}

void Form1::NewGame(int level) {
    PaintScreen();
    play.NewGame(level);
    SyncGame();
}

}  // namespace hv
