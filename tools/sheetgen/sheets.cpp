/*
 * Draws the picture sheets pixel by pixel, keeping no state between calls. DrawSheets runs one
 * helper per sheet and has DrawIcon draw the program picture, while DrawThemeIcons works on its
 * own and enlarges drawn icons. Outlined words come from OutlineWord as two bitmaps, letters and
 * ring, which WordRows or DrawTitle then colours. The masks share one convention, white on the
 * pixels that count and black elsewhere, and those read back from a picture need that picture
 * finished first.
 */
#include "tools/sheetgen/sheetgen.h"

#include "tools/sheetgen/bits.h"
#include "tools/sheetgen/donuts.h"
#include "tools/sheetgen/letters.h"

namespace hv {

namespace {

using art::Bits;
using art::Rgb;

// kWhite doubles as the "no ink" value: DrawCpic and DrawTitle compare against it, so a piece
// pixel of exactly this colour counts as empty field.
constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0xC0C0C0, kCream = 0xDBFFFF;

// The top row holds the frames at x = 0..215 and their masks at 216..431, so frame 2 at x = 48 has
// its mask at 264. The 25 faces fill all 600 columns of the row below.
Surface DrawCpic() {
    Surface s(600, 48, kWhite);
    for (int f = 0; f <= 8; ++f) {
        art::DrawFrame(s, 24 * f, 0, f);
        // Its mask: white exactly where the frame has ink.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                s.setPixel(216 + 24 * f + x, y, s.colour(24 * f + x, y) != kWhite ? kWhitePixel : kBlackPixel);
    }
    for (int k = 0; k <= 24; ++k) art::DrawFace(s, 24 * k, 24, k);
    return s;
}

Surface DrawBpic() {
    struct Shades {
        Colour light, dark;
    };
    constexpr Shades kTiles[] = {
        {0x7C60E1, 0x6C31CE}, {0xE19D7E, 0xCE8956}, {0x2CB9DF, 0x31A3CE}, {0xB4B4B4, 0xA0A0A0}};
    Surface s(64, 16);
    // Comparing the two halves gives a check of 8-pixel squares: (0, 0) and (8, 8) are light, (8,
    // 0) is dark.
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                s.setPixel(16 * c + x, y, ToPixel(((x < 8) == (y < 8)) ? kTiles[c].light : kTiles[c].dark));
    return s;
}

// An outlined word: the letters filling w - 4 x h - 4, inside a 2-pixel black outline.
struct Outlined {
    Bits letters;  // w x h, the letters inset by 2
    Bits outline;  // w x h, the black ring around them
};
Outlined OutlineWord(const char* word, const art::TextStyle& st, int w, int h) {
    // The fitted ink touches all four edges of its box, so the 2-pixel margin is the ring's only
    // room. FitText aborts when a word cannot fill the box, so a new word or cell size may need
    // another style.
    const Bits inner = art::FitText(word, st, w - 4, h - 4);
    Outlined o{Bits(w, h), Bits(w, h)};
    for (int y = 0; y < inner.h; ++y)
        for (int x = 0; x < inner.w; ++x) o.letters.set(x + 2, y + 2, inner.get(x, y));
    const Bits grown = art::Dilate2(o.letters);
    // Letter pixels are left out of the ring, so the two bitmaps never overlap.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) o.outline.set(x, y, grown.get(x, y) && !o.letters.get(x, y));
    return o;
}

// Hover look, mask and normal look of one outlined word, in rows of `rowH` pixels.
void WordRows(Surface& s, int x, int rowH, const Outlined& o) {
    for (int y = 0; y < o.letters.h; ++y)
        for (int i = 0; i < o.letters.w; ++i) {
            const bool line = o.outline.get(i, y), letter = o.letters.get(i, y);
            s.setPixel(x + i, y, ToPixel(line ? kBlack : kWhite));
            s.setPixel(x + i, rowH + y, (line || letter) ? kWhitePixel : kBlackPixel);
            s.setPixel(x + i, 2 * rowH + y, ToPixel(line ? kBlack : letter ? kGrey : kWhite));
        }
}

constexpr art::TextStyle kSmallWord{0.6, 2, 3, 2.0};

Surface DrawMsgP() {
    constexpr WordCell kCells[] = {kNewGameCell, kTitleCell, kGameLevelCell, kClearCell};
    Surface s(201, 39, kWhite);
    // The middle band is the mask and must start black: columns that no word covers would
    // otherwise read as ink.
    for (int r = 0; r < 3; ++r)
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 201; ++x) s.setPixel(x, 13 * r + y, r == 1 ? kBlackPixel : kWhitePixel);
    // Each word keeps one blank column at both sides of its cell.
    for (const WordCell& c : kCells) WordRows(s, c.sheetX + 1, 13, OutlineWord(c.text, kSmallWord, c.w - 2, c.h));
    return s;
}

Surface DrawOkP() {
    Surface s(26, 45, kWhite);
    for (int y = 15; y < 30; ++y)
        for (int x = 0; x < 26; ++x) s.setPixel(x, y, kBlackPixel);
    WordRows(s, 1, 15, OutlineWord(kOkCell.text, art::TextStyle{0.75, 2, 0, 2.0}, kOkCell.w - 2, kOkCell.h));
    return s;
}

// The pale donuts scattered over the title picture: cell position and kind (-1 = plain).
struct Faded {
    int x, y, kind;
};
constexpr Faded kFaded[] = {{14, 14, 6},    {374, 12, 0},  {330, 40, 13}, {64, 66, 4},  {20, 150, 10},
                            {176, 118, -1}, {372, 160, 2}, {96, 228, 18}, {356, 230, 7}};

Surface DrawTitle() {
    Surface s(414, 546, kCream);
    Surface pieces(24, 24, kWhite);
    for (const Faded& f : kFaded) {
        // Each call draws the whole cell on a white field, so one surface serves every donut
        // without clearing.
        if (f.kind < 0)
            art::DrawFrame(pieces, 0, 0, 0);
        else
            art::DrawFace(pieces, 0, 0, f.kind);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const Colour c = pieces.colour(x, y);
                if (c == kWhite) continue;
                // Two thirds of the way towards the cream field: a faint watermark.
                Colour out = 0;
                for (int sh = 0; sh < 24; sh += 8) {
                    // Keeps 11/32 of the difference: channel 0 against 255 gives 255 - 87 = 168.
                    // Even the cream's lowest channel, 219, gives at least 144, so no watermark
                    // pixel turns black and enters the keep mask.
                    const int a = (c >> sh) & 0xFF, b = (kCream >> sh) & 0xFF;
                    out |= static_cast<Colour>(b + (a - b) * 11 / 32) << sh;
                }
                s.setPixel(f.x + x, 273 + f.y + y, ToPixel(out));
            }
    }

