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

// The back button's "Title" word over what settingsPanel holds.
void DrawTitleWord(Surface& optionP, const Sheets& sheets, Look look) {
    DrawWord(optionP, 0, 0, sheets, kTitleCell, look);
}
}  // namespace

void Form1::ShowSettingsScreen() {
    settingsPanel->setGeometry(kOptionP.x, kOptionP.y, kOptionP.w, kOptionP.h);
    PaintWall();
    DrawHeading(wall->surface(), sheets);
    BackgroundCopy(settingsPanel->surface(), wall->surface(), settingsPanel->x(), settingsPanel->y());
    DrawTitleWord(settingsPanel->surface(), sheets, Look::Normal);
    ShowScreen(Screen::Settings);
    wall->Refresh();
    settingsPanel->Refresh();
}

void Form1::HoverSettingsLabel(int index) {
    if (!IsColourItem(index) && !IsLevelItem(index)) return;
    for (int i = kFirstColourOption; i <= kLevelOptionMarker; ++i)
        settingsLabels[i]->setForeColour(i <= kColourOptionMarker ? kGreenItems : kYellowItems);
    settingsLabels[index]->setForeColour(kHoverColour);
    // The group's marker darkens with its item only when it stands on that item's row.
    Label* marker = settingsLabels[index < kColourOptionMarker ? kColourOptionMarker : kLevelOptionMarker];
    if (marker->y() == settingsLabels[index]->y()) marker->setForeColour(kHoverColour);
}

void Form1::ClickSettingsLabel(int index) {
    if (IsColourItem(index)) {
        settingsLabels[kColourOptionMarker]->move(settingsLabels[kColourOptionMarker]->x(), settingsLabels[index]->y());
        best.setColorNo(index - kFirstColourOption);
        ApplySettings();
        BackgroundCopy(settingsPanel->surface(), wall->surface(), settingsPanel->x(), settingsPanel->y());
        DrawTitleWord(settingsPanel->surface(), sheets, Look::Normal);
        settingsPanel->Refresh();
        DrawHeading(wall->surface(), sheets);
        wall->Refresh();
    } else if (IsLevelItem(index)) {
        // Only recorded: the next ApplySettings makes it the level and saves it.
        settingsLabels[kLevelOptionMarker]->move(settingsLabels[kLevelOptionMarker]->x(), settingsLabels[index]->y());
        best.setLevelNo(index - kFirstLevelOption);
    }
}

void Form1::HoverSettingsPanel() {
    DrawTitleWord(settingsPanel->surface(), sheets, Look::Hover);
    settingsPanel->Refresh();
}

void Form1::ClickSettingsPanel() {
    ShowScreen(Screen::Title);
    PaintScreen();
    wall->Refresh();
}

}  // namespace hv
