// The settings screen: the background colour and the game level, and the way back to the title.
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

namespace hv {

namespace {
constexpr Colour kHover = 0x000000;
constexpr Colour kColourItems = 0xC0FFC0;  // colour list and its marker
constexpr Colour kLevelItems = 0xFFFFC0;   // level list and its marker

bool IsColourItem(int index) { return index >= 2 && index <= 5; }
bool IsLevelItem(int index) { return index >= 7 && index <= 10; }

// The settings word of the title artwork, ORed onto the wall as the screen's heading.
void DrawHeading(Surface& wall, const Sheets& sheets) {
    HeadingOverlay(wall, wall.width() / 2 - 31, 24, sheets.Title, 97, 186, 62, 24);
}

// The back button's "Title" word over what OptionP holds: normal (picture row 26) or hover (row 0).
void DrawTitleWord(Surface& optionP, const Sheets& sheets, int picY) {
    MaskedDraw(optionP, 0, 0, 32, 13, sheets.MsgP, 64, 13, 64, picY);
}
}  // namespace

void Form1::ShowSettingsScreen() {
    OptionP->setGeometry(wall->width() / 2 - 16, 234, 32, 13);
    for (int i = 0; i <= 11; ++i) {
        OptionL[i]->show();
        if (i <= 5) MenuL[i]->hide();
    }
    PaintWall();
    DrawHeading(wall->surface(), sheets);
    BackgroundCopy(OptionP->surface(), wall->surface(), OptionP->x(), OptionP->y());
    DrawTitleWord(OptionP->surface(), sheets, 26);
    OptionP->show();
    wall->Refresh();
    OptionP->Refresh();
    for (Shape* s : Shape3) s->show();
}

void Form1::OptionL_MouseMove(int index) {
    if (!IsColourItem(index) && !IsLevelItem(index)) return;
    for (int i = 2; i <= 11; ++i) OptionL[i]->setForeColour(i <= 6 ? kColourItems : kLevelItems);
    OptionL[index]->setForeColour(kHover);
    // The group's marker darkens with its item only when it stands on that item's row.
    Label* marker = index < 6 ? OptionL[6] : OptionL[11];
    if (marker->y() == OptionL[index]->y()) marker->setForeColour(kHover);
}

void Form1::OptionL_Click(int index) {
    if (IsColourItem(index)) {
        OptionL[6]->move(OptionL[6]->x(), OptionL[index]->y());
        best.bestT[4] = index - 2;
        ApplySettings();
        BackgroundCopy(OptionP->surface(), wall->surface(), OptionP->x(), OptionP->y());
        DrawTitleWord(OptionP->surface(), sheets, 26);
        OptionP->Refresh();
        DrawHeading(wall->surface(), sheets);
        wall->Refresh();
    } else if (IsLevelItem(index)) {
        // Only recorded: the next ApplySettings makes it the level and saves it.
        OptionL[11]->move(OptionL[11]->x(), OptionL[index]->y());
        best.bestT[5] = index - 7;
    }
}

void Form1::OptionP_MouseMove() {
    DrawTitleWord(OptionP->surface(), sheets, 0);
    OptionP->Refresh();
}

void Form1::OptionP_Click() {
    for (int i = 0; i <= 11; ++i) {
        OptionL[i]->hide();
        if (i <= 5) MenuL[i]->show();
    }
    OptionP->hide();
    for (Shape* s : Shape3) s->hide();
    // OptionP is hidden first: only then does PaintScreen paint the title screen.
    PaintScreen();
    wall->Refresh();
}

}  // namespace hv
