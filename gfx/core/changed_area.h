#pragma once
// What a repaint must send: the parts of a surface that differ from what was last shown, as a
// few rectangles that hold every changed pixel and little else.

#include "gfx/core/layout.h"
#include "gfx/core/run_picture.h"
#include "gfx/core/surface.h"

#include <vector>

namespace hv {

// The rectangles around the pixels of `now` that differ from `shown`, which then takes them
// over, so that `shown` equals `now` afterwards. A `shown` of another size is taken as all
// changed. Pixels far apart give rectangles of their own; neighbours within a tile share one.
// What was shown is kept as runs: an exact copy at a fraction of the pixels' memory.
std::vector<Rect> TakeChangedAreas(const Surface& now, RunPicture& shown);
// The same where only pixels within `within` can have changed: only its tiles are looked at.
std::vector<Rect> TakeChangedAreas(const Surface& now, RunPicture& shown, const Rect& within);

}  // namespace hv
