// A repaint runs on every pointer move over bare wall: it must not touch the heap.
#include "gfx/core/drawing.h"
#include "gfx/core/painter.h"
#include "tests/alloc_counter.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(PaintingAllocation, RepaintsAndTransfersAllocateNothing) {
    const Sheets sheets{Surface(600, 48, 0x808080), Surface(64, 16, 0x404040),   Surface(201, 39, 0xFFFFFF),
                        Surface(26, 45, 0xFFFFFF),  Surface(414, 546, 0x000000), {}};
    Surface wall(414, 272), cover(89, 121), option(32, 13);
    const WallContent contents[] = {WallContent::TitleArtwork, WallContent::GameWords, WallContent::BareTiles};
    const long before = gAllocations;
    for (const WallContent content : contents)
        for (int colour = 0; colour < 4; ++colour) PaintScreen(wall, cover, sheets, colour, content);
    TitleHover(wall, sheets.titleArt, 97, 111, 50, 19);
    HeadingOverlay(wall, 162, 24, sheets.titleArt, 97, 148, 91, 19);
    BackgroundCopy(option, wall, 191, 234);
    MaskedDraw(option, 0, 0, 32, 13, sheets.words, 64, 13, 64, 0);
    EXPECT_EQ(gAllocations - before, 0);

    // The counter does see the heap.
    const Surface copy = wall;
    EXPECT_GT(gAllocations - before, 0);
}

}  // namespace
}  // namespace hv
