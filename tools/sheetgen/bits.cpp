/*
 * Thickens one-bit shapes and paints them onto a surface, leaving pixels under unset bits as they
 * were.
 */
#include "tools/sheetgen/bits.h"

namespace hv::art {

Bits Dilate2(const Bits& in) {
    Bits out(in.w, in.h);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            // Offset (1, 2) gives 5 and counts, (2, 2) gives 8 and does not, which rounds the
            // corners.
            bool on = false;
            for (int dy = -2; dy <= 2 && !on; ++dy)
                for (int dx = -2; dx <= 2 && !on; ++dx)
                    if (dx * dx + dy * dy <= 5 && in.get(x + dx, y + dy)) on = true;
            out.set(x, y, on);
        }
    return out;
}

void Stamp(Surface& s, int x, int y, const Bits& b, Colour colour) {
    for (int j = 0; j < b.h; ++j)
        for (int i = 0; i < b.w; ++i)
            if (b.get(i, j) && s.contains(x + i, y + j)) s.setPixel(x + i, y + j, ToPixel(colour));
}

}  // namespace hv::art
