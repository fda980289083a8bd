#pragma once
// The program picture in the caption bar, as the page hands it over and as the desktop shows it.

#include "gfx/core/surface.h"

#include <cstdint>
#include <vector>

namespace hv {

// 32 x 32 pixels of 0xFFRRGGBB and their alpha.
struct ProgramPicture {
    Surface pixels;
    std::vector<uint8_t> alpha;
};

// The picture at 16 x 16 with its top left at (x, y) of `window`, over the black caption bar.
void DrawProgramPicture(Surface& window, const ProgramPicture& icon, int x, int y);
// The picture at its own size over what `surface` holds there, as the about window shows it.
void DrawWholeProgramPicture(Surface& surface, const ProgramPicture& icon, int x, int y);

}  // namespace hv
