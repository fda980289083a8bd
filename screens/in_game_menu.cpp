// The in-game menu (new game, change level, title) and the level chooser.
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

namespace hv {

namespace {
// The words of the in-game menu: where each lies on the wall and its cell in the word sheet.
struct Word {
    int x, y, width, cellX;
};
constexpr Word kWords[5] = {{}, {}, {335, 168, 64, 0}, {333, 198, 69, 96}, {350, 228, 32, 64}};
constexpr Colour kLevelColour = 0xC0FFC0, kHover = 0x000000;
}  // namespace

void Form1::Label1_MouseMove(int index) {
    if (index >= 2 && index <= 4) {
        const Word& w = kWords[index];
        MaskedDraw(wall->surface(), w.x, w.y, w.width, 13, sheets.MsgP, w.cellX, 13, w.cellX, 0);
        wall->Refresh();
    } else if (index >= 5 && index <= 8) {
        for (int i = 5; i <= 9; ++i) Label1[i]->setForeColour(kLevelColour);
        Label1[index]->setForeColour(kHover);
        if (Label1[9]->y() == Label1[index]->y()) Label1[9]->setForeColour(kHover);
    }
}

void Form1::Label1_Click(int index) {
    switch (index) {
        case 2:
            game.NewGame();
            SyncGame();
            break;
        case 3:
            for (int i = 5; i <= 9; ++i) Label1[i]->show();
            TimeCover->hide();
            for (int i = 2; i <= 4; ++i) Label1[i]->hide();
            main->setEnabled(false);
            game.NewGame();
            SyncGame();
            PaintScreen();
            break;
        case 4:
            game.NewGame();
            SyncGame();
            for (Label* l : MenuL) l->show();
            for (int i = 2; i <= 4; ++i) Label1[i]->hide();
            main->hide();
            TimeCover->hide();
            PaintScreen();
            wall->Refresh();
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            Label1[9]->move(Label1[9]->x(), Label1[index]->y());
            for (int i = 5; i <= 9; ++i) {
                Label1[i]->setForeColour(kLevelColour);
                Label1[i]->hide();
            }
            TimeCover->show();
            for (int i = 2; i <= 4; ++i) Label1[i]->show();
            main->setEnabled(true);
            best.bestT[5] = index - 5;
            ApplySettings();
            PaintScreen();
            break;
        default:  // the time panel's captions and the marker
            break;
    }
}

}  // namespace hv
