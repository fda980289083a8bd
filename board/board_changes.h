#pragma once
// What of the board was drawn since the shell last showed it: a few rectangles, or all of it.
// The shell sends only these to the screen; the board's stored picture is whole either way.

#include "gfx/core/layout.h"

#include <array>

namespace hv {

struct BoardChanges {
    static constexpr int kMaxRects = 128;  // the runs of a tick's two cells
    bool whole = false;
    int count = 0;
    std::array<Rect, kMaxRects> rects{};

    bool empty() const { return !whole && count == 0; }
    // A rectangle already listed is not listed twice; past the limit the whole board is taken.
    void Add(const Rect& r);
    void All() { whole = true; }
    void Clear() {
        whole = false;
        count = 0;
    }
};

}  // namespace hv
