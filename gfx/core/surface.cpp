#include "gfx/core/surface.h"

#include <algorithm>
#include <cstring>

namespace hv {

Surface::Surface(int width, int height, Colour fill) { Reset(width, height, fill); }

void Surface::Reset(int width, int height, Colour fill) {
    w_ = std::max(0, width);
    h_ = std::max(0, height);
    px_.assign(static_cast<std::size_t>(w_) * h_, ToPixel(fill));
}

void Surface::Fill(Colour c) { std::fill(px_.begin(), px_.end(), ToPixel(c)); }

void Blt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop op) {
    // Clip the block against the destination, then against the source, moving both
    // origins together so that every copied pixel keeps its offset.
    auto clip = [&](int& pos, int& other, int& len, int limit) {
        if (pos < 0) {
            len += pos;
            other -= pos;
            pos = 0;
        }
        len = std::min(len, limit - pos);
    };
    clip(x, sx, w, dst.width());
    clip(y, sy, h, dst.height());
    clip(sx, x, w, src.width());
    clip(sy, y, h, src.height());
    if (w <= 0 || h <= 0) return;

    // A block within one surface may overlap itself; walk the rows so that no source row is
    // overwritten before it has been read.
    const bool sameSurface = &dst == &src;
    const bool upward = sameSurface && sy < y;
    for (int i = 0; i < h; ++i) {
        const int r = upward ? h - 1 - i : i;
        Pixel* d = dst.row(y + r) + x;
        const Pixel* s = src.row(sy + r) + sx;
        switch (op) {
        case Rop::Copy:
            std::memmove(d, s, static_cast<std::size_t>(w) * sizeof(Pixel));
            break;
        case Rop::And:
            for (int c = 0; c < w; ++c) d[c] &= s[c];
            break;
        case Rop::Or:
            for (int c = 0; c < w; ++c) d[c] |= s[c];
            break;
        }
    }
}

}  // namespace hv
