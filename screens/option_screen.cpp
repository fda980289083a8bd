// The settings screen: the background colour and the game level, and the way back to the title.
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

namespace hv {

namespace {
bool IsColourItem(int index) { return index >= kFirstColourOption && index < kColourOptionMarker; }
bool IsLevelItem(int index) { return index >= kFirstLevelOption && index < kLevelOptionMarker; }

// The settings word of the title artwork, ORed onto the wall as the screen's heading.
void DrawHeading(Surface& wall, const Sheets& sheets) {
    const Rect& h = kSettingsHeading;
    HeadingOverlay(wall, kSettingsHeadingX, kHeadingY, sheets.Title, h.x, h.y, h.w, h.h);
}

// The back button's "Title" word over what OptionP holds.
void DrawTitleWord(Surface& optionP, const Sheets& sheets, Look look) {
    DrawWord(optionP, 0, 0, sheets, kTitleCell, look);
}
}  // namespace

void Form1::ShowSettingsScreen() {
    OptionP->setGeometry(kOptionP.x, kOptionP.y, kOptionP.w, kOptionP.h);
    PaintWall();
    DrawHeading(wall->surface(), sheets);
    BackgroundCopy(OptionP->surface(), wall->surface(), OptionP->x(), OptionP->y());
    DrawTitleWord(OptionP->surface(), sheets, Look::Normal);
    ShowScreen(Screen::Settings);
    wall->Refresh();
    OptionP->Refresh();
}

void Form1::OptionL_MouseMove(int index) {
    if (!IsColourItem(index) && !IsLevelItem(index)) return;
    for (int i = kFirstColourOption; i <= kLevelOptionMarker; ++i)
        OptionL[i]->setForeColour(i <= kColourOptionMarker ? kGreenItems : kYellowItems);
    OptionL[index]->setForeColour(kHoverColour);
    // The group's marker darkens with its item only when it stands on that item's row.
    Label* marker = OptionL[index < kColourOptionMarker ? kColourOptionMarker : kLevelOptionMarker];
    if (marker->y() == OptionL[index]->y()) marker->setForeColour(kHoverColour);
}

void Form1::OptionL_Click(int index) {
    if (IsColourItem(index)) {
        OptionL[kColourOptionMarker]->move(OptionL[kColourOptionMarker]->x(), OptionL[index]->y());
        best.setColorNo(index - kFirstColourOption);
        ApplySettings();
        BackgroundCopy(OptionP->surface(), wall->surface(), OptionP->x(), OptionP->y());
        DrawTitleWord(OptionP->surface(), sheets, Look::Normal);
        OptionP->Refresh();
        DrawHeading(wall->surface(), sheets);
        wall->Refresh();
    } else if (IsLevelItem(index)) {
        // Only recorded: the next ApplySettings makes it the level and saves it.
        OptionL[kLevelOptionMarker]->move(OptionL[kLevelOptionMarker]->x(), OptionL[index]->y());
        best.setLevelNo(index - kFirstLevelOption);
    }
}

void Form1::OptionP_MouseMove() {
    DrawTitleWord(OptionP->surface(), sheets, Look::Hover);
    OptionP->Refresh();
}

void Form1::OptionP_Click() {
    ShowScreen(Screen::Title);
    PaintScreen();
    wall->Refresh();
}

}  // namespace hv
