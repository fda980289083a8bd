#pragma once
// The pixel-art donuts: turning frames, the faces of the 25 kinds and the program picture.

#include "gfx/core/surface.h"

#include <cstdint>
#include <vector>

namespace hv::art {

// Turning frame f = 0..8 into the 24 x 24 cell at (x, y) of s, on a pure white field.
void DrawFrame(Surface& s, int x, int y, int f);

// Face of kind k = 0..24 into the 24 x 24 cell at (x, y) of s, on a pure white field.
void DrawFace(Surface& s, int x, int y, int kind);

// The program picture, size x size pixels (16, 24 or 32), with its alpha (0 or 255).
void DrawIcon(Surface& s, std::vector<uint8_t>& alpha, int size);

}  // namespace hv::art
