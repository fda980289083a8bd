// The committed picture sheets: their geometry and colour rules, that the generator
// reproduces them exactly, and how they behave under the real drawing operations.
#include "gfx/core/drawing.h"
#include "gfx/core/painter.h"
#include "gfx/core/png_file.h"
#include "gfx/core/sheets.h"
#include "tools/sheetgen/sheetgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hv {
namespace {

// Colours are 0x00BBGGRR, so kCream, 0xDBFFFF, has red and green at 255 and blue at 219: a pale
// yellow, not a pale blue.
constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0xC0C0C0, kCream = 0xDBFFFF;

// Red is the low byte. The three channel readers return int, so that a difference such as R(a) -
// R(b) can go negative and be given to std::abs; for 0xDBFFFF they give 255, 255 and 219.
int R(Colour c) { return c & 0xFF; }
int G(Colour c) { return (c >> 8) & 0xFF; }
int B(Colour c) { return (c >> 16) & 0xFF; }

// What the tests below share. iconAlpha holds one byte per icon pixel, row by row, so the alpha at
// (x, y) of the 32 pixel wide icon is at y * 32 + x.
struct Assets {
    Sheets sheets;
    Surface title;  // the title's pixels, which the sheets keep as runs
    Surface icon;
    std::vector<uint8_t> iconAlpha;
};

// Loads the files at the first call and hands out the same objects afterwards. They live until the
// program ends, so Cpic(), Title() and the sheet pointers in WordCells() may refer into them
// without owning anything. A file that cannot be read is reported in the test that happens to call
// first.
const Assets& Committed() {
    static const Assets a = [] {
        Assets out;
        const std::string dir = std::string(HV_SOURCE_DIR) + "/assets/";
        std::string error;
        // No expected size is passed to ReadPng here; CommittedFilesHaveTheirSizes compares the
        // sizes. After a failed read the surface becomes a white one of the expected size, so that
        // the pixel loops of later tests still have pixels to read and fail on their content.
        auto load = [&](const SheetSize& s, Surface& into, std::vector<uint8_t>* alpha) {
            if (!ReadPng(dir + std::string(s.file), into, alpha, &error)) {
                ADD_FAILURE() << error;
                into.Reset(s.width, s.height, kWhite);
            }
        };
        load(kCpicSize, out.sheets.pieces, nullptr);
        load(kBpicSize, out.sheets.wallTiles, nullptr);
        load(kMsgPSize, out.sheets.words, nullptr);
        load(kOkPSize, out.sheets.okWord, nullptr);
        load(kTitleSize, out.title, nullptr);
        // Has to follow the loading of the title: the runs are made from the pixels as they are at
        // this moment.
        out.sheets.titleArt = out.title;
        load(kIconSize, out.icon, &out.iconAlpha);
        return out;
    }();
    return a;
}
const Surface& Cpic() { return Committed().sheets.pieces; }
const Surface& Title() { return Committed().title; }

// The non-white pixels of a cell.
using Shape = std::vector<std::vector<bool>>;
// Indexed [y][x], relative to the cell's corner. White that belongs to a picture, such as the
// sprinkles of kind 1, counts as no ink, which is why the tests take a face's silhouette from
// frame 0 and not from the face itself.
Shape Ink(const Surface& s, int x0, int y0, int w, int h) {
    Shape sh(h, std::vector<bool>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sh[y][x] = s.colour(x0 + x, y0 + y) != kWhite;
    return sh;
}

// A bounding box with both ends inside it: columns 3 to 28 are 26 wide. It starts inside out, so
// the first add() sets all four sides. A box that got no pixel has a hugely negative width and
// height, which no size check below accepts.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};
Box BoxOf(const Shape& sh) {
    Box b;
    for (int y = 0; y < static_cast<int>(sh.size()); ++y)
        for (int x = 0; x < static_cast<int>(sh[y].size()); ++x)
            if (sh[y][x]) b.add(x, y);
    return b;
}

// Pixels of `want` in a w x h grid that are not 4-connected to the grid's border through
// other `want` pixels: the enclosed holes (a donut's hole, a letter's counter).
int EnclosedCount(const Shape& want) {
    // The width is taken from the first row, so the grid needs at least one. In a 3 x 3 grid with
    // the centre alone wanted the answer is 1; if the middle of the top row is wanted too, the
    // fill reaches the centre from there and the answer is 0.
    const int h = static_cast<int>(want.size()), w = static_cast<int>(want[0].size());
    Shape seen(h, std::vector<bool>(w));
    std::vector<std::pair<int, int>> stack;
    // The fill starts from every wanted pixel on the border at once, so separate outside areas,
    // such as the four corners around a ring, are all reached.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && want[y][x]) {
                seen[y][x] = true;
                stack.push_back({x, y});
            }
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // No diagonal steps: a wall whose pixels touch only at their corners still closes a hole.
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (nx >= 0 && ny >= 0 && nx < w && ny < h && want[ny][nx] && !seen[ny][nx]) {
                // Marked when pushed, not when popped, so a pixel with several neighbours in the
                // fill enters the stack just once.
                seen[ny][nx] = true;
                stack.push_back({nx, ny});
            }
        }
    }
    // Wanted but not reached is enclosed. The product of the two tests is added as 0 or 1.
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += want[y][x] && !seen[y][x];
    return n;
}
// Works on its own copy, so the caller's shape stays as it was. The inner loop needs auto&&,
// because the elements of a vector<bool> are temporary proxies that a plain auto& cannot bind to.
Shape Not(Shape s) {
    for (auto& row : s)
        for (auto&& v : row) v = !v;
    return s;
}

// The texts of the title artwork and their rectangles in the upper half.
struct Text {
    // Positions are those of the upper half; the same text in the lower half lies 273 rows further
    // down. An outlined text has white letters inside a black outline, the others are plain black.
    const char* text;
    int x, y, w, h;
    bool outlined;
};
constexpr Text kTexts[] = {
    {"Halvora", 72, 23, 273, 31, false},       {"Please Select Menu and Click !", 86, 72, 242, 15, false},
    {"Start", 97, 111, 50, 19, true},          {"Best Time", 97, 148, 91, 19, true},
    {"Option", 97, 186, 62, 24, true},         {"Help", 254, 111, 46, 24, true},
    {"About HLV", 252, 148, 104, 19, true},    {"Exit", 254, 186, 43, 19, true},
    {"credit line", 110, 232, 185, 16, false},
};

// A wall of one colour's tiles, as the painter lays them.
Surface TiledWall(int colorNo, int w = 414, int h = 272) {
    // The default size is that of the wall under the title. Its 272 rows are 17 whole tiles, but
    // 414 columns are 25 tiles and 14 pixels, so the last column of tiles relies on Blt to clip
    // it. colorNo picks a 16 pixel wide tile from the strip, 0 to 3.
    Surface wall(w, h);
    for (int y = 0; y < h; y += 16)
        for (int x = 0; x < w; x += 16)
            Blt(wall, x, y, 16, 16, Committed().sheets.wallTiles, 16 * colorNo, 0, Rop::Copy);
    return wall;
}

