/*
 * Composes masked pictures out of plain raster operations, two ordered Blt passes per picture,
 * with single passes for overlays and copies.
 */
#include "gfx/core/drawing.h"

namespace hv {

void MaskedDraw(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int maskX, int maskY, int picX,
                int picY) {
    // Ones in the mask whiten dst so the AND leaves the picture's own colour; swapped, the OR
    // would wipe the picture out.
    Blt(dst, x, y, w, h, sheet, maskX, maskY, Rop::Or);
    Blt(dst, x, y, w, h, sheet, picX, picY, Rop::And);
}

void DrawSprite(Surface& dst, int x, int y, const Surface& pieces, int maskX, int picX, int picY) {
    MaskedDraw(dst, x, y, 24, 24, pieces, maskX, 0, picX, picY);
}

void TitleComposite(Surface& dst, int x, int y, const RunPicture& title) {
    // Opposite polarity to MaskedDraw: zeros in the mask blacken the wall, and the OR fills them.
    Blt(dst, x, y, title.width(), kTitleHalf, title, 0, 0, Rop::And);
    Blt(dst, x, y, title.width(), kTitleHalf, title, 0, kTitleHalf, Rop::Or);
}

void HeadingOverlay(Surface& wall, int x, int y, const RunPicture& title, int sx, int sy, int w, int h) {
    Blt(wall, x, y, w, h, title, sx, sy, Rop::Or);
}

void TitleHover(Surface& wall, const RunPicture& title, int x, int y, int w, int h) {
    // A word at row 111 is read from row 384.
    Blt(wall, x, y, w, h, title, x, y + kTitleHalf, Rop::Copy);
}

void BackgroundCopy(Surface& child, const Surface& wall, int left, int top) {
    Blt(child, 0, 0, child.width(), child.height(), wall, left, top, Rop::Copy);
}

}  // namespace hv
