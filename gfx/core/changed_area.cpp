#include "gfx/core/changed_area.h"

#include <algorithm>
#include <cstring>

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
    // The bands that `within` touches, on the same grid as a look at the whole, so that the areas
    // found are the ones a whole look would find. A changed row is looked at and taken over whole,
    // so parts looked at one after another on the same rows each find all that changed there.
    const int top = std::max(0, within.y) / kTile * kTile, bottom = std::min(h, within.y + within.h);
    std::vector<Rect> areas;
    std::vector<uint8_t> changedRows(static_cast<std::size_t>(h));
    std::vector<Pixel> was;  // the band's changed rows as they were shown
    bool anyRow = false;
    for (int bandTop = top; bandTop < bottom; bandTop += kTile) {
        const int bandBottom = std::min(h, bandTop + kTile);
        // Most repaints change nothing, or a few rows: whole rows are compared first.
        bool rowChanged[kTile] = {};
        bool anyChanged = false;
        for (int y = bandTop; y < bandBottom; ++y) {
            if (shown.RowIs(y, now.row(y))) continue;
            if (was.empty()) was.resize(static_cast<std::size_t>(w) * kTile);
            shown.ExpandRow(y, was.data() + static_cast<std::size_t>(y - bandTop) * w);
            rowChanged[y - bandTop] = true;
            changedRows[static_cast<std::size_t>(y)] = 1;
            anyChanged = anyRow = true;
        }
        if (!anyChanged) continue;
        Rect open{0, 0, 0, 0};  // the rectangle growing along this band, while w > 0
        int openEndTile = -1;   // the last tile that added to it
        for (int tile = 0; tile * kTile < w; ++tile) {
            const int left = tile * kTile, end = std::min(w, left + kTile);
            const std::size_t bytes = static_cast<std::size_t>(end - left) * sizeof(Pixel);
            int x0 = end, x1 = left, y0 = bandBottom, y1 = bandTop;
            for (int y = bandTop; y < bandBottom; ++y) {
                if (!rowChanged[y - bandTop]) continue;
                const Pixel* a = now.row(y) + left;
                const Pixel* b = was.data() + static_cast<std::size_t>(y - bandTop) * w + left;
                if (std::memcmp(a, b, bytes) == 0) continue;
                int first = 0, last = end - left - 1;
                while (a[first] == b[first]) ++first;
                while (a[last] == b[last]) --last;
                x0 = std::min(x0, left + first);
                x1 = std::max(x1, left + last + 1);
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
    if (anyRow) shown.TakeRows(now, changedRows);
    return areas;
}

}  // namespace hv
