#pragma once
// The drawing operations that every screen is painted with, all built on Blt.

#include "gfx/core/run_picture.h"
#include "gfx/core/surface.h"

namespace hv {

// Rows of the title sheet: the keep mask above, the picture below.
inline constexpr int kTitleHalf = 273;

// OR the mask cell, then AND the picture cell, both w x h, at (x, y) of dst.
void MaskedDraw(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int maskX, int maskY, int picX,
                int picY);

// A 24 x 24 sprite of the pieces sheet at (x, y): mask cell (maskX, 0), picture cell (picX, picY).
void DrawSprite(Surface& dst, int x, int y, const Surface& pieces, int maskX, int picX, int picY);

// AND the keep mask, then OR the picture: the title artwork over the wall's tiles, with the
// artwork's top left at (x, y) of dst.
void TitleComposite(Surface& dst, int x, int y, const RunPicture& title);

// A single OR of a rectangle of the title's upper half, at (x, y) of the wall.
void HeadingOverlay(Surface& wall, int x, int y, const RunPicture& title, int sx, int sy, int w, int h);

// Plain copy of a menu word from the title's lower half onto the same place of the wall.
void TitleHover(Surface& wall, const RunPicture& title, int x, int y, int w, int h);

// Gives a child surface lying at (left, top) over the wall a copy of the wall beneath it.
void BackgroundCopy(Surface& child, const Surface& wall, int left, int top);

}  // namespace hv
