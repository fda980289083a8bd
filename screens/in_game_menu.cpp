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
            ShowScreen(Screen::LevelChooser);
            NewGame(play.game().level());
            PaintScreen();
            break;
        case 4:
            NewGame(play.game().level());  // the play screen's wall is painted once more first
            ShowScreen(Screen::Title);
            PaintScreen();
            wall->Refresh();
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            Label1[9]->move(Label1[9]->x(), Label1[index]->y());
            for (int i = kFirstLevelEntry; i <= kLevelMarker; ++i) Label1[i]->setForeColour(kGreenItems);
            ShowScreen(Screen::Play);
            best.setLevelNo(index - kFirstLevelEntry);
            ApplySettings();
            PaintScreen();
            break;
        default:  // the time panel's captions and the marker
            break;
    }
}

}  // namespace hv
