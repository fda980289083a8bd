/*
 * Collects distinct changed rectangles, and falls back to the whole board when a 129th one
 * arrives.
 */
#include "board/board_changes.h"

namespace hv {

void BoardChanges::Add(const Rect& r) {
    if (whole) return;
    for (int i = 0; i < count; ++i)
        if (rects[i].x == r.x && rects[i].y == r.y && rects[i].w == r.w && rects[i].h == r.h) return;
    if (count == kMaxRects) {
        whole = true;
        return;
    }
    rects[count++] = r;
}

}  // namespace hv
