#include "model/wall_picture.h"

namespace hv {

WallPicture::WallPicture()
    : wall_(kWall.w, kWall.h, kWallStartColour),
      timePanel_(kTimePanel.w, kTimePanel.h, kWallStartColour) {}

void WallPicture::PaintTiles(const Sheets& sheets, int colorNo) {
    paintedAs_.reset();
    Drawn(std::nullopt);
    PaintWall(wall_, timePanel_, sheets, colorNo);
}

void WallPicture::Paint(const Sheets& sheets, int colorNo, WallContent content) {
    PaintScreen(wall_, timePanel_, sheets, colorNo, content);
    Drawn(std::nullopt);
    paintedAs_ = PaintedAs{&sheets, colorNo, content};
}

std::optional<WallPicture::Changed> WallPicture::TakeChanged() {
    if (takenAt_ == drawings_) return std::nullopt;  // nothing drawn since: nothing to look for
    takenAt_ = drawings_;
    std::optional<Changed> changed;
    if (!drawnParts_) {
        changed = Changed{true, {0, 0, wall_.width(), wall_.height()}, {}};
    } else if (!drawnParts_->empty()) {
        int left = kWall.w, top = kWall.h, right = 0, bottom = 0;
        for (const Rect& part : *drawnParts_) {
            left = std::min(left, part.x);
            top = std::min(top, part.y);
            right = std::max(right, part.x + part.w);
            bottom = std::max(bottom, part.y + part.h);
        }
        changed = Changed{false, {left, top, right - left, bottom - top}, std::move(*drawnParts_)};
    }
    drawnParts_.emplace();
    return changed;
}

}  // namespace hv
