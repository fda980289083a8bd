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

void FillRect(Surface& dst, int x, int y, int w, int h, Colour c) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, dst.width()), y1 = std::min(y + h, dst.height());
    for (int r = y0; r < y1; ++r) std::fill(dst.row(r) + x0, dst.row(r) + std::max(x0, x1), ToPixel(c));
}

namespace {
// Rows of a transfer are short (a tile row is 64 bytes): fixed-size chunks compile to plain
// vector moves, where a library copy of a variable size costs more than the bytes it moves.
inline void CopyRow(Pixel* __restrict d, const Pixel* __restrict s, int w) {
    for (; w >= 16; w -= 16, d += 16, s += 16) std::memcpy(d, s, 16 * sizeof(Pixel));
    for (; w >= 8; w -= 8, d += 8, s += 8) std::memcpy(d, s, 8 * sizeof(Pixel));
    for (int c = 0; c < w; ++c) d[c] = s[c];
}
inline void AndRow(Pixel* __restrict d, const Pixel* __restrict s, int w) {
    for (int c = 0; c < w; ++c) d[c] &= s[c];
}
inline void OrRow(Pixel* __restrict d, const Pixel* __restrict s, int w) {
    for (int c = 0; c < w; ++c) d[c] |= s[c];
}
}  // namespace

bool ClipTransfer(int& x, int& y, int& w, int& h, int& sx, int& sy, int dstWidth, int dstHeight, int srcWidth,
                  int srcHeight) {
    // Against the destination, then against the source, moving both origins together so that
    // every copied pixel keeps its offset.
    auto clip = [](int& pos, int& other, int& len, int limit) {
        if (pos < 0) {
            len += pos;
            other -= pos;
            pos = 0;
        }
        len = std::min(len, limit - pos);
    };
    clip(x, sx, w, dstWidth);
    clip(y, sy, h, dstHeight);
    clip(sx, x, w, srcWidth);
    clip(sy, y, h, srcHeight);
    return w > 0 && h > 0;
}

void Blt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop op) {
    if (!ClipTransfer(x, y, w, h, sx, sy, dst.width(), dst.height(), src.width(), src.height())) return;

    // A block within one surface may overlap itself; walk the rows so that no source row is
    // overwritten before it has been read, and move each row as memmove does.
    if (&dst == &src) {
        const bool upward = sy < y;
        for (int i = 0; i < h; ++i) {
            const int r = upward ? h - 1 - i : i;
            Pixel* d = dst.row(y + r) + x;
            const Pixel* s = src.row(sy + r) + sx;
            if (op == Rop::Copy) {
                std::memmove(d, s, static_cast<std::size_t>(w) * sizeof(Pixel));
            } else {
                // A shifted block within one row: read each pixel before it is written.
                const bool backward = sy + r == y + r && sx < x;
                for (int k = 0; k < w; ++k) {
                    const int c = backward ? w - 1 - k : k;
                    d[c] = op == Rop::And ? (d[c] & s[c]) : (d[c] | s[c]);
                }
            }
        }
        return;
    }
    // One loop per operation, walking both surfaces by their strides.
    Pixel* d = dst.row(y) + x;
    const Pixel* s = src.row(sy) + sx;
    const int dStride = dst.width(), sStride = src.width();
    switch (op) {
        case Rop::Copy:
            for (int r = 0; r < h; ++r, d += dStride, s += sStride) CopyRow(d, s, w);
            break;
        case Rop::And:
            for (int r = 0; r < h; ++r, d += dStride, s += sStride) AndRow(d, s, w);
            break;
        case Rop::Or:
            for (int r = 0; r < h; ++r, d += dStride, s += sStride) OrRow(d, s, w);
            break;
    }
}

}  // namespace hv
