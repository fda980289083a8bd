// The in-game menu (new game, change level, title) and the level chooser.
#include "gfx/ui/form1.h"

namespace hv {

void Form1::Label1_MouseMove(int index) {
    if (index >= kFirstGameWord && index < kFirstLevelEntry) {
        DrawWord(wall->surface(), sheets, kGameWords[index - kFirstGameWord], Look::Hover);
        wall->Refresh();
    } else if (index >= kFirstLevelEntry && index < kLevelMarker) {
        for (int i = kFirstLevelEntry; i <= kLevelMarker; ++i) Label1[i]->setForeColour(kGreenItems);
        Label1[index]->setForeColour(kHoverColour);
        if (Label1[kLevelMarker]->y() == Label1[index]->y()) Label1[kLevelMarker]->setForeColour(kHoverColour);
    }
}

void Form1::Label1_Click(int index) {
    switch (index) {
        case 2: NewGame(play.game().level()); break;
        case 3:
            for (int i = 5; i <= 9; ++i) Label1[i]->show();
            TimeCover->hide();
            for (int i = 2; i <= 4; ++i) Label1[i]->hide();
            main->setEnabled(false);
            NewGame(play.game().level());
            PaintScreen();
            break;
        case 4:
            NewGame(play.game().level());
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
            for (int i = kFirstLevelEntry; i <= kLevelMarker; ++i) {
                Label1[i]->setForeColour(kGreenItems);
                Label1[i]->hide();
            }
            TimeCover->show();
            for (int i = 2; i <= 4; ++i) Label1[i]->show();
            main->setEnabled(true);
            best.setLevelNo(index - kFirstLevelEntry);
            ApplySettings();
            PaintScreen();
            break;
        default:  // the time panel's captions and the marker
            break;
    }
}

}  // namespace hv