// ---------------------------------------------------------------------------------------

TEST(Sheets, CommittedFilesHaveTheirSizes) {
    // The title is measured through its pixels, since the sheets hold it as runs. A sheet that
    // failed to load was given the expected size and passes here; its failure is reported where it
    // was loaded.
    const Assets& a = Committed();
    const std::pair<const Surface*, SheetSize> cases[] = {
        {&a.sheets.pieces, kCpicSize}, {&a.sheets.wallTiles, kBpicSize}, {&a.sheets.words, kMsgPSize},
        {&a.sheets.okWord, kOkPSize},  {&a.title, kTitleSize},           {&a.icon, kIconSize}};
    for (const auto& [s, size] : cases) {
        EXPECT_EQ(s->width(), size.width) << size.file;
        EXPECT_EQ(s->height(), size.height) << size.file;
    }
}

// The files and the drawing code have to change together: a changed pixel in either one alone
// fails here. The icon's alpha is compared apart from its colours, because a Surface does not
// carry it.
TEST(Sheets, GeneratorReproducesTheCommittedFilesExactly) {
    const SheetArt art = DrawSheets();
    const Assets& a = Committed();
    EXPECT_TRUE(art.pieces == a.sheets.pieces);
    EXPECT_TRUE(art.wallTiles == a.sheets.wallTiles);
    EXPECT_TRUE(art.words == a.sheets.words);
    EXPECT_TRUE(art.okWord == a.sheets.okWord);
    EXPECT_TRUE(art.titleArt == a.title);
    EXPECT_TRUE(art.icon == a.icon);
    EXPECT_EQ(art.iconAlpha, a.iconAlpha);
}

// --- pieces ------------------------------------------------------------------------------

TEST(Cpic, FramesHaveTheirSilhouetteWidthsAndFullHeight) {
    // One width per frame, frame f starting at x = 24 * f. From frame 1 on the list reads the same
    // from both ends, as the mirrored frames require: frames 1 and 8 are both 21 wide, frames 4
    // and 5 both 14.
    const int widths[] = {24, 21, 18, 16, 14, 14, 16, 18, 21};
    for (int f = 0; f <= 8; ++f) {
        const Shape ink = Ink(Cpic(), 24 * f, 0, 24, 24);
        const Box b = BoxOf(ink);
        EXPECT_EQ(b.w(), widths[f]) << "frame " << f;
        EXPECT_EQ(b.h(), 24) << "frame " << f;
        // Every column between the edges carries ink: one solid piece, not fragments.
        for (int x = b.x0; x <= b.x1; ++x) {
            bool any = false;
            for (int y = 0; y < 24; ++y) any |= ink[y][x];
            EXPECT_TRUE(any) << "frame " << f << " column " << x;
        }
    }
}

// Frame 9 - f is frame f seen in a mirror: 8 pairs with 1, 7 with 2, 6 with 3 and 5 with 4, while
// frame 0 has no partner. Column 0 of frame 8, x = 192, must equal column 23 of frame 1, x = 47.
TEST(Cpic, LaterFramesMirrorTheEarlierOnes) {
    for (int f = 1; f <= 4; ++f)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(Cpic().pixel(24 * (9 - f) + x, y), Cpic().pixel(24 * f + 23 - x, y))
                    << "frame " << 9 - f << " at " << x << "," << y;
}

TEST(Cpic, RingFramesHaveAHoleAndTheEdgeOnLensHasNone) {
    for (int f = 0; f <= 8; ++f) {
        // Turned round, the ink leaves the white of the cell. The white around the piece touches
        // the cell's border and drops out of the count, so what remains is the hole. Frames 4 and
        // 5, the two narrowest, have none.
        const int hole = EnclosedCount(Not(Ink(Cpic(), 24 * f, 0, 24, 24)));
        if (f == 4 || f == 5)
            EXPECT_EQ(hole, 0) << "frame " << f;
        else
            EXPECT_GE(hole, 4) << "frame " << f;
    }
    // Frame 0's hole sits in the middle of the piece.
    EXPECT_EQ(Cpic().colour(11, 11), kWhite);
    // The middle of a 24 pixel cell falls between pixels 11 and 12, so both sides of it are looked
    // at.
    EXPECT_EQ(Cpic().colour(12, 12), kWhite);
}

// The first row holds nine frames and then their nine masks, so the mask of frame f starts at 216
// + 24 * f, 216 being 9 * 24. A pixel that is inked in the frame but black in the mask would be
// lost when drawn; the reverse would draw a white speck.
TEST(Cpic, MasksAreWhiteExactlyOnTheirFramesInk) {
    for (int f = 0; f <= 8; ++f)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const Colour frame = Cpic().colour(24 * f + x, y), mask = Cpic().colour(216 + 24 * f + x, y);
                ASSERT_EQ(mask, frame != kWhite ? kWhite : kBlack) << "mask " << f << " at " << x << "," << y;
            }
}

// The eighteen cells of frames and masks end at 18 * 24 = 432; the row goes on to 600 because the
// second row holds 25 faces.
TEST(Cpic, UnusedCellsOfTheFirstRowArePureWhite) {
    for (int y = 0; y < 24; ++y)
        for (int x = 432; x < 600; ++x) ASSERT_EQ(Cpic().colour(x, y), kWhite) << x << "," << y;
}

// The faces, at y = 24, have no masks of their own: they are drawn through the mask of frame 0, at
// x = 216. A face pixel outside that silhouette would be cut off, and a white one inside it shows
// as white on the board.
TEST(Cpic, EveryFaceHasExactlyTheSilhouetteOfTheFaceDownPiece) {
    const Shape frame0 = Ink(Cpic(), 0, 0, 24, 24);
    for (int k = 0; k <= 24; ++k) {
        int whiteInside = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const Colour c = Cpic().colour(24 * k + x, 24 + y);
                if (!frame0[y][x])
                    ASSERT_EQ(c, kWhite) << "kind " << k << " outside at " << x << "," << y;
                else
                    whiteInside += c == kWhite;
            }
        // Only kind 1's sprinkles are pure white inside the silhouette.
        if (k == 1)
            EXPECT_GE(whiteInside, 8);
        else
            EXPECT_EQ(whiteInside, 0) << "kind " << k;
    }
}

// Silhouette pixels where two 24 x 24 cells differ by more than 24 in some channel: the
// pixels a player can see differ at actual size.
int VisiblyDiffering(int ax, int ay, int bx, int by) {
    // The three channels are judged apart and the largest difference decides: a pixel whose red
    // differs by 24 is not counted, by 25 it is. Pixels outside the silhouette are left out, as
    // they are white in every face.
    const Shape silhouette = Ink(Cpic(), 0, 0, 24, 24);
    int n = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!silhouette[y][x]) continue;
            const Colour a = Cpic().colour(ax + x, ay + y), b = Cpic().colour(bx + x, by + y);
            n += std::max({std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))}) > 24;
        }
    return n;
}

