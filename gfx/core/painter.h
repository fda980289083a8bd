#pragma once
// Rebuilds the wall from the sheets, and draws the painted words.

#include "gfx/core/layout.h"
#include "gfx/core/sheets.h"

namespace hv {

// Tiles the wall in colour colorNo and renews the time panel's background. Refreshes nothing.
void PaintWall(Surface& wall, Surface& timePanel, const Sheets& sheets, int colorNo);

// What the wall shows over its tiles.
enum class WallContent { TitleArtwork, GameWords, BareTiles };

// PaintWall, then the title artwork with its six pieces, or the in-game words in their normal
// look, or nothing more. Refreshes nothing.
void PaintScreen(Surface& wall, Surface& timePanel, const Sheets& sheets, int colorNo, WallContent content);

// PaintScreen's picture of the wall, without the time panel, for the part of the wall that `part`
// covers with its top left at (left, top): every drawing moved by (-left, -top) and clipped to
// `part`, so each of its pixels is the whole painting's pixel there.
void PaintScreenPart(Surface& part, int left, int top, const Sheets& sheets, int colorNo, WallContent content);

enum class Look { Normal, Hover };
// A word of MsgP or OkP in one of its looks, masked onto dst at (x, y).
void DrawWord(Surface& dst, int x, int y, const Sheets& sheets, const WordCell& cell, Look look);
inline void DrawWord(Surface& wall, const Sheets& sheets, const PaintedWord& word, Look look) {
    DrawWord(wall, word.x, word.y, sheets, word.cell, look);
}

}  // namespace hv
