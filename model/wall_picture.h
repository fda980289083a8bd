#pragma once
// The wall every screen is painted on and the panel of the game's two times set into it, as
// pictures the model draws and a front end shows: the panel's background is the wall's tiles,
// so the two are painted together. Keeps where it was drawn on since a front end last looked.

#include "gfx/core/layout.h"
#include "gfx/core/painter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace hv {

class WallPicture {
public:
    WallPicture();
    // A front end that keeps a copy of what it last showed of the pictures is told before they
    // are drawn on, so that it can take the copy it was putting off.
    void SetBeforeDrawing(std::function<void()> beforeDrawing) { beforeDrawing_ = std::move(beforeDrawing); }

    // Whoever draws on the wall's picture makes it unlike any painting of the whole.
    Surface& surface() {
        BeforeDrawing();
        paintedAs_.reset();
        overdrawn_.clear();
        Drawn(std::nullopt);
        return wall_;
    }
    // For drawing that stays within `area` of the wall, as a hover look does: the painting of
    // the whole is kept outside it, so asking for that painting again redraws just the places
    // drawn over, and the next look at what changed looks just there.
    Surface& surfaceWithin(const Rect& area);
    // For reading.
    const Surface& wall() const { return wall_; }
    const Surface& timePanel() const { return timePanel_; }
    // For a front end that shows the pictures where they are, without counting a drawing.
    Surface& wallToShow() { return wall_; }
    Surface& timePanelToShow() { return timePanel_; }
    // Goes up whenever the wall's picture may have been drawn on: a look drawn over it and shown
    // stays as it is while this stays the same.
    uint64_t drawings() const { return drawings_; }

    // The tiles of colour `colorNo` alone, or with what `content` puts over them. Asked for what
    // the wall already shows, paints nothing.
    void PaintTiles(const Sheets& sheets, int colorNo);
    void Paint(const Sheets& sheets, int colorNo, WallContent content);

    // Where the pictures were drawn on since this was last asked: nothing; a part of the wall
    // (the rectangle round every place drawn); or anywhere, the time panel too.
    struct Changed {
        bool anywhere = false;
        Rect wallPart{0, 0, 0, 0};
    };
    std::optional<Changed> TakeChanged();

private:
    struct PaintedAs {
        const Sheets* sheets;
        int colorNo;
        WallContent content;
        bool operator==(const PaintedAs&) const = default;
    };

    void BeforeDrawing() {
        if (beforeDrawing_) beforeDrawing_();
    }
    // Counts a drawing, within `part` of the wall or anywhere (the time panel too).
    void Drawn(std::optional<Rect> part) {
        ++drawings_;
        if (!part)
            drawnParts_.reset();
        else if (drawnParts_)
            drawnParts_->push_back(*part);
    }

    static constexpr std::size_t kMostOverdrawn = 16;

    std::function<void()> beforeDrawing_;
    Surface wall_;
    Surface timePanel_;
    uint64_t drawings_ = 0;
    std::optional<uint64_t> takenAt_;     // the drawings when last looked at
    std::optional<PaintedAs> paintedAs_;  // the last whole painting, kept outside the places drawn over
    std::vector<Rect> overdrawn_;         // those places, since that painting
    // Where the wall was drawn on since the last look; none: anywhere.
    std::optional<std::vector<Rect>> drawnParts_;
};

}  // namespace hv