TEST(Cpic, FacesAreClearlyDifferentFromEachOtherAndFromTheBack) {
    // A face that differs from the face-down piece, or from another face, in fewer pixels
    // than this passes for it at a glance on the board.
    constexpr int kAtAGlance = 90;
    // Each pair is compared once, since the count is the same either way round: 300 pairs of the
    // 25 kinds, besides each kind against the face-down piece. The shuffle piece, kind 24, takes
    // part like any other.
    for (int a = 0; a <= 24; ++a) {
        EXPECT_GE(VisiblyDiffering(24 * a, 24, 0, 0), kAtAGlance) << "kind " << a << " against the face-down piece";
        for (int b = a + 1; b <= 24; ++b)
            EXPECT_GE(VisiblyDiffering(24 * a, 24, 24 * b, 24), kAtAGlance) << a << " vs " << b;
    }
}

// What covers one half of a face: its pixels in colours that the face-down piece does not
// use inside its silhouette, pure white among them. A shade of the dough, as in the shadows
// of sprinkles, is no topping.
enum Topping { kPlain, kCreamT, kChocT, kPinkT, kCaramelT, kUnknown };
// Sorts one half of a face by the mean colour of the pixels that are not dough. It takes the rows
// 0 to 9 or 14 to 23 and leaves out the four rows between, where two glazes meet.
Topping HalfTopping(int kind, bool upper) {
    std::set<Colour> dough;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (Cpic().colour(x, y) != kWhite) dough.insert(Cpic().colour(x, y));
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = upper ? 0 : 14; y < (upper ? 10 : 24); ++y)
        for (int x = 0; x < 24; ++x) {
            const Colour c = Cpic().colour(24 * kind + x, 24 + y);
            // The first test drops what is unchanged from the face-down piece, the white around it
            // included, as white is not in the dough set. White inside the silhouette differs from
            // the piece below it and therefore counts as topping.
            if (c == Cpic().colour(x, y) || dough.count(c)) continue;
            r += R(c);
            g += G(c);
            b += B(c);
            ++n;
        }
    // A few scattered sprinkles stay below 40 pixels and leave the half plain, as kinds 0 and 3
    // do. Leaving here also keeps the division below from dividing by zero when nothing was
    // counted.
    if (n < 40) return kPlain;
    r /= n, g /= n, b /= n;
    // Cream has to be tried before pink, because a light mean such as (230, 200, 225) meets both
    // tests. The other ranges do not overlap: a mean of (230, 170, 90) fails for cream, chocolate
    // and pink and is caramel.
    if (r > 215 && g > 190 && b > 140) return kCreamT;
    if (r < 150 && r > g && g > b) return kChocT;
    if (b > g + 20) return kPinkT;
    if (r > 200 && g > 110 && b < 110) return kCaramelT;
    // No row of the table expects this value, so a glaze of a colour outside the ranges fails the
    // test instead of passing for the nearest one.
    return kUnknown;
}

TEST(Cpic, GlazesLieOnTheHalvesTheKindsSay) {
    struct Case {
        int kind;
        Topping upper, lower;
    };
    // The order of the kinds is regular: 4 to 7 have one glaze on both halves, 8 to 11 the same
    // four on the upper half alone, and 12 to 23 are the twelve ordered pairs of two different
    // glazes, so 12 and 15 are each other upside down.
    const Case cases[] = {
        {0, kPlain, kPlain},      {3, kPlain, kPlain},       {4, kCreamT, kCreamT},   {5, kChocT, kChocT},
        {6, kPinkT, kPinkT},      {7, kCaramelT, kCaramelT}, {8, kCreamT, kPlain},    {9, kChocT, kPlain},
        {10, kPinkT, kPlain},     {11, kCaramelT, kPlain},   {12, kCreamT, kChocT},   {13, kCreamT, kPinkT},
        {14, kCreamT, kCaramelT}, {15, kChocT, kCreamT},     {16, kChocT, kPinkT},    {17, kChocT, kCaramelT},
        {18, kPinkT, kCreamT},    {19, kPinkT, kChocT},      {20, kPinkT, kCaramelT}, {21, kCaramelT, kCreamT},
        {22, kCaramelT, kChocT},  {23, kCaramelT, kPinkT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HalfTopping(c.kind, true), c.upper) << "kind " << c.kind << " upper";
        EXPECT_EQ(HalfTopping(c.kind, false), c.lower) << "kind " << c.kind << " lower";
    }
}

// The pixels of a sprinkle face that the face-down piece does not have: colours foreign to
// it, and pure white inside the silhouette. Counted per colour.
struct Added {
    // colours counts the pixels of each added colour; where lists their places within the cell,
    // row by row. Both are filled together, so the counts add up to the length of the list.
    std::map<Colour, int> colours;
    std::vector<std::pair<int, int>> where;
};
Added AddedColours(int kind) {
    std::set<Colour> back;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) back.insert(Cpic().colour(x, y));
    Added a;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const Colour p = Cpic().colour(24 * kind + x, 24 + y);
            // The set of the face-down piece's colours contains white, from around the piece, so
            // white sprinkles would go unnoticed by the first test alone. The second one finds
            // them by their place: white where the face-down piece is not.
            if (!back.count(p) || (p == kWhite && Cpic().colour(x, y) != kWhite)) {
                ++a.colours[p];
                a.where.push_back({x, y});
            }
        }
    return a;
}

TEST(Cpic, SprinkleKindsAddOneColourOfTheirOwn) {
    struct Case {
        int kind;
        const char* what;
        // A plain function pointer is enough, since the lambdas of the table capture nothing.
        bool (*is)(Colour);
    };
    const Case cases[] = {
        {0, "light cyan", [](Colour c) { return B(c) > 200 && G(c) > 200 && R(c) < 180; }},
        {1, "white", [](Colour c) { return c == kWhite; }},
        {2, "yellow", [](Colour c) { return R(c) > 230 && G(c) > 180 && B(c) < 100; }},
        {3, "pale tan", [](Colour c) { return R(c) > 230 && R(c) > G(c) && G(c) > B(c) && B(c) > 150; }},
    };
    for (const Case& c : cases) {
        const Added added = AddedColours(c.kind);
        // Fatal on purpose: the lines below read the first entry of the map, which an empty map
        // does not have. With exactly one entry, the first is also the sprinkles' own colour.
        ASSERT_EQ(added.colours.size(), 1u) << "kind " << c.kind;
        EXPECT_TRUE(c.is(added.colours.begin()->first)) << "kind " << c.kind << " should be " << c.what;
        EXPECT_GE(added.colours.begin()->second, 10) << "kind " << c.kind;
    }
}

