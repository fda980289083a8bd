#pragma once
// The picture sheets and the program picture, drawn in code so that the committed assets can
// be rebuilt bit for bit from source: no fonts, no toolkit, no randomness.

#include "gfx/core/layout.h"
#include "gfx/core/surface.h"

#include <cstdint>
#include <vector>

namespace hv {

struct SheetArt {
    Surface pieces;                  // 600 x 48: frames, masks, faces
    Surface wallTiles;               // 64 x 16: the four wall tiles
    Surface words;                   // 201 x 39: four painted words in three looks
    Surface okWord;                  // 26 x 45: "OK" in three looks
    Surface titleArt;                // 414 x 546: keep mask above, title picture below
    Surface icon;                    // 32 x 32
    std::vector<uint8_t> iconAlpha;  // one byte per icon pixel, 0 or 255
};

SheetArt DrawSheets();

// The program's icon in the desktop's icon theme, one picture per size: drawn at 16, 24 and 32
// pixels, and larger sizes scaled up from those by whole factors, each pixel a square of
// pixels, so that no size is blurred.
struct ThemeIcon {
    int size;
    int base;  // the drawn picture it comes from: 16, 24 or 32
    Surface picture;
    std::vector<uint8_t> alpha;  // one byte per pixel, 0 or 255
};
inline constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
std::vector<ThemeIcon> DrawThemeIcons();

// A colour is "near-black" when every channel is at most this and it is not pure black.
// Only the shuffle piece's face uses such colours, so it stands apart from every other cell.
inline constexpr int kNearBlackMax = 0x30;
constexpr bool IsNearBlack(Colour c) {
    return c != 0 && (c & 0xFF) <= kNearBlackMax && ((c >> 8) & 0xFF) <= kNearBlackMax &&
           ((c >> 16) & 0xFF) <= kNearBlackMax;
}

// Where the texts of the title artwork lie (upper-half coordinates), and what they say. The
// menu words lie where the title menu highlights them.
struct TitleText {
    const char* text;
    Rect at;
    bool outlined;
    int blankLeft;  // blank columns at the left of the rectangle before the word's ink
};
inline constexpr TitleText kTitleTexts[] = {
    {"Halvora", {72, 23, 273, 31}, false, 0},
    {"Please Select Menu and Click !", {86, 72, 242, 15}, false, 0},
    {kTitleItems[0].text, kTitleItems[0].word, true, 1},
    {kTitleItems[1].text, kTitleItems[1].word, true, 0},
    {kTitleItems[2].text, kTitleItems[2].word, true, 0},
    {kTitleItems[3].text, kTitleItems[3].word, true, 0},
    {kTitleItems[4].text, kTitleItems[4].word, true, 0},
    {kTitleItems[5].text, kTitleItems[5].word, true, 0},
    {"(C) 2026 Halvora developers", {110, 232, 185, 16}, false, 0},
};

}  // namespace hv
