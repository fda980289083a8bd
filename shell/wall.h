#pragma once
// The wall every screen is painted on, and the panel of the game's two times set into it: the
// panel's background is the wall's tiles, so the two are painted together.

#include "gfx/core/painter.h"
#include "shell/controls.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace hv {

class Wall {
public:
    explicit Wall(QWidget* window);

    PictureBox* box() const { return wall_; }
    PictureBox* timePanel() const { return timePanel_; }
    // Whoever draws on the wall's picture makes it unlike any painting of the whole.
    Surface& surface() {
        paintedAs_.reset();
        overdrawn_.clear();
        Drawn(std::nullopt);
        return wall_->surface();
    }
    // For drawing that stays within `area` of the wall, as a hover look does: the painting of
    // the whole is kept outside it, so asking for that painting again redraws just the places
    // drawn over, and the next refresh looks just there.
    Surface& surfaceWithin(const Rect& area) {
        if (paintedAs_) overdrawn_.push_back(area);
        if (overdrawn_.size() > kMostOverdrawn) {  // many looks without a painting: paint it whole next
            paintedAs_.reset();
            overdrawn_.clear();
        }
        Drawn(area);
        return wall_->surface();
    }
    // Goes up whenever the wall's picture may have been drawn on: a look drawn over it and shown
    // stays as it is while this stays the same.
    uint64_t drawings() const { return drawings_; }
    // Sends what changed on the wall and its time panel since the last refresh.
    void Refresh() {
        if (refreshedAt_ == drawings_) return;  // nothing drawn since: nothing to look for
        refreshedAt_ = drawings_;
        if (!drawnParts_) {
            wall_->RefreshChanged();
            timePanel_->RefreshChanged();
        } else if (!drawnParts_->empty()) {
            // One look over the rectangle around the parts, so that what was shown is taken
            // over once.
            int left = kWall.w, top = kWall.h, right = 0, bottom = 0;
            for (const Rect& part : *drawnParts_) {
                left = std::min(left, part.x);
                top = std::min(top, part.y);
                right = std::max(right, part.x + part.w);
                bottom = std::max(bottom, part.y + part.h);
            }
            wall_->RefreshChanged({left, top, right - left, bottom - top});
        }
        drawnParts_.emplace();
    }

    // The tiles of colour `colorNo` alone, or with what `content` puts over them. Refreshes nothing;
    // asked for what the wall already shows, paints nothing either.
    void PaintTiles(const Sheets& sheets, int colorNo);
    void Paint(const Sheets& sheets, int colorNo, WallContent content);
    // The seconds of the game's clock and of the level's best time.
    void ShowSeconds(int32_t clock, int32_t best);

private:
    struct PaintedAs {
        const Sheets* sheets;
        int colorNo;
        WallContent content;
        bool operator==(const PaintedAs&) const = default;
    };

    // Counts a drawing, within `part` of the wall or anywhere (the time panel too).
    void Drawn(std::optional<Rect> part) {
        ++drawings_;
        if (!part)
            drawnParts_.reset();
        else if (drawnParts_)
            drawnParts_->push_back(*part);
    }

    static constexpr std::size_t kMostOverdrawn = 16;

    PictureBox* wall_;
    PictureBox* timePanel_;
    std::array<Label*, 2> seconds_{};  // the clock, the best time
    std::array<std::optional<int32_t>, 2> shownSeconds_;
    uint64_t drawings_ = 0;
    std::optional<uint64_t> refreshedAt_;  // the drawings when last refreshed
    std::optional<PaintedAs> paintedAs_;   // the last whole painting, kept outside the places drawn over
    std::vector<Rect> overdrawn_;          // those places, since that painting
    // Where the wall was drawn on since the last refresh; none: anywhere.
    std::optional<std::vector<Rect>> drawnParts_;
};

}  // namespace hv
