// The wall painter on the real sheets: what each content of the wall gets, and that a repaint is whole.
#include "gfx/core/drawing.h"
#include "gfx/core/painter.h"
#include "tests/real_sheets.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

class Painter : public ::testing::Test {
protected:
    const Sheets& sheets() { return test::RealSheets(); }

    // The wall as bare tiles of colour c, built pixel by pixel from the tile rule.
    Surface Tiles(int c) {
        Surface s(414, 272);
        for (int y = 0; y < 272; ++y)
            for (int x = 0; x < 414; ++x) s.setPixel(x, y, sheets().wallTiles.pixel(16 * c + x % 16, y % 16));
        return s;
    }

    Surface wall{414, 272, 0x6C31CE};
    Surface timePanel{89, 121, 0x6C31CE};
};

TEST_F(Painter, WallIsTiledAndTimePanelCopiesTheTilesBehindIt) {
    for (int c = 0; c < 4; ++c) {
        PaintWall(wall, timePanel, sheets(), c);
        const Surface tiles = Tiles(c);
        EXPECT_EQ(wall, tiles) << "colour " << c;
        for (int y = 0; y < 121; ++y)
            for (int x = 0; x < 89; ++x) ASSERT_EQ(timePanel.pixel(x, y), tiles.pixel(320 + x, 24 + y));
    }
}

TEST_F(Painter, EachWallContentIsPaintedOverTheTiles) {
    struct Case {
        const char* name;
        WallContent content;
        bool title, words;
    };
    const Case cases[] = {
        {"title artwork", WallContent::TitleArtwork, true, false},
        {"in-game words", WallContent::GameWords, false, true},
        {"bare tiles", WallContent::BareTiles, false, false},
    };
    for (const Case& c : cases) {
        for (int colour = 0; colour < 4; ++colour) {
            Surface want = Tiles(colour);
            if (c.title) {
                TitleComposite(want, 0, 0, sheets().titleArt);
                const int deco[6][4] = {{68, 108, 0, 0},    {68, 146, 0, 24},    {68, 184, 96, 24},
                                        {224, 108, 48, 24}, {224, 146, 144, 24}, {224, 184, 216, 24}};
                for (const auto& d : deco) MaskedDraw(want, d[0], d[1], 24, 24, sheets().pieces, 216, 0, d[2], d[3]);
            }
            if (c.words) {
                MaskedDraw(want, 335, 168, 64, 13, sheets().words, 0, 13, 0, 26);
                MaskedDraw(want, 333, 198, 69, 13, sheets().words, 96, 13, 96, 26);
                MaskedDraw(want, 350, 228, 32, 13, sheets().words, 64, 13, 64, 26);
            }
            PaintScreen(wall, timePanel, sheets(), colour, c.content);
            EXPECT_EQ(wall, want) << c.name << ", colour " << colour;
            // A second repaint gives the same picture.
            PaintScreen(wall, timePanel, sheets(), colour, c.content);
            EXPECT_EQ(wall, want) << c.name << " repainted";
        }
    }
}

TEST_F(Painter, RepaintTakesAwayEveryHoverLook) {
    const WallContent play = WallContent::GameWords;
    PaintScreen(wall, timePanel, sheets(), 1, play);
    const Surface normal = wall;
    MaskedDraw(wall, 335, 168, 64, 13, sheets().words, 0, 13, 0, 0);
    PaintScreen(wall, timePanel, sheets(), 1, play);
    EXPECT_EQ(wall, normal);

    PaintScreen(wall, timePanel, sheets(), 2, WallContent::TitleArtwork);
    const Surface title = wall;
    TitleHover(wall, sheets().titleArt, 97, 111, 50, 19);
    PaintScreen(wall, timePanel, sheets(), 2, WallContent::TitleArtwork);
    EXPECT_EQ(wall, title);
}

// A part painted alone is the whole painting's pixels there, whatever it held before: the
// words and items a hover covers, parts across tile, sprite and artwork edges, the wall's corners.
TEST_F(Painter, APartIsTheWholePaintingThere) {
    const Rect parts[] = {kTitleItems[0].word, kTitleItems[4].word, {68, 108, 24, 24}, {60, 100, 40, 45},
                          {335, 168, 64, 13},  {0, 0, 414, 272},    {0, 0, 1, 1},      {413, 271, 1, 1},
                          {7, 250, 150, 22},   {300, 15, 114, 200}};
    const WallContent contents[] = {WallContent::TitleArtwork, WallContent::GameWords, WallContent::BareTiles};
    for (const WallContent content : contents)
        for (int colour = 0; colour < 4; ++colour) {
            PaintScreen(wall, timePanel, sheets(), colour, content);
            for (const Rect& r : parts) {
                Surface part(r.w, r.h, 0x123456);
                PaintScreenPart(part, r.x, r.y, sheets(), colour, content);
                for (int y = 0; y < r.h; ++y)
                    for (int x = 0; x < r.w; ++x)
                        ASSERT_EQ(part.pixel(x, y), wall.pixel(r.x + x, r.y + y))
                            << "content " << static_cast<int>(content) << ", colour " << colour << ", part at " << r.x
                            << "," << r.y << ", pixel " << x << "," << y;
            }
        }
}

TEST_F(Painter, ColourOutsideTheTilesLeavesTheWallAsItWas) {
    // Only a damaged record file gives such a number; the tile source then lies beyond the
    // sheet and is clipped away rather than read out of bounds.
    PaintWall(wall, timePanel, sheets(), 0);
    const Surface before = wall;
    PaintWall(wall, timePanel, sheets(), 7);
    EXPECT_EQ(wall, before);
}

}  // namespace
}  // namespace hv
