#pragma once
// The wall every screen is painted on, and the panel of the game's two times set into it: the
// panel's background is the wall's tiles, so the two are painted together.

#include "gfx/core/painter.h"
#include "model/wall_picture.h"
#include "shell/controls.h"
#include "shell/made_on_use.h"

#include <array>
#include <cstdint>
#include <optional>

namespace hv {

class Wall {
public:
    // Shows `picture`, which the window model draws, on `window`.
    Wall(QWidget* window, WallPicture& picture);

    PictureBox* box() const { return wall_; }
    // The time panel, made the first time it is asked for: only the screens of a game show it.
    PictureBox* timePanel() const { return timePanel_.get(); }
    // The time panel if it has been made, without making it.
    PictureBox* madeTimePanel() const { return timePanel_.made(); }
    WallPicture& picture() { return picture_; }
    // See WallPicture.
    Surface& surface() { return picture_.surface(); }
    Surface& surfaceWithin(const Rect& area) { return picture_.surfaceWithin(area); }
    uint64_t drawings() const { return picture_.drawings(); }
    // Sends what changed on the wall and its time panel since the last refresh.
    void Refresh() { Show(picture_.TakeChanged()); }
    // Sends what changed where the picture says it was drawn on.
    void Show(const std::optional<WallPicture::Changed>& changed);

    void PaintTiles(const Sheets& sheets, int colorNo) { picture_.PaintTiles(sheets, colorNo); }
    void Paint(const Sheets& sheets, int colorNo, WallContent content) { picture_.Paint(sheets, colorNo, content); }
    // The seconds of the game's clock and of the level's best time.
    void ShowSeconds(int32_t clock, int32_t best);

private:
    PictureBox* MakeTimePanel();

    WallPicture& picture_;
    PictureBox* wall_;
    MadeOnUse<PictureBox> timePanel_{[this] { return MakeTimePanel(); }};
    std::array<Label*, 2> seconds_{};  // the clock, the best time
    std::array<std::optional<int32_t>, 2> shownSeconds_;
};

}  // namespace hv