    const art::TextStyle kHeading{4.4, 10, 0, 3.0};
    const art::TextStyle kSubtitle{1.1, 1, 4, 2.0};
    const art::TextStyle kMenu{1.2, 2, 5, 2.0};
    const art::TextStyle kCredit{0.8, 1, 3, 2.0};
    for (const TitleText& t : kTitleTexts) {
        const int x = t.at.x + t.blankLeft, y = t.at.y + 273, w = t.at.w - t.blankLeft, h = t.at.h;
        if (t.outlined) {
            const Outlined o = OutlineWord(t.text, kMenu, w, h);
            art::Stamp(s, x, y, o.letters, kWhite);
            art::Stamp(s, x, y, o.outline, kBlack);
        } else {
            // Height alone picks the style: 31 rows take kHeading, 15 kSubtitle and 16 kCredit, so
            // changing a height in kTitleTexts can also change the pen.
            const art::TextStyle& st = h >= 30 ? kHeading : h == 15 ? kSubtitle : kCredit;
            art::Stamp(s, x, y, art::FitText(t.text, st, w, h), kBlack);
        }
    }
    // The keep mask: white exactly where the picture is black.
    for (int y = 0; y < 273; ++y)
        for (int x = 0; x < 414; ++x) s.setPixel(x, y, s.colour(x, y + 273) == kBlack ? kWhitePixel : kBlackPixel);
    return s;
}

}  // namespace

SheetArt DrawSheets() {
    SheetArt a;
    a.pieces = DrawCpic();
    a.wallTiles = DrawBpic();
    a.words = DrawMsgP();
    a.okWord = DrawOkP();
    a.titleArt = DrawTitle();
    art::DrawIcon(a.icon, a.iconAlpha, 32);
    return a;
}

std::vector<ThemeIcon> DrawThemeIcons() {
    std::vector<ThemeIcon> out;
    for (const int size : kThemeIconSizes) {
        // The largest drawn size that divides this one: 48 is twice 24, 64 twice 32.
        const int base = size % 32 == 0 ? 32 : size % 24 == 0 ? 24 : 16;
        Surface drawn;
        std::vector<uint8_t> drawnAlpha;
        art::DrawIcon(drawn, drawnAlpha, base);
        // The division must be exact: a size of 40 would take base 16 and f = 2, and x / f would
        // reach 19, past the drawn picture's last column.
        const int f = size / base;
        ThemeIcon icon{size, base, Surface(size, size), std::vector<uint8_t>(static_cast<std::size_t>(size) * size)};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                icon.picture.setPixel(x, y, drawn.pixel(x / f, y / f));
                icon.alpha[static_cast<std::size_t>(y) * size + x] =
                    drawnAlpha[static_cast<std::size_t>(y / f) * base + x / f];
            }
        out.push_back(std::move(icon));
    }
    return out;
}

}  // namespace hv
