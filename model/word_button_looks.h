#pragma once
// The looks of words painted on the wall that serve as buttons, as the best-time screen and
// record entry have them: each drawn on the wall in its normal or its lit look.

#include "gfx/core/layout.h"
#include "gfx/core/painter.h"

#include <initializer_list>
#include <vector>

namespace hv {

class WindowModel;

class WordButtonLooks {
public:
    WordButtonLooks(std::initializer_list<const PaintedWord*> words) : words_(words) {}

    // Word k in `look`, drawn within its place on the wall.
    void Draw(WindowModel& window, int k, Look look) const;
    // Every word in `look`.
    void DrawAll(WindowModel& window, Look look) const;

private:
    std::vector<const PaintedWord*> words_;
};

}  // namespace hv