TEST(Cpic, SprinklesStandOffTheDoughTheyCover) {
    // Against the face-down piece's pixel at the same place, which is the dough under it.
    for (int kind = 0; kind <= 3; ++kind) {
        const Added added = AddedColours(kind);
        // Without this the loop below would have nothing to check and a face that lost its
        // sprinkles would pass.
        ASSERT_FALSE(added.where.empty()) << "kind " << kind;
        for (const auto& [x, y] : added.where) {
            const Colour s = Cpic().colour(24 * kind + x, 24 + y), d = Cpic().colour(x, y);
            EXPECT_GE(std::max({std::abs(R(s) - R(d)), std::abs(G(s) - G(d)), std::abs(B(s) - B(d))}), 60)
                << "kind " << kind << " at " << x << "," << y;
        }
    }
}

// The distinct pixels that a ray from the centre of the ring crosses, in order, at `deg`
// degrees clockwise from the right (y grows downwards).
std::vector<std::pair<int, int>> Ray(double deg) {
    // The ray starts at (12, 12), the corner that the four middle pixels share. At 0 degrees it
    // gives columns 12 to 23 of row 12 and ends when x reaches 24; at 90 degrees it runs down to
    // the bottom row.
    const double a = deg * 3.14159265358979323846 / 180.0;
    std::vector<std::pair<int, int>> out;
    // The steps are much shorter than a pixel, so about fifty samples fall into each pixel crossed
    // straight and just the first is kept. A pixel whose corner the ray barely touches may be
    // stepped over.
    for (double t = 0; t < 13; t += 0.02) {
        // floor and not a bare cast: a cast would turn -0.01 into 0 and keep a point that has
        // already left the cell, while floor gives -1 and ends the ray.
        const int x = static_cast<int>(std::floor(12 + t * std::cos(a))),
                  y = static_cast<int>(std::floor(12 + t * std::sin(a)));
        if (x < 0 || y < 0 || x > 23 || y > 23) break;
        if (out.empty() || out.back() != std::make_pair(x, y)) out.push_back({x, y});
    }
    return out;
}

// Stricter than IsNearBlack, which still accepts 0x303030: here no channel may exceed 0x20. Pure
// black is refused by both, because it is the colour of the masks.
bool TrulyNearBlack(Colour c) { return c != kBlack && std::max({R(c), G(c), B(c)}) <= 0x20; }

TEST(Cpic, ShufflePieceHasItsNearBlackBand) {
    const Surface& c = Cpic();
    // The shuffle piece is kind 24, the last cell of the second row, so its corner is at x = 576,
    // y = 24.
    auto shuffle = [&](int x, int y) { return c.colour(24 * 24 + x, 24 + y); };
    struct Probe {
        int x, y;
        bool nearBlack;
        const char* where;
    };
    // The silhouette's extremes and the hole's edges on the centre row and column.
    const Probe probes[] = {
        {11, 23, true, "bottom of the outer rim"}, {23, 11, true, "right of the outer rim"},
        {11, 7, true, "top edge of the hole"},     {11, 0, false, "top of the outer rim"},
        {0, 11, false, "left of the outer rim"},   {11, 16, false, "bottom edge of the hole"},
    };
    for (const Probe& p : probes) EXPECT_EQ(IsNearBlack(shuffle(p.x, p.y)), p.nearBlack) << p.where;

    // Darker than anything else can be: no muddy dark brown that could pass for a shadow.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (IsNearBlack(shuffle(x, y))) {
                EXPECT_TRUE(TrulyNearBlack(shuffle(x, y))) << "band too light at " << x << "," << y;
            }

    // At least two pixels wide across the rim: along every ray through the lower right
    // quarter of the outer rim, and through the upper quarter of the hole's edge.
    const Shape silhouette = Ink(c, 0, 0, 24, 24);
    // With y growing downwards, 0 to 90 degrees sweeps from the right to the bottom. The ray
    // starts in the hole, so the pixels inside the silhouette come in order from the hole's edge
    // outwards and the last two are the rim.
    for (int deg = 0; deg <= 90; deg += 3) {
        std::vector<std::pair<int, int>> ring;
        for (const auto& [x, y] : Ray(deg))
            if (silhouette[y][x]) ring.push_back({x, y});
        // At least four pixels, so that the two checked are not the whole ring; it also keeps
        // size() - 2, which is unsigned, from wrapping round on a short ray.
        ASSERT_GE(ring.size(), 4u) << deg;
        for (std::size_t i = ring.size() - 2; i < ring.size(); ++i)
            EXPECT_TRUE(TrulyNearBlack(shuffle(ring[i].first, ring[i].second)))
                << "outer rim at " << deg << " degrees, pixel " << ring[i].first << "," << ring[i].second;
    }
    // The same walk through the upper quarter, straight up being -90 degrees. This time the first
    // two pixels count, the ones next to the hole.
    for (int deg = -135; deg <= -45; deg += 3) {
        std::vector<std::pair<int, int>> ring;
        for (const auto& [x, y] : Ray(deg))
            if (silhouette[y][x]) ring.push_back({x, y});
        ASSERT_GE(ring.size(), 4u) << deg;
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_TRUE(TrulyNearBlack(shuffle(ring[i].first, ring[i].second)))
                << "hole's edge at " << deg << " degrees, pixel " << ring[i].first << "," << ring[i].second;
    }
}

TEST(Cpic, ShufflePieceIsLitFromBelowAndTheFaceDownPieceFromAbove) {
    // Mean brightness of the dough (band left out) on the outer slope of the ring, which
    // faces away from the hole, in the upper and the lower half. The inner slope faces the
    // other way and is left out.
    auto halves = [](int x0, int y0) {
        // Index 0 collects the upper half and 1 the lower, chosen by y >= 12 used as a number. The
        // mean is of the three channels added up, 0 to 765, so the margin of 20 below is about 7
        // per channel.
        long sum[2] = {0, 0}, n[2] = {0, 0};
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const Colour p = Cpic().colour(x0 + x, y0 + y);
                // Distances are taken from pixel centres, hence the 0.5. In column 12, row 20 lies
                // 8.51 from the middle and counts, row 19 at 7.52 belongs to the inner slope and
                // is left out.
                if (p == kWhite || IsNearBlack(p) || std::hypot(x + 0.5 - 12, y + 0.5 - 12) < 8.2) continue;
                sum[y >= 12] += R(p) + G(p) + B(p);
                ++n[y >= 12];
            }
        return std::pair<double, double>{double(sum[0]) / n[0], double(sum[1]) / n[1]};
    };
    const auto [backUpper, backLower] = halves(0, 0);
    const auto [shuffleUpper, shuffleLower] = halves(24 * 24, 24);
    EXPECT_GT(backUpper, backLower + 20);
    EXPECT_GT(shuffleLower, shuffleUpper + 20);
}

