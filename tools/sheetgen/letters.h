#pragma once
// Our own letters: each glyph is a skeleton of strokes, inked by a thick round pen, which
// gives a heavy rounded display face at any size without any installed font.

#include "tools/sheetgen/bits.h"

#include <string_view>

namespace hv::art {

struct TextStyle {
    double pen;        // pen radius in pixels
    int gap;           // blank columns between the inks of neighbouring letters (at least)
    int spaceGap;      // extra columns for a word space
    double maxAspect;  // widest horizontal scale tried, as a multiple of the vertical one
};

// Sets `text` so that its ink fills exactly w x h: the ink touches all four edges.
// The vertical scale is chosen for the height, then the horizontal scale and the spacing
// for the width. Aborts when the text cannot be fitted, so a bad layout never ships.
Bits FitText(std::string_view text, const TextStyle& style, int w, int h);

}  // namespace hv::art
