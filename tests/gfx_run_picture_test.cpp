// A picture kept as runs gives every transfer exactly what its pixels give, clipping included.
#include "gfx/core/run_picture.h"
#include "tests/real_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace hv {
namespace {

// w x h pixels from `colours` colours, in runs up to maxRun long (1: every pixel its own run).
Surface Striped(int w, int h, int colours, int maxRun, std::mt19937& random) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const Pixel c = 0xFF000000u | static_cast<Pixel>(random() % colours) * 0x0F1E2Du;
            for (int n = 1 + static_cast<int>(random() % maxRun); n > 0 && x < w; --n) s.setPixel(x++, y, c);
        }
    return s;
}

TEST(RunPicture, EveryTransferGivesWhatThePixelsGive) {
    std::mt19937 random(7);
    struct Case {
        const char* what;
        Surface pixels;
    } cases[] = {{"the title art", test::LoadSheet(kTitleSize)},
                 {"a pixel per run", Striped(37, 23, 200, 1, random)},
                 {"short runs of few colours", Striped(50, 9, 3, 6, random)},
                 {"one colour", Surface(16, 5, 0x336699)},
                 {"one column", Striped(1, 12, 4, 1, random)}};
    for (const Case& c : cases) {
        const RunPicture runs(c.pixels);
        ASSERT_EQ(runs.width(), c.pixels.width()) << c.what;
        ASSERT_EQ(runs.height(), c.pixels.height()) << c.what;
        for (int y = 0; y < c.pixels.height(); ++y) {
            for (int x = 0; x < c.pixels.width(); ++x)
                ASSERT_EQ(runs.pixel(x, y), c.pixels.pixel(x, y)) << c.what << " at " << x << "," << y;
            // The whole row and a span of it, expanded and compared.
            const int w = c.pixels.width();
            const int x0 = static_cast<int>(random() % w), x1 = x0 + 1 + static_cast<int>(random() % (w - x0));
            for (const auto& [from, to] : {std::pair{0, w}, std::pair{x0, x1}}) {
                const std::string where = std::string(c.what) + " row " + std::to_string(y) + " columns " +
                                          std::to_string(from) + ".." + std::to_string(to);
                std::vector<Pixel> row(static_cast<std::size_t>(w), 0x12345678u);
                runs.ExpandSpan(y, from, to, row.data());
                EXPECT_TRUE(std::equal(row.begin() + from, row.begin() + to, c.pixels.row(y) + from)) << where;
                EXPECT_TRUE(from == 0 || row[from - 1] == 0x12345678u) << where << ": wrote before the span";
                EXPECT_TRUE(to == w || row[to] == 0x12345678u) << where << ": wrote after the span";
            }
        }
        // Blocks that start and end anywhere, partly or wholly outside either picture.
        const int w = c.pixels.width(), h = c.pixels.height();
        for (int i = 0; i < 600; ++i) {
            Surface want = Striped(31 + static_cast<int>(random() % 40), 17, 5, 9, random);
            Surface got = want;
            const auto any = [&random](int limit) { return static_cast<int>(random() % (limit + 20)) - 10; };
            const int x = any(want.width()), y = any(want.height()), bw = any(w), bh = any(h);
            const int sx = any(w), sy = any(h);
            const Rop op = static_cast<Rop>(i % 3);
            Blt(want, x, y, bw, bh, c.pixels, sx, sy, op);
            Blt(got, x, y, bw, bh, runs, sx, sy, op);
            ASSERT_TRUE(got == want) << c.what << ": block " << bw << "x" << bh << " from " << sx << "," << sy << " to "
                                     << x << "," << y << ", operation " << i % 3;
        }
        // And the whole picture at once, as the title is drawn.
        Surface want(w, h, 0x6C31CE), got(w, h, 0x6C31CE);
        Blt(want, 0, 0, w, h, c.pixels, 0, 0, Rop::And);
        Blt(got, 0, 0, w, h, runs, 0, 0, Rop::And);
        EXPECT_TRUE(got == want) << c.what;
    }
}

// Spans of rows taken over from another picture give the picture made afresh from the old one
// with those columns of the new, runs that meet at a span's edges joined as a fresh picture has them.
TEST(RunPicture, TakenSpansAreThoseOfTheNewPicture) {
    std::mt19937 random(5);
    const int w = 40, h = 12;
    const Surface before = Striped(w, h, 3, 7, random);
    const std::pair<int, int> spans[] = {{0, w}, {0, 1}, {39, 40}, {0, 13}, {28, 40}, {9, 10}, {5, 31}};
    for (const auto& [x0, x1] : spans)
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE("columns " + std::to_string(x0) + ".." + std::to_string(x1) + " round " +
                         std::to_string(round));
            // The new picture differs everywhere, in the same few colours, so that its runs often
            // continue those outside the span.
            const Surface now = Striped(w, h, 3, 7, random);
            std::vector<uint8_t> rows(h);
            Surface want = before;
            for (int y = 0; y < h; ++y)
                if (random() % 2) {
                    rows[static_cast<std::size_t>(y)] = 1;
                    for (int x = x0; x < x1; ++x) want.setPixel(x, y, now.pixel(x, y));
                }
            RunPicture shown(before);
            shown.TakeSpans(now, rows, x0, x1);
            EXPECT_TRUE(shown == RunPicture(want));
        }
}

TEST(RunPicture, PicturesAreEqualWhenTheirPixelsAre) {
    std::mt19937 random(3);
    const Surface a = Striped(20, 6, 4, 5, random);
    Surface b = a;
    EXPECT_TRUE(RunPicture(a) == RunPicture(b));
    b.setPixel(19, 5, b.pixel(19, 5) ^ 1u);
    EXPECT_FALSE(RunPicture(a) == RunPicture(b));
    EXPECT_FALSE(RunPicture(Surface(4, 6, 1)) == RunPicture(Surface(6, 4, 1)));
}

}  // namespace
}  // namespace hv