TEST(Sheets, NearBlackAppearsOnlyInTheShufflePiece) {
    // The limits of the test itself: every channel up to 0x30 and at least one above zero. One
    // channel at 0x31 is already too light, and pure black does not count.
    EXPECT_TRUE(IsNearBlack(0x303030));
    EXPECT_TRUE(IsNearBlack(0x010000));
    EXPECT_FALSE(IsNearBlack(0x000000));
    EXPECT_FALSE(IsNearBlack(0x303130));

    const Assets& a = Committed();
    const std::pair<const char*, const Surface*> sheets[] = {{"cpic", &a.sheets.pieces},
                                                             {"bpic", &a.sheets.wallTiles},
                                                             {"MsgP", &a.sheets.words},
                                                             {"OkP", &a.sheets.okWord},
                                                             {"Title", &a.title}};
    int inShuffle = 0;
    for (const auto& [name, s] : sheets)
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) {
                // The sheet is told by its address, not by its name, and the cell by its corner:
                // it is the last of the second row, so no right or lower limit is needed.
                const bool shuffleCell = s == &a.sheets.pieces && x >= 576 && y >= 24;
                if (!IsNearBlack(s->colour(x, y))) continue;
                if (shuffleCell)
                    ++inShuffle;
                else
                    ADD_FAILURE() << name << " has near-black at " << x << "," << y;
            }
    // Makes the search mean something: if IsNearBlack accepted nothing, the loop above would find
    // no fault either.
    EXPECT_GE(inShuffle, 20);
    // The piece pictures never use pure black either: black belongs to the masks.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 600; ++x)
            if (y >= 24 || x < 216) {
                // Covers the nine frames, x below 216, and the whole row of faces. The masks
                // between 216 and 432 are left out, since they need black.
                ASSERT_NE(a.sheets.pieces.colour(x, y), kBlack) << x << "," << y;
            }
}

// --- wall tiles --------------------------------------------------------------------------

TEST(Bpic, TilesAreTwoByTwoCheckersOfTheirShades) {
    // The first shade fills the upper left and lower right quarter of a tile, the second the other
    // two: at (0, 0) both comparisons are true and give index 0, at (8, 0) they differ and give 1.
    // Tiles laid side by side therefore continue the checker.
    const Colour shades[4][2] = {
        {0x7C60E1, 0x6C31CE}, {0xE19D7E, 0xCE8956}, {0x2CB9DF, 0x31A3CE}, {0xB4B4B4, 0xA0A0A0}};
    const Surface& b = Committed().sheets.wallTiles;
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(b.colour(16 * c + x, y), shades[c][(x < 8) == (y < 8) ? 0 : 1]) << c << ": " << x << "," << y;
}

// --- painted words -----------------------------------------------------------------------

struct WordCell {
    // A word is kept as three rows of height rowH, one below the other: the hover look, the mask,
    // and the normal look. x and w give its columns, which are the same in all three.
    const char* name;
    const Surface* sheet;
    int x, w, rowH;
};
// The four words of the first sheet lie edge to edge: each x is the x before it plus that word's
// width, ending at 165 + 36 = 201. The OK is alone on its own sheet, with rows of 15 instead of
// 13.
std::vector<WordCell> WordCells() {
    const Assets& a = Committed();
    return {{"New Game", &a.sheets.words, 0, 64, 13},
            {"Title", &a.sheets.words, 64, 32, 13},
            {"Game Level", &a.sheets.words, 96, 69, 13},
            {"Clear", &a.sheets.words, 165, 36, 13},
            {"OK", &a.sheets.okWord, 0, 26, 15}};
}

TEST(Words, HoverAndNormalShareTheMaskedSilhouette) {
    for (const WordCell& c : WordCells()) {
        int outline = 0, letters = 0;
        for (int y = 0; y < c.rowH; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) {
                // Each place is sorted by its mask and normal pixel into field, outline or letter,
                // and the hover pixel must then agree. Outlines are black in both looks; letters
                // turn from grey to white under the mouse.
                const Colour hover = c.sheet->colour(x, y), mask = c.sheet->colour(x, c.rowH + y),
                             normal = c.sheet->colour(x, 2 * c.rowH + y);
                ASSERT_TRUE(mask == kWhite || mask == kBlack) << c.name;
                if (mask == kBlack) {
                    ASSERT_EQ(hover, kWhite) << c.name << " field at " << x << "," << y;
                    ASSERT_EQ(normal, kWhite) << c.name << " field at " << x << "," << y;
                } else if (normal == kBlack) {
                    ASSERT_EQ(hover, kBlack) << c.name << " outline at " << x << "," << y;
                    ++outline;
                } else {
                    ASSERT_EQ(normal, kGrey) << c.name << " letter at " << x << "," << y;
                    ASSERT_EQ(hover, kWhite) << c.name << " letter at " << x << "," << y;
                    ++letters;
                    // The outline is about two pixels thick all round the letters.
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            if (dx * dx + dy * dy <= 4) {
                                // Looks at the 13 offsets of a disc of radius 2 around each letter
                                // pixel. All must be inside the mask, so the letter cannot touch
                                // the background even at a slant.
                                ASSERT_EQ(c.sheet->colour(x + dx, c.rowH + y + dy), kWhite)
                                    << c.name << " outline too thin near " << x << "," << y;
                            }
                }
            }
        // Minimum counts, so that an empty cell, which breaks none of the rules above, does not
        // pass.
        EXPECT_GE(letters, 20) << c.name;
        EXPECT_GE(outline, letters / 2) << c.name;
    }
}

TEST(Words, EachWordStaysInsideItsCell) {
    // Columns of the mask row that carry ink, per cell: a word touching its cell's edge
    // column would run into its neighbour.
    for (const WordCell& c : WordCells()) {
        // In sheet coordinates, with rows counted from the top of the mask. For "New Game", 64
        // wide, one blank column on each side is required and at most two more are allowed, so the
        // box is 60 to 62 wide.
        Box b;
        for (int y = 0; y < c.rowH; ++y)
            for (int x = c.x; x < c.x + c.w; ++x)
                if (c.sheet->colour(x, c.rowH + y) == kWhite) b.add(x, y);
        EXPECT_GT(b.x0, c.x) << c.name;
        EXPECT_LT(b.x1, c.x + c.w - 1) << c.name;
        EXPECT_GE(b.w(), c.w - 4) << c.name << " should fill its cell";
        EXPECT_EQ(b.h(), c.rowH) << c.name;
    }
}

