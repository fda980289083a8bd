#pragma once
// A move of the keyboard's focus on a grid of places.

#include "model/input.h"

#include <algorithm>

namespace hv {

// A move on a grid of `rows` x `cols` places in reading order, clamped at the edges.
inline int StepOnGrid(int at, Key arrow, int rows, int cols) {
    int r = at / cols, c = at % cols;
    if (arrow == Key::Left) c = std::max(0, c - 1);
    if (arrow == Key::Right) c = std::min(cols - 1, c + 1);
    if (arrow == Key::Up) r = std::max(0, r - 1);
    if (arrow == Key::Down) r = std::min(rows - 1, r + 1);
    return r * cols + c;
}

}  // namespace hv
