// The bit-block transfer and the drawing operations on small fixtures.
#include "gfx/core/drawing.h"
#include "gfx/core/surface.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000;

// A surface whose every pixel is distinct, so a misplaced pixel cannot go unnoticed.
Surface Numbered(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, ToPixel(static_cast<Colour>(0x010203 * (y * w + x + 1)) & 0xFFFFFF));
    return s;
}

TEST(Colour, RoundTripsAndKeepsChannelsApart) {
    EXPECT_EQ(ToPixel(0x0000FF), 0xFFFF0000u);  // 0x00BBGGRR red is red
    for (Colour c : {0x000000u, 0xFFFFFFu, 0x8D86E6u, 0x123456u}) EXPECT_EQ(ToColour(ToPixel(c)), c);
}

TEST(Blt, RasterOperationsActBitByBit) {
    struct Case {
        Rop op;
        Colour d, s, want;
    };
    const Case cases[] = {
        {Rop::Copy, 0x123456, 0xABCDEF, 0xABCDEF},
        {Rop::And, 0x0F0FF0, 0xFF00FF, 0x0F00F0},
        {Rop::Or, 0x0F0000, 0x00F00F, 0x0FF00F},
    };
    for (const Case& c : cases) {
        Surface dst(1, 1, c.d), src(1, 1, c.s);
        Blt(dst, 0, 0, 1, 1, src, 0, 0, c.op);
        EXPECT_EQ(dst.colour(0, 0), c.want);
    }
}

TEST(Blt, ClipsToBothSurfacesWithoutMovingPixels) {
    const Surface src = Numbered(6, 5);
    struct Case {
        int x, y, w, h, sx, sy;
    };
    const Case cases[] = {
        {-2, -1, 6, 5, 0, 0},  // partly above and left of the destination
        {3, 2, 10, 10, 0, 0},  // runs off the right and bottom
        {0, 0, 6, 5, 3, 2},    // runs off the source
        {-3, 0, 4, 4, -1, 1},  // both origins negative
        {8, 8, 3, 3, 0, 0},    // wholly outside: nothing at all
        {0, 0, 6, 5, 7, 0},    // source wholly outside
    };
    for (const Case& c : cases) {
        Surface dst(5, 4, 0x777777);
        Blt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, Rop::Copy);
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                const int u = x - c.x + c.sx, v = y - c.y + c.sy;
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && src.contains(u, v);
                EXPECT_EQ(dst.pixel(x, y), inside ? src.pixel(u, v) : ToPixel(0x777777))
                    << "case " << (&c - cases) << " at " << x << "," << y;
            }
    }
}

// Filling a block is a copy from a surface of that one colour: the same clipping.
TEST(FillRect, FillsWhatACopyFromOneColourWouldAndNothingElse) {
    const Surface plain(8, 8, 0x3366CC);
    const int cases[][4] = {{1, 1, 2, 3}, {-2, -1, 4, 3}, {3, 2, 10, 10}, {6, 5, -2, 3}, {9, 0, 2, 2}, {0, 0, 5, 4}};
    for (const auto& c : cases) {
        Surface want = Numbered(5, 4), got = want;
        Blt(want, c[0], c[1], c[2], c[3], plain, 0, 0, Rop::Copy);
        FillRect(got, c[0], c[1], c[2], c[3], 0x3366CC);
        EXPECT_TRUE(got == want) << "case " << (&c - cases);
    }
}

TEST(Blt, OverlappingCopyWithinOneSurface) {
    Surface s = Numbered(4, 6);
    const Surface before = s;
    Blt(s, 0, 1, 4, 5, s, 0, 0, Rop::Copy);
    for (int y = 1; y < 6; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.pixel(x, y), before.pixel(x, y - 1));
}

// A 4x1 sheet cell pair: mask (white on the silhouette) beside a picture on a white field.
// Silhouette is pixels 1 and 2; pixel 2 of the picture is pure white inside it.
Surface Sheet() {
    Surface s(8, 1, kWhite);
    const Colour mask[4] = {kBlack, kWhite, kWhite, kBlack};
    const Colour pic[4] = {kWhite, 0x3366AA, kWhite, kWhite};
    for (int i = 0; i < 4; ++i) {
        s.setPixel(i, 0, ToPixel(mask[i]));
        s.setPixel(4 + i, 0, ToPixel(pic[i]));
    }
    return s;
}

TEST(MaskedDraw, ShowsPictureInsideSilhouetteAndKeepsTheRest) {
    const Surface sheet = Sheet();
    Surface dst(4, 1);
    const Colour checker[4] = {0x7C60E1, 0x6C31CE, 0x7C60E1, 0x6C31CE};
    for (int i = 0; i < 4; ++i) dst.setPixel(i, 0, ToPixel(checker[i]));
    MaskedDraw(dst, 0, 0, 4, 1, sheet, 0, 0, 4, 0);
    EXPECT_EQ(dst.colour(0, 0), checker[0]);
    EXPECT_EQ(dst.colour(1, 0), 0x3366AAu);
    EXPECT_EQ(dst.colour(2, 0), kWhite);  // a white pixel inside the silhouette shows white
    EXPECT_EQ(dst.colour(3, 0), checker[3]);

    const Surface once = dst;
    MaskedDraw(dst, 0, 0, 4, 1, sheet, 0, 0, 4, 0);
    EXPECT_EQ(dst, once);
}

TEST(TitleComposite, KeepMaskLetsTheWallThroughTheBlackOfThePicture) {
    // Three columns: field, black letter, white interior. Two rows of the title's halves are
    // simulated by a 3 x 546 sheet whose unused rows are white / cream.
    Surface title(3, 546, kWhite);
    for (int y = 0; y < kTitleHalf; ++y) {
        title.setPixel(0, y, kBlackPixel);
        title.setPixel(1, y, kWhitePixel);
        title.setPixel(2, y, kBlackPixel);
        title.setPixel(0, y + kTitleHalf, ToPixel(0xDBFFFF));
        title.setPixel(1, y + kTitleHalf, kBlackPixel);
        title.setPixel(2, y + kTitleHalf, kWhitePixel);
    }
    Surface wall(3, 272, 0x6C31CE);
    TitleComposite(wall, 0, 0, title);
    for (int y = 0; y < 272; ++y) {
        EXPECT_EQ(wall.colour(0, y), 0xDBFFFFu);
        EXPECT_EQ(wall.colour(1, y), 0x6C31CEu);
        EXPECT_EQ(wall.colour(2, y), kWhite);
    }
}

}  // namespace
}  // namespace hv