TEST(Words, CounterOfTheOIsOutsideTheOkSilhouette) {
    const Surface& ok = Committed().sheets.okWord;
    // Ink() marks what is not white, and in a mask that is the black outside of the silhouette, so
    // the usual meaning of the result is reversed here.
    Shape mask = Ink(ok, 0, 15, 26, 15);  // non-white = black = outside the silhouette
    // Only the O's half, so the counter is told from the space around the K.
    Shape left(15, std::vector<bool>(13));
    // Cutting at column 13 makes that edge a border of the grid. The gap beside the O is then
    // reached from it and is not counted, which leaves the space within the letter.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 13; ++x) left[y][x] = mask[y][x];
    const int counter = EnclosedCount(left);
    EXPECT_GE(counter, 2);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 26; ++x)
            if (mask[y][x]) {
                // Where the mask lets the wall through, both looks must be white, in the hover row
                // above and in the normal row at y + 30.
                EXPECT_EQ(ok.colour(x, y), kWhite);
                EXPECT_EQ(ok.colour(x, 30 + y), kWhite);
            }
}

// --- title artwork -----------------------------------------------------------------------

TEST(Title, UpperHalfKeepsExactlyTheBlackOfTheLowerHalf) {
    // The upper half is a mask for the lower: white keeps the wall, black gives way to the
    // picture. Tying white to black exactly means that every black text pixel first shows the
    // wall, and that the pale field covers it completely.
    for (int y = 0; y < 273; ++y)
        for (int x = 0; x < 414; ++x) {
            const Colour u = Title().colour(x, y), l = Title().colour(x, y + 273);
            ASSERT_TRUE(u == kWhite || u == kBlack) << x << "," << y;
            ASSERT_EQ(u == kWhite, l == kBlack) << x << "," << y;
        }
}

TEST(Title, TextsFillExactlyTheirRectangles) {
    for (const Text& t : kTexts) {
        // The search goes 6 pixels beyond each rectangle, to catch ink that sticks out. That is as
        // far as it can go: below "Help" it ends at row 140, and above "About HLV" it begins at
        // row 142.
        Box b;
        for (int y = t.y - 6; y < t.y + t.h + 6; ++y)
            for (int x = t.x - 6; x < t.x + t.w + 6; ++x)
                if (Title().colour(x, y + 273) == kBlack) b.add(x, y);
        // "Start" alone keeps one blank column at the left of its rectangle.
        EXPECT_EQ(b.x0, t.x + (std::string(t.text) == "Start" ? 1 : 0)) << t.text;
        EXPECT_EQ(b.y0, t.y) << t.text;
        EXPECT_EQ(b.x1, t.x + t.w - 1) << t.text;
        EXPECT_EQ(b.y1, t.y + t.h - 1) << t.text;
    }
}

TEST(Title, BlackAndWhiteBelongToTheTextsAndTheRestIsPale) {
    // The right and lower limits are outside the rectangle: "Start" at x 97 and 50 wide owns
    // columns 97 to 146.
    auto in = [](const Text& t, int x, int y) { return x >= t.x && x < t.x + t.w && y >= t.y && y < t.y + t.h; };
    std::map<Colour, int> counts;
    for (int y = 0; y < 273; ++y)
        for (int x = 0; x < 414; ++x) {
            const Colour c = Title().colour(x, y + 273);
            ++counts[c];
            // The rectangles do not overlap, so at most one text can own a pixel and the order of
            // the table does not matter.
            const Text* owner = nullptr;
            for (const Text& t : kTexts)
                if (in(t, x, y)) owner = &t;
            if (c == kBlack) {
                ASSERT_NE(owner, nullptr) << "black outside the texts at " << x << "," << y;
            } else if (c == kWhite) {
                ASSERT_TRUE(owner && owner->outlined) << "white outside the menu words at " << x << "," << y;
                // White letter interiors are enclosed by their black outline.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // All eight neighbours are looked at, so an outline with a gap at a corner
                        // is found as well as one with a straight gap.
                        const Colour n = Title().colour(x + dx, y + 273 + dy);
                        ASSERT_TRUE(n == kWhite || n == kBlack) << "open outline at " << x << "," << y;
                    }
            } else {
                // Field and faded donuts: every channel light.
                ASSERT_GE(std::min({R(c), G(c), B(c)}), 0x90) << "not pale at " << x << "," << y;
            }
        }
    // The commonest colour is found by count, not by value. It has to be the cream of the field,
    // so the donuts may not cover more of it than remains.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, kCream);
    EXPECT_GE(counts.size(), 12u) << "the faded donuts add their shades";
    // Each menu word has white interiors.
    for (const Text& t : kTexts) {
        if (!t.outlined) continue;
        int white = 0;
        for (int y = t.y; y < t.y + t.h; ++y)
            for (int x = t.x; x < t.x + t.w; ++x) white += Title().colour(x, y + 273) == kWhite;
        EXPECT_GE(white, 40) << t.text;
    }
    // The last row of each half falls below the 272-row wall: nothing may be lost there.
    for (int x = 0; x < 414; ++x) {
        // Each half has rows 0 to 272 and the wall shows 0 to 271. Row 272 must be plain in both
        // halves, black in the mask and cream in the picture.
        EXPECT_EQ(Title().colour(x, 272), kBlack);
        EXPECT_EQ(Title().colour(x, 545), kCream);
    }
}

// --- program picture ---------------------------------------------------------------------

TEST(Icon, RingCoversThreeToTwentyEightWithTransparentSurroundAndHole) {
    const Assets& a = Committed();
    Box b;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Either wholly clear or wholly solid, with no soft edge: further down the tests treat
            // the alpha as a yes or no.
            const uint8_t al = a.iconAlpha[y * 32 + x];
            ASSERT_TRUE(al == 0 || al == 255) << x << "," << y;
            if (al) b.add(x, y);
        }
    // The ring is 26 pixels wide and high, with three clear pixels on every side of the 32.
    EXPECT_EQ(b.x0, 3);
    EXPECT_EQ(b.y0, 3);
    EXPECT_EQ(b.x1, 28);
    EXPECT_EQ(b.y1, 28);
    Shape clear(32, std::vector<bool>(32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) clear[y][x] = a.iconAlpha[y * 32 + x] == 0;
    // The clear surround reaches the border and is not counted, so these pixels are the hole's.
    EXPECT_GE(EnclosedCount(clear), 20) << "the hole is transparent";
    EXPECT_EQ(a.iconAlpha[15 * 32 + 15], 0);
    EXPECT_EQ(a.iconAlpha[0], 0);
    // A brown body with a dark outline wherever it meets transparency.
    long r = 0, g = 0, bl = 0, n = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!a.iconAlpha[y * 32 + x]) continue;
            const Colour c = a.icon.colour(x, y);
            r += R(c), g += G(c), bl += B(c), ++n;
            // The four neighbours are read without a check for the border. That relies on the ring
            // staying within 3 to 28, as required above, so that x - 1 and y + 1 are still inside
            // the picture.
            const bool edge = !a.iconAlpha[y * 32 + x - 1] || !a.iconAlpha[y * 32 + x + 1] ||
                              !a.iconAlpha[(y - 1) * 32 + x] || !a.iconAlpha[(y + 1) * 32 + x];
            if (edge) {
                EXPECT_LE(R(c), 0x80) << "outline too light at " << x << "," << y;
            }
        }
    // Red above green above blue, on average over the solid pixels, is what makes the body brown.
    EXPECT_GT(r / n, g / n);
    EXPECT_GT(g / n, bl / n);
}

