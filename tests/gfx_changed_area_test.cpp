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

// Changes confined to a part, looked for in that part alone, give the areas a look at the whole
// gives, edges and corners of the surface included, and bring the shown picture up to date.
TEST(ChangedAreas, LookedForInAPartAreThoseOfTheWhole) {
    std::mt19937 random(11);
    const Rect parts[] = {{0, 0, 414, 272},   {97, 111, 50, 19}, {0, 0, 3, 5},     {410, 268, 4, 4},
                          {333, 198, 69, 13}, {1, 2, 413, 1},    {-5, -5, 20, 20}, {400, 260, 30, 30}};
    for (const Rect& part : parts)
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(std::to_string(part.x) + "," + std::to_string(part.y) + " round " + std::to_string(round));
            const Surface before(414, 272, 0x6C31CE);
            Surface now = before;
            const int x0 = std::max(0, part.x), y0 = std::max(0, part.y);
            const int x1 = std::min(414, part.x + part.w), y1 = std::min(272, part.y + part.h);
            const int changes = 1 + static_cast<int>(random() % 30);
            for (int i = 0; i < changes; ++i)
                now.setPixel(x0 + static_cast<int>(random() % (x1 - x0)), y0 + static_cast<int>(random() % (y1 - y0)),
                             ToPixel(random() & 0xFFFFFF));
            RunPicture shown(before), wholeShown(before);
            const std::vector<Rect> whole = TakeChangedAreas(now, wholeShown);
            const std::vector<Rect> inPart = TakeChangedAreas(now, shown, part);
            ASSERT_EQ(inPart.size(), whole.size());
            for (size_t i = 0; i < whole.size(); ++i)
                EXPECT_TRUE(inPart[i].x == whole[i].x && inPart[i].y == whole[i].y && inPart[i].w == whole[i].w &&
                            inPart[i].h == whole[i].h)
                    << i;
            EXPECT_TRUE(shown == RunPicture(now));
        }
}

// Two places drawn over on the same rows, looked for one after the other, as a hover look going
// from one title word to its neighbour is: the second look still finds its own changes.
TEST(ChangedAreas, PartsOnTheSameRowsLookedForInTurnFindEveryChange) {
    const Surface before(414, 272, 0x6C31CE);
    Surface now = before;
    for (int y = 135; y < 156; ++y)
        for (int x : {120, 121, 270, 300}) now.setPixel(x, y, ToPixel(0x00FFFF));
    RunPicture shown(before), wholeShown(before);
    const int whole = AreaOf(TakeChangedAreas(now, wholeShown));
    const int first = AreaOf(TakeChangedAreas(now, shown, {99, 135, 60, 24}));
    const int second = AreaOf(TakeChangedAreas(now, shown, {255, 135, 47, 21}));
    EXPECT_EQ(first + second, whole);
    EXPECT_TRUE(shown == RunPicture(now));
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
