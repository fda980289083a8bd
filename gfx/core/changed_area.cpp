#include "gfx/core/changed_area.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace hv {

namespace {

// The surface is looked at in tiles: a tile's changed pixels get one tight rectangle, and the
// rectangles of neighbouring tiles in a band are joined, so a word's hover look is one rectangle
// and two words apart are two.
constexpr int kTile = 4;

}  // namespace

std::vector<Rect> TakeChangedAreas(const Surface& now, RunPicture& shown) {
    return TakeChangedAreas(now, shown, {0, 0, now.width(), now.height()});
}

std::vector<Rect> TakeChangedAreas(const Surface& now, RunPicture& shown, const Rect& within) {
    const int w = now.width(), h = now.height();
    if (shown.width() != w || shown.height() != h) {
        shown = RunPicture(now);
        return w > 0 && h > 0 ? std::vector<Rect>{{0, 0, w, h}} : std::vector<Rect>{};
    }
    // The tiles that `within` touches, on the same grid as a look at the whole, so that the areas
    // found are the ones a whole look would find. Only those columns are compared and taken over:
    // changes elsewhere on the same rows are left for the look that covers them.
    const int top = std::max(0, within.y) / kTile * kTile, bottom = std::min(h, within.y + within.h);
    const int left = std::max(0, within.x) / kTile * kTile;
    const int right = std::min(w, (within.x + within.w + kTile - 1) / kTile * kTile);
    if (left >= right || top >= bottom) return {};
    std::vector<Rect> areas;
    std::vector<uint8_t> changedRows(static_cast<std::size_t>(h));
    // The band's rows as they were shown, in the columns looked at (written before being read).
    const std::unique_ptr<Pixel[]> was(new Pixel[static_cast<std::size_t>(w) * kTile]);
    bool anyRow = false;
    for (int bandTop = top; bandTop < bottom; bandTop += kTile) {
        const int bandBottom = std::min(h, bandTop + kTile);
        // Rows are compared first, then the columns from their first to their last change are
        // looked at tile by tile.
        bool rowChanged[kTile] = {};
        int first = right, last = left - 1;
        for (int y = bandTop; y < bandBottom; ++y) {
            const Pixel* a = now.row(y);
            Pixel* b = was.get() + static_cast<std::size_t>(y - bandTop) * w;
            shown.ExpandSpan(y, left, right, b);
            if (std::memcmp(a + left, b + left, static_cast<std::size_t>(right - left) * sizeof(Pixel)) == 0) continue;
            rowChanged[y - bandTop] = true;
            changedRows[static_cast<std::size_t>(y)] = 1;
            anyRow = true;
            int x0 = left, x1 = right - 1;
            while (a[x0] == b[x0]) ++x0;
            while (a[x1] == b[x1]) --x1;
            first = std::min(first, x0);
            last = std::max(last, x1);
        }
        if (last < first) continue;
        Rect open{0, 0, 0, 0};  // the rectangle growing along this band, while w > 0
        int openEndTile = -1;   // the last tile that added to it
        for (int tile = first / kTile; tile * kTile <= last; ++tile) {
            const int tileLeft = tile * kTile, end = std::min(w, tileLeft + kTile);
            const std::size_t bytes = static_cast<std::size_t>(end - tileLeft) * sizeof(Pixel);
            int x0 = end, x1 = tileLeft, y0 = bandBottom, y1 = bandTop;
            for (int y = bandTop; y < bandBottom; ++y) {
                if (!rowChanged[y - bandTop]) continue;
                const Pixel* a = now.row(y) + tileLeft;
                const Pixel* b = was.get() + static_cast<std::size_t>(y - bandTop) * w + tileLeft;
                if (std::memcmp(a, b, bytes) == 0) continue;
                int from = 0, to = end - tileLeft - 1;
                while (a[from] == b[from]) ++from;
                while (a[to] == b[to]) --to;
                x0 = std::min(x0, tileLeft + from);
                x1 = std::max(x1, tileLeft + to + 1);
                y0 = std::min(y0, y);
                y1 = y + 1;
            }
            if (x1 <= x0) continue;
            if (open.w > 0 && openEndTile == tile - 1) {
                const int oy1 = open.y + open.h;
                open.y = std::min(open.y, y0);
                open.w = x1 - open.x;
                open.h = std::max(oy1, y1) - open.y;

            } else {
                if (open.w > 0) areas.push_back(open);
                open = {x0, y0, x1 - x0, y1 - y0};
            }
            openEndTile = tile;
        }
        if (open.w > 0) areas.push_back(open);
    }
    if (anyRow) shown.TakeSpans(now, changedRows, left, right);
    return areas;
}

}  // namespace hv