// The icon theme's pictures: the committed files are the generator's, every size is its drawn
// picture scaled by a whole factor pixel for pixel, and the small sizes are drawn for their own
// pixel count, round and hollow with a dark outline, not shrunk from a larger one.
TEST(ThemeIcons, EverySizeIsADrawnPictureScaledByAWholeFactor) {
    const std::vector<ThemeIcon> drawn = DrawThemeIcons();
    ASSERT_EQ(drawn.size(), std::size(kThemeIconSizes));
    // Points into drawn, which therefore must not grow or be moved while the map is in use. An
    // icon is a base when it is its own model, that is when size and base are equal.
    std::map<int, const ThemeIcon*> bases;
    for (const ThemeIcon& icon : drawn)
        if (icon.size == icon.base) bases[icon.size] = &icon;
    ASSERT_EQ(bases.size(), 3u) << "16, 24 and 32 are drawn";
    EXPECT_TRUE(bases[32]->picture == Committed().icon && bases[32]->alpha == Committed().iconAlpha)
        << "the 32 pixel picture is the program picture";

    for (const ThemeIcon& icon : drawn) {
        // Names the size in every failure that follows, since most of the messages below do not.
        SCOPED_TRACE(icon.size);
        Surface file;
        std::vector<uint8_t> fileAlpha;
        std::string error;
        const std::string name = std::to_string(icon.size) + "x" + std::to_string(icon.size) + ".png";
        ASSERT_TRUE(ReadPng(std::string(HV_SOURCE_DIR) + "/assets/icons/" + name, file, &fileAlpha, &error)) << error;
        EXPECT_TRUE(file == icon.picture && fileAlpha == icon.alpha) << name << " is what the generator draws";

        ASSERT_EQ(icon.size % icon.base, 0);
        // A whole number, thanks to the check before it. With a factor of 2, pixel (5, 3) must be
        // the base's pixel (2, 1), as both coordinates are divided and rounded down; with 1 the
        // icon is compared with itself.
        const int f = icon.size / icon.base;
        const ThemeIcon& base = *bases.at(icon.base);
        int wrong = 0;
        for (int y = 0; y < icon.size; ++y)
            for (int x = 0; x < icon.size; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * icon.size + x;
                const std::size_t j = static_cast<std::size_t>(y / f) * icon.base + x / f;
                // Alpha must agree everywhere, colour just where the icon is solid, since the
                // colour under a clear pixel is not seen. Differences are counted and reported
                // once for each icon, not once for each pixel.
                wrong += icon.alpha[i] != base.alpha[j] ||
                         (icon.alpha[i] && icon.picture.colour(x, y) != base.picture.colour(x / f, y / f));
            }
        EXPECT_EQ(wrong, 0) << "scaled by " << f << " from " << icon.base;
    }

    // The 32 pixel picture is left out, because it was found equal to the program picture and has
    // its own test above.
    for (const int size : {16, 24}) {
        SCOPED_TRACE(size);
        const ThemeIcon& icon = *bases[size];
        Box b;
        Shape clear(size, std::vector<bool>(size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint8_t al = icon.alpha[static_cast<std::size_t>(y) * size + x];
                EXPECT_TRUE(al == 0 || al == 255) << x << "," << y;
                if (al) b.add(x, y);
                clear[y][x] = al == 0;
            }
        EXPECT_EQ(b.w(), b.h()) << "round";
        // The first and last column lie equally far from the edges: in the 16 pixel picture a ring
        // over columns 1 to 14 adds up to 15. The same is not asked of the rows.
        EXPECT_EQ(b.x0 + b.x1, size - 1) << "centred";
        EXPECT_GE(b.w(), size - 4) << "fills its square";
        EXPECT_GE(EnclosedCount(clear), size / 4) << "the hole is transparent";
        // Drawn, not shrunk: only the shades of the 32 pixel picture, none blended between them.
        std::set<Colour> shades;
        // Clear pixels are skipped here, so that their unseen colour does not become an allowed
        // shade.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (bases[32]->alpha[static_cast<std::size_t>(y) * 32 + x])
                    shades.insert(bases[32]->picture.colour(x, y));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (clear[y][x]) continue;
                EXPECT_TRUE(shades.count(icon.picture.colour(x, y))) << "a blended shade at " << x << "," << y;
                // These small rings may reach the edge of the picture. The tests for the border
                // come first and end the expression, so no neighbour outside the grid is read, and
                // a solid pixel at the border counts as outline.
                const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1 || clear[y][x - 1] ||
                                  clear[y][x + 1] || clear[y - 1][x] || clear[y + 1][x];
                if (edge) {
                    EXPECT_LE(R(icon.picture.colour(x, y)), 0x80) << "outline too light at " << x << "," << y;
                }
            }
    }
}

// --- drawing with the real art -----------------------------------------------------------

TEST(Drawing, FaceOverTheWallShowsTheCheckerInTheHoleAndCorners) {
    const Shape silhouette = Ink(Cpic(), 0, 0, 24, 24);
    // One of each sort: coloured sprinkles, white sprinkles, one glaze, two glazes, and the
    // shuffle piece.
    const int kinds[] = {0, 1, 5, 13, 24};
    for (int colorNo = 0; colorNo < 4; ++colorNo)
        for (int kind : kinds) {
            const Surface before = TiledWall(colorNo, 64, 48);
            Surface wall = before;
            // At (5, 3) the cell lies off the 16 pixel grid of the tiles, with wall on all sides,
            // so a draw that moves the background or spills over is noticed. 216 is the mask of
            // frame 0, which every face shares.
            DrawSprite(wall, 5, 3, Cpic(), 216, 24 * kind, 24);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const bool inCell = x >= 5 && x < 29 && y >= 3 && y < 27;
                    const Colour want = inCell && silhouette[y - 3][x - 5]
                                            ? Cpic().colour(24 * kind + x - 5, 24 + y - 3)
                                            : before.colour(x, y);
                    ASSERT_EQ(wall.colour(x, y), want)
                        << "kind " << kind << " colour " << colorNo << " at " << x << "," << y;
                }
            // White sprinkles are the hard case of masked drawing: a draw that took white for
            // transparent would show the wall in their place.
            if (kind == 1) {
                int white = 0;
                for (int y = 3; y < 27; ++y)
                    for (int x = 5; x < 29; ++x) white += wall.colour(x, y) == kWhite;
                EXPECT_GE(white, 8) << "kind 1's sprinkles show white";
            }
        }
}

