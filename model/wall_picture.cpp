/*
 * Paints the wall with its time panel and works out which wall pixels changed between two looks.
 * Drawn has to run before a place is drawn on, because it copies the pixels as they were;
 * TakeChanged compares those copies with the wall and starts a new round. The list of places has
 * three states: none means anywhere, empty means nowhere, filled means only there.
 */
#include "model/wall_picture.h"

#include <algorithm>

namespace hv {

WallPicture::WallPicture()
    : wall_(kWall.w, kWall.h, kWallStartColour),
      timePanel_(kTimePanel.w, kTimePanel.h, kWallStartColour) {}

void WallPicture::PaintTiles(const Sheets& sheets, int colorNo) {
    // Tiles alone match no content, so ShowsPainting stays false until the next Paint.
    paintedAs_.reset();
    Drawn(std::nullopt);
    PaintWall(wall_, timePanel_, sheets, colorNo);
}

void WallPicture::Paint(const Sheets& sheets, int colorNo, WallContent content) {
    PaintScreen(wall_, timePanel_, sheets, colorNo, content);
    Drawn(std::nullopt);
    paintedAs_ = PaintedAs{&sheets, colorNo, content};
}

void WallPicture::Drawn(std::optional<Rect> part) {
    ++drawings_;
    if (!part) {
        drawnParts_.reset();
        return;
    }
    // With anywhere already noted, no place adds to it. A place listed twice keeps its first copy,
    // so the comparison spans all drawings since the last look.
    if (!drawnParts_ ||
        std::any_of(drawnParts_->begin(), drawnParts_->end(), [&](const DrawnPart& d) { return d.area == *part; }))
        return;
    Surface before(part->w, part->h);
    Blt(before, 0, 0, part->w, part->h, wall_, part->x, part->y, Rop::Copy);
    drawnParts_->push_back({*part, std::move(before)});
}

namespace {
// Where the pixels of `area` on `now` differ from `before` (its size), in bands of a few rows:
// in each band a rectangle round each run of changed columns, runs a few columns apart joined.
// A look's changed pixels and little else, for a front end to send.
void AddDiffering(const Surface& now, const Rect& area, const Surface& before, std::vector<Rect>& out) {
    constexpr int kBand = 4, kGap = 4;
    for (int bandTop = 0; bandTop < before.height(); bandTop += kBand) {
        const int bandBottom = std::min(before.height(), bandTop + kBand);
        // Starts inverted; a band without differences marks no column, so these values never reach
        // a rectangle.
        int top = bandBottom, bottom = bandTop;
        std::vector<bool> column(static_cast<std::size_t>(before.width()));
        for (int y = bandTop; y < bandBottom; ++y)
            for (int x = 0; x < before.width(); ++x)
                if (now.contains(area.x + x, area.y + y) && now.pixel(area.x + x, area.y + y) != before.pixel(x, y)) {
                    column[static_cast<std::size_t>(x)] = true;
                    top = std::min(top, y);
                    bottom = y + 1;
                }
        for (int x = 0; x < before.width();) {
            if (!column[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            int end = x + 1, last = x;
            // Changed columns 2 and 6 join into one run 5 wide; 2 and 7 are 5 apart and give two
            // rectangles.
            for (; end < before.width() && end - last <= kGap; ++end)
                if (column[static_cast<std::size_t>(end)]) last = end;
            out.push_back({area.x + x, area.y + top, last + 1 - x, bottom - top});
            x = last + 1;
        }
    }
}
}  // namespace

std::optional<WallPicture::Changed> WallPicture::TakeChanged() {
    if (takenAt_ == drawings_) return std::nullopt;  // nothing drawn since: nothing to look for
    takenAt_ = drawings_;
    std::optional<Changed> changed;
    if (!drawnParts_) {
        changed = Changed{true, {0, 0, wall_.width(), wall_.height()}, {}};
    } else if (!drawnParts_->empty()) {
        // This box covers the whole places, so it can be filled while no pixel differs.
        int left = kWall.w, top = kWall.h, right = 0, bottom = 0;
        std::vector<Rect> differing;
        for (const DrawnPart& part : *drawnParts_) {
            const Rect& a = part.area;
            left = std::min(left, a.x);
            top = std::min(top, a.y);
            right = std::max(right, a.x + a.w);
            bottom = std::max(bottom, a.y + a.h);
            AddDiffering(wall_, a, part.before, differing);
        }
        changed = Changed{false, {left, top, right - left, bottom - top}, std::move(differing)};
    }
    // An empty list, not none: none would report the whole wall at the next drawing.
    drawnParts_.emplace();
    return changed;
}

}  // namespace hv
