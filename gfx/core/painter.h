#pragma once
// Rebuilds the wall behind every screen from the sheets.

#include "gfx/core/sheets.h"

namespace hv {

// The flags of the main window that decide what the wall shows.
struct ScreenFlags {
    bool mainVisible = false;
    bool timeCoverVisible = false;
    bool optionPVisible = false;
    bool label1_2Visible = false;  // the in-game menu's hit areas
};

// Where the time panel lies on the wall.
inline constexpr int kTimeCoverLeft = 320;
inline constexpr int kTimeCoverTop = 24;

// Tiles the wall in colour colorNo and renews the time panel's background. Refreshes nothing.
void PaintWall(Surface& wall, Surface& timeCover, const Sheets& sheets, int colorNo);

// PaintWall, then the title artwork or the in-game words as the flags say. Returns whether
// the wall is to be refreshed (the in-game menu is up).
bool PaintScreen(Surface& wall, Surface& timeCover, const Sheets& sheets, int colorNo, const ScreenFlags& flags);

// The in-game words in their normal look.
void PaintGameWords(Surface& wall, const Sheets& sheets);

}  // namespace hv
