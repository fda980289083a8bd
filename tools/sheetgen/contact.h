#pragma once
// A contact sheet of the piece art, for judging it by eye: not an asset of the program.

#include "gfx/core/surface.h"

namespace hv::art {

// Every turning frame and face of cpic, masked-drawn as the board draws them, at actual
// size and at four times, on each of the four board colours; beside them a 7 x 7 board
// with the 25 faces up among face-down pieces.
Surface DrawContactSheet(const Surface& cpic);

}  // namespace hv::art
