#pragma once
// The whole window's picture on the title screen, drawn by the core alone: the caption bar's
// texts from caption.png, the program picture and the wall with the title artwork. The page
// shows it until the window model draws every screen.

#include "gfx/core/sheets.h"
#include "gfx/core/surface.h"

namespace hv {

// The program picture as the page hands it over: 32 x 32 pixels of 0xFFRRGGBB and their alpha.
struct ProgramPicture {
    Surface pixels;
    std::vector<uint8_t> alpha;
};

// Paints the 417 x 299 window on the title screen in colour `colorNo` into `window`.
void PaintTitleWindow(Surface& window, const Sheets& sheets, const ProgramPicture& icon, int colorNo);

}  // namespace hv
