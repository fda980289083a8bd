#pragma once
// The wall every screen is painted on and the panel of the game's two times set into it, as
// pictures the model draws and a front end shows: the panel's background is the wall's tiles,
// so the two are painted together. Keeps where it was drawn on since a front end last looked.

#include "gfx/core/layout.h"
#include "gfx/core/painter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace hv {

class WallPicture {
public:
    WallPicture();

    // Whoever draws on the wall's picture makes it unlike any painting of the whole.
    Surface& surface() {
        paintedAs_.reset();
        Drawn(std::nullopt);
        return wall_;
    }
    // For drawing that stays within `area` of the wall, as a hover look does: the next look at
    // what changed looks just there, and the painting of the whole still lies outside it.
    Surface& surfaceWithin(const Rect& area) {
        Drawn(area);
        return wall_;
    }
    // For reading.
    const Surface& wall() const { return wall_; }
    const Surface& timePanel() const { return timePanel_; }
    // For a front end that shows the pictures where they are, without counting a drawing.
    Surface& wallToShow() { return wall_; }
    Surface& timePanelToShow() { return timePanel_; }
    // Goes up whenever the wall's picture may have been drawn on: a look drawn over it and shown
    // stays as it is while this stays the same.
    uint64_t drawings() const { return drawings_; }

    // The tiles of colour `colorNo` alone, or with what `content` puts over them.
    void PaintTiles(const Sheets& sheets, int colorNo);
    void Paint(const Sheets& sheets, int colorNo, WallContent content);
    // Whether the wall shows that painting, drawn on since only within places (surfaceWithin).
    bool ShowsPainting(const Sheets& sheets, int colorNo, WallContent content) const {
        return paintedAs_ == PaintedAs{&sheets, colorNo, content};
    }

    // Where the pictures were drawn on since this was last asked: nothing; parts of the wall
    // (the rectangle round every place drawn, and within the places the rectangles round the
    // pixels that differ from before their drawing, for a front end to send); or anywhere, the
    // time panel too.
    struct Changed {
        bool anywhere = false;
        Rect wallPart{0, 0, 0, 0};
        std::vector<Rect> wallParts;
    };
    std::optional<Changed> TakeChanged();

private:
    struct PaintedAs {
        const Sheets* sheets;
        int colorNo;
        WallContent content;
        bool operator==(const PaintedAs&) const = default;
    };

    // A place drawn within since the last look, and what it showed before (a look's few pixels).
    struct DrawnPart {
        Rect area;
        Surface before;
    };
    // Counts a drawing, within `part` of the wall or anywhere (the time panel too).
    void Drawn(std::optional<Rect> part);

    Surface wall_;
    Surface timePanel_;
    uint64_t drawings_ = 0;
    std::optional<uint64_t> takenAt_;     // the drawings when last looked at
    std::optional<PaintedAs> paintedAs_;  // the last whole painting, drawn on since only within places
    // Where the wall was drawn on since the last look; none: anywhere.
    std::optional<std::vector<DrawnPart>> drawnParts_;
};

}  // namespace hv
