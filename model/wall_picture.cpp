#include "model/wall_picture.h"

#include <algorithm>

namespace hv {

WallPicture::WallPicture()
    : wall_(kWall.w, kWall.h, kWallStartColour),
      timePanel_(kTimePanel.w, kTimePanel.h, kWallStartColour) {}

Surface& WallPicture::surfaceWithin(const Rect& area) {
    BeforeDrawing();
    if (paintedAs_) overdrawn_.push_back(area);
    if (overdrawn_.size() > kMostOverdrawn) {  // many looks without a painting: paint it whole next
        paintedAs_.reset();
        overdrawn_.clear();
    }
    Drawn(area);
    return wall_;
}

void WallPicture::PaintTiles(const Sheets& sheets, int colorNo) {
    BeforeDrawing();
    paintedAs_.reset();
    overdrawn_.clear();
    Drawn(std::nullopt);
    PaintWall(wall_, timePanel_, sheets, colorNo);
}

void WallPicture::Paint(const Sheets& sheets, int colorNo, WallContent content) {
    // A pointer over the bare wall asks for the screen's painting at every move.
    const PaintedAs as{&sheets, colorNo, content};
    if (paintedAs_ == as) {
        // Only hover looks lie over it: the painting is put back in their places alone.
        if (!overdrawn_.empty()) BeforeDrawing();
        for (const Rect& r : overdrawn_) {
            Surface part(r.w, r.h);
            PaintScreenPart(part, r.x, r.y, sheets, colorNo, content);
            Blt(wall_, r.x, r.y, r.w, r.h, part, 0, 0, Rop::Copy);
            Drawn(r);
        }
        overdrawn_.clear();
        return;
    }
    BeforeDrawing();
    PaintScreen(wall_, timePanel_, sheets, colorNo, content);
    Drawn(std::nullopt);
    overdrawn_.clear();
    paintedAs_ = as;
}

std::optional<WallPicture::Changed> WallPicture::TakeChanged() {
    if (takenAt_ == drawings_) return std::nullopt;  // nothing drawn since: nothing to look for
    takenAt_ = drawings_;
    std::optional<Changed> changed;
    if (!drawnParts_) {
        changed = Changed{true, {0, 0, wall_.width(), wall_.height()}};
    } else if (!drawnParts_->empty()) {
        int left = kWall.w, top = kWall.h, right = 0, bottom = 0;
        for (const Rect& part : *drawnParts_) {
            left = std::min(left, part.x);
            top = std::min(top, part.y);
            right = std::max(right, part.x + part.w);
            bottom = std::max(bottom, part.y + part.h);
        }
        changed = Changed{false, {left, top, right - left, bottom - top}};
    }
    drawnParts_.emplace();
    return changed;
}

}  // namespace hv