// Drawing a frame does not remove a wider one below it: the masked draw leaves everything outside
// its own silhouette alone. Whoever wants just the narrow frame to show must restore the wall
// first.
TEST(Drawing, NarrowFrameOverTheFaceDownPieceLeavesItsEdges) {
    Surface wall = TiledWall(0, 24, 24);
    DrawSprite(wall, 0, 0, Cpic(), 216, 0, 0);
    DrawSprite(wall, 0, 0, Cpic(), 216 + 4 * 24, 4 * 24, 0);
    const Box lens = BoxOf(Ink(Cpic(), 96, 0, 24, 24));
    int leftOld = 0, rightOld = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const Colour c = wall.colour(x, y);
            // Three cases: under the narrow frame its own pixels, beside it the old piece, and
            // elsewhere the wall, which is not checked here. Frame 4 is 14 wide and the piece 24,
            // so about ten columns of the old one remain.
            if (Cpic().colour(96 + x, y) != kWhite)
                ASSERT_EQ(c, Cpic().colour(96 + x, y));
            else if (Cpic().colour(x, y) != kWhite) {
                ASSERT_EQ(c, Cpic().colour(x, y));
                leftOld += x < lens.x0;
                rightOld += x > lens.x1;
            }
        }
    EXPECT_GT(leftOld, 20);
    EXPECT_GT(rightOld, 20);
}

TEST(Drawing, WordLooksReplaceEachOtherAndRepeatCleanly) {
    struct Order {
        // Rows are given as numbers and multiplied by the row height: in a sheet with rows of 13,
        // the normal look starts at 2 * 13 = 26. alone is the look that must remain, which is the
        // second one drawn.
        int first, second, alone;  // picture rows 0 = hover, 2 = normal
    };
    const Order orders[] = {{2, 0, 0}, {0, 2, 2}, {0, 0, 0}, {2, 2, 2}};
    for (const WordCell& c : WordCells())
        for (const Order& o : orders)
            for (int colorNo = 0; colorNo < 4; ++colorNo) {
                const int h = c.rowH;
                // Large enough for every word at (7, 9): the widest, 69, ends before column 76,
                // and the highest, 15, before row 24. Were anything clipped, its pixels would go
                // unchecked.
                Surface twice = TiledWall(colorNo, 80, 32), once = twice;
                MaskedDraw(twice, 7, 9, c.w, h, *c.sheet, c.x, h, c.x, o.first * h);
                MaskedDraw(twice, 7, 9, c.w, h, *c.sheet, c.x, h, c.x, o.second * h);
                MaskedDraw(once, 7, 9, c.w, h, *c.sheet, c.x, h, c.x, o.alone * h);
                // Holds because both looks share one mask and so cover the same pixels: the later
                // look hides the earlier one completely, and a word can change its look without
                // repainting the wall.
                EXPECT_TRUE(twice == once) << c.name << " rows " << o.first << " then " << o.second;
            }
}

TEST(Drawing, TitleCompositeShowsTheCheckerThroughTheKeptPixelsOnly) {
    for (int colorNo = 0; colorNo < 4; ++colorNo) {
        const Surface tiles = TiledWall(colorNo);
        Surface wall = tiles;
        TitleComposite(wall, 0, 0, Title());
        int kept = 0;
        for (int y = 0; y < 272; ++y)
            for (int x = 0; x < 414; ++x) {
                // The mask is read from the title's upper half and the expected picture from 273
                // rows below. Only the 272 rows of the wall are compared, so the last row of each
                // half is not used.
                const bool keep = Title().colour(x, y) == kWhite;
                kept += keep;
                ASSERT_EQ(wall.colour(x, y), keep ? tiles.colour(x, y) : Title().colour(x, y + 273))
                    << "colour " << colorNo << " at " << x << "," << y;
            }
        // Makes sure that the checker shows at a fair number of places; a mask that was all black
        // would pass the loop above.
        EXPECT_GT(kept, 2000);
    }
}

TEST(Drawing, HeadingOverlayDrawsWhiteOutlinesOnceAndForAll) {
    struct Heading {
        // The source rectangles are those of "Best Time" and "Option" in the title, taken from its
        // upper half. x centres them on the 414 wide wall: (414 - 62) / 2 = 176, and 91 wide
        // leaves 162 on the left and 161 on the right.
        int sx, sy, w, h, x;
    };
    const Heading headings[] = {{97, 148, 91, 19, 162}, {97, 186, 62, 24, 176}};
    for (const Heading& hd : headings) {
        const Surface tiles = TiledWall(1);
        Surface once = tiles;
        HeadingOverlay(once, hd.x, 24, Title(), hd.sx, hd.sy, hd.w, hd.h);
        // Drawn a second time over its own result, so a heading may be repainted without clearing
        // the wall first.
        Surface twice = once;
        HeadingOverlay(twice, hd.x, 24, Title(), hd.sx, hd.sy, hd.w, hd.h);
        EXPECT_TRUE(once == twice);
        // Black in the upper half leaves the wall as it was, so the heading appears as the white
        // shape of the mask, with the checker inside the letters.
        for (int y = 0; y < hd.h; ++y)
            for (int x = 0; x < hd.w; ++x)
                ASSERT_EQ(once.colour(hd.x + x, 24 + y),
                          Title().colour(hd.sx + x, hd.sy + y) == kWhite ? kWhite : tiles.colour(hd.x + x, 24 + y));
    }
}

TEST(Drawing, HoveredMenuWordGetsBlackOutlineUntilTheNextRepaint) {
    const Assets& a = Committed();
    for (int colorNo = 0; colorNo < 4; ++colorNo) {
        Surface wall(414, 272), timePanel(80, 40);
        PaintScreen(wall, timePanel, a.sheets, colorNo, WallContent::TitleArtwork);
        // Kept before any hover, as the picture that a repaint has to bring back.
        const Surface fresh = wall;
        for (const Text& t : kTexts) {
            if (!t.outlined) continue;
            // The words are hovered one after another without a repaint between them, so the
            // earlier ones stay changed; each check looks at its own rectangle alone.
            TitleHover(wall, Title(), t.x, t.y, t.w, t.h);
            int blackened = 0;
            for (int y = t.y; y < t.y + t.h; ++y)
                for (int x = t.x; x < t.x + t.w; ++x) {
                    ASSERT_EQ(wall.colour(x, y), Title().colour(x, y + 273)) << t.text;
                    // Counts the places where the mask had let the wall through and which the
                    // hover made black. That the checker showed there before is what makes the
                    // change visible.
                    blackened += Title().colour(x, y) == kWhite && fresh.colour(x, y) != kBlack;
                }
            EXPECT_GT(blackened, 50) << t.text << " outline shows the checker before the hover";
        }
        // The repaint goes onto the wall with all the hovered words still on it, so it must cover
        // every pixel that a hover changed and not rely on an empty wall.
        PaintScreen(wall, timePanel, a.sheets, colorNo, WallContent::TitleArtwork);
        EXPECT_TRUE(wall == fresh) << "colour " << colorNo;
    }
}

}  // namespace
}  // namespace hv
