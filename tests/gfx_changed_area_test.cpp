// The areas a repaint sends: every changed pixel inside one, little else, and the shown picture
// brought up to date.
#include "gfx/core/changed_area.h"

#include <gtest/gtest.h>

#include <random>

namespace hv {
namespace {

bool Inside(const std::vector<Rect>& areas, int x, int y) {
    for (const Rect& r : areas)
        if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
    return false;
}

long AreaOf(const std::vector<Rect>& areas) {
    long sum = 0;
    for (const Rect& r : areas) sum += static_cast<long>(r.w) * r.h;
    return sum;
}

// Random scattered changes on a wall-sized surface: each changed pixel lies in an area, the areas
// stay inside the surface and do not overlap, and afterwards the shown picture is the new one.
TEST(ChangedAreas, HoldEveryChangedPixelAndBringTheShownPictureUpToDate) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int w = 1 + static_cast<int>(random() % 420), h = 1 + static_cast<int>(random() % 300);
        // What was shown: the wall's colour with bars of a few others, as drawn pictures have.
        Surface before(w, h, 0x6C31CE);
        for (int i = static_cast<int>(random() % 40); i > 0; --i)
            FillRect(before, static_cast<int>(random() % w), static_cast<int>(random() % h),
                     1 + static_cast<int>(random() % 60), 1 + static_cast<int>(random() % 9),
                     static_cast<Colour>(random() % 4) * 0x203040);
        Surface now = before;
        const int changes = static_cast<int>(random() % 60);
        for (int i = 0; i < changes; ++i)
            now.setPixel(static_cast<int>(random() % w), static_cast<int>(random() % h), ToPixel(random() & 0xFFFFFF));
        RunPicture shown(before);
        const std::vector<Rect> areas = TakeChangedAreas(now, shown);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (now.pixel(x, y) != before.pixel(x, y)) {
                    ASSERT_TRUE(Inside(areas, x, y)) << x << "," << y;
                }
        for (size_t i = 0; i < areas.size(); ++i) {
            const Rect& a = areas[i];
            EXPECT_TRUE(a.w > 0 && a.h > 0 && a.x >= 0 && a.y >= 0 && a.x + a.w <= w && a.y + a.h <= h);
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const Rect& b = areas[j];
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << i << " " << j;
            }
        }
        EXPECT_TRUE(shown == RunPicture(now));
        EXPECT_TRUE(TakeChangedAreas(now, shown).empty()) << "nothing changed since";
    }
}

// What a hover change gives: two words lit and unlit far apart are two tight areas, not the
// rectangle around both; a repaint of what is there already sends nothing.
TEST(ChangedAreas, AreTightAroundWhatChangedAndEmptyWhenNothingDid) {
    Surface now(414, 272, 0x6C31CE);
    RunPicture shown(now);
    EXPECT_TRUE(TakeChangedAreas(now, shown).empty());
    auto mark = [&now](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) now.setPixel(x, y, kWhitePixel);
    };
    mark(40, 100, 57, 16);   // a word lit
    mark(300, 200, 73, 16);  // another put back
    const std::vector<Rect> areas = TakeChangedAreas(now, shown);
    EXPECT_EQ(AreaOf(areas), 57 * 16 + 73 * 16);
    EXPECT_TRUE(Inside(areas, 40, 100) && Inside(areas, 372, 215));
    EXPECT_FALSE(Inside(areas, 200, 150));
}

TEST(ChangedAreas, AShownPictureOfAnotherSizeIsAllChanged) {
    RunPicture shown;
    const Surface now(30, 20, 0x123456);
    const std::vector<Rect> areas = TakeChangedAreas(now, shown);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(AreaOf(areas), 30 * 20);
    EXPECT_TRUE(shown == RunPicture(now));
}

}  // namespace
}  // namespace hv
