#include "tools/sheetgen/donuts.h"

#include "tools/sheetgen/bits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace hv::art {

namespace {

constexpr Colour kWhite = 0xFFFFFF;

// An elliptic ring: outer half-axes ox, oy and hole half-axes hx, hy (hx <= 0: no hole)
// about the centre (cx, cy); pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5).
struct Ring {
    double cx, cy, ox, oy, hx, hy;
};

struct Sample {
    bool in = false;        // inside the silhouette
    bool hole = false;      // inside the hole
    double q = 0;           // across the tube: -1 at the hole's edge, +1 at the outer edge
    double ux = 0, uy = 0;  // outward direction from the centre
    double dx = 0, dy = 0;  // offset from the centre in pixels
};

Sample At(const Ring& g, int x, int y) {
    Sample s;
    s.dx = x + 0.5 - g.cx;
    s.dy = y + 0.5 - g.cy;
    const double eo = std::sqrt((s.dx / g.ox) * (s.dx / g.ox) + (s.dy / g.oy) * (s.dy / g.oy));
    if (eo > 1.0) return s;
    const double len = std::hypot(s.dx / g.ox, s.dy / g.oy);
    if (len > 0) {
        s.ux = (s.dx / g.ox) / len;
        s.uy = (s.dy / g.oy) / len;
    }
    if (g.hx > 0) {
        const double ei = std::sqrt((s.dx / g.hx) * (s.dx / g.hx) + (s.dy / g.hy) * (s.dy / g.hy));
        if (ei < 1.0) {
            s.hole = true;
            return s;
        }
        const double t = (1 - 1 / ei) / (1 / eo - 1 / ei);
        s.q = 2 * t - 1;
    } else {
        s.q = eo;
    }
    s.in = true;
    return s;
}

// Lambert light on the tube's normal; light is a unit vector towards the light.
double Light(const Sample& s, const std::array<double, 3>& light) {
    const double z = std::sqrt(std::max(0.0, 1 - s.q * s.q));
    return s.q * s.ux * light[0] + s.q * s.uy * light[1] + z * light[2];
}

constexpr std::array<double, 3> Unit(double x, double y, double z) {
    const double n = x * x + y * y + z * z;
    // constexpr square root by Newton's method, so the light is fixed at compile time
    double r = n;
    for (int i = 0; i < 40; ++i) r = 0.5 * (r + n / r);
    return {x / r, y / r, z / r};
}
constexpr auto kUpperLeft = Unit(-1.0, -1.25, 1.35);
constexpr auto kFromBelow = Unit(-0.35, 1.3, 0.6);

// Five shades, darkest first: edge, shade, body, light, highlight.
using Palette = std::array<Colour, 5>;
constexpr Palette kDough{Rgb(110, 56, 30), Rgb(150, 84, 42), Rgb(186, 116, 60), Rgb(214, 152, 88), Rgb(238, 196, 136)};
constexpr Palette kCream{Rgb(200, 168, 120), Rgb(232, 206, 160), Rgb(248, 230, 192), Rgb(255, 243, 218),
                         Rgb(255, 252, 242)};
constexpr Palette kChoc{Rgb(62, 34, 22), Rgb(84, 48, 30), Rgb(108, 64, 40), Rgb(140, 88, 58), Rgb(190, 146, 116)};
constexpr Palette kPink{Rgb(196, 72, 120), Rgb(228, 108, 158), Rgb(246, 146, 186), Rgb(252, 186, 212),
                        Rgb(255, 226, 238)};
constexpr Palette kCaramel{Rgb(176, 92, 12), Rgb(210, 126, 22), Rgb(234, 160, 40), Rgb(248, 194, 82),
                           Rgb(255, 230, 160)};
// The shuffle piece's band: darker than any shade of any glaze, so that face up it cannot
// pass for a face-down piece.
constexpr Colour kNearBlack = Rgb(0x1C, 0x14, 0x10);

int Level(double v) {
    if (v < -0.15) return 1;
    if (v < 0.38) return 2;
    if (v < 0.74) return 3;
    return 4;
}

enum Glaze { kNone = -1, kCreamG, kChocG, kPinkG, kCaramelG };
constexpr const Palette* kGlazes[] = {&kCream, &kChoc, &kPink, &kCaramel};

struct Face {
    int upper = kNone, lower = kNone;  // glaze of each half of the ring
    int sprinkles = -1;                // colour index of the sprinkles, -1 without
    bool shuffle = false;
};

Face FaceOf(int kind) {
    Face f;
    if (kind < 4) {
        f.sprinkles = kind;
    } else if (kind < 8) {
        f.upper = f.lower = kind - 4;
    } else if (kind < 12) {
        f.upper = kind - 8;
    } else if (kind < 24) {
        // Every ordered pair of two different glazes, upper glaze first.
        const int i = kind - 12;
        f.upper = i / 3;
        const int j = i % 3;
        f.lower = j < f.upper ? j : j + 1;
    } else {
        f.shuffle = true;
    }
    return f;
}

// Sprinkle colours of kinds 0..3. The pale tan is light enough to stand off even the
// dough's highlight (its blue channel 60 above it).
constexpr Colour kSprinkle[] = {Rgb(124, 226, 246), kWhite, Rgb(255, 214, 40), Rgb(248, 222, 196)};

// One sprinkle stroke: up to four pixels about its centre, flat, upright or slanted.
struct Stroke {
    int n;
    int px[4][2];
};
constexpr Stroke kStrokes[] = {
    {3, {{-1, 0}, {0, 0}, {1, 0}}},            // flat
    {3, {{0, -1}, {0, 0}, {0, 1}}},            // upright
    {4, {{0, -1}, {1, -1}, {-1, 0}, {0, 0}}},  // shallow, rising to the right
    {4, {{-1, -1}, {0, -1}, {0, 0}, {1, 0}}},  // shallow, falling to the right
    {4, {{0, -1}, {0, 0}, {-1, 0}, {-1, 1}}},  // steep, rising to the right
    {4, {{-1, -1}, {-1, 0}, {0, 0}, {0, 1}}},  // steep, falling to the right
};

// Where the sprinkles of one kind lie: two lanes around the ring, an inner and an outer,
// each kind turned by its own angle and with its own order of strokes.
struct Lane {
    int count;
    double offset;  // from the tube's ridge, in pixels (negative: towards the hole)
    double phase;   // degrees
};
constexpr Lane kLanes[] = {{9, -1.5, 0}, {13, 1.8, 9}};
constexpr double kKindTurn[] = {0, 17, 31, 47};

// The shuffle piece's band: a crescent along the lower and right outer rim, widest towards
// the lower right, and one along the upper edge of the hole, widest at the top; at least two
// pixels wide across the rim wherever it is meant to show.
bool InBand(const Ring& g, const Sample& p) {
    const double r = std::hypot(p.dx, p.dy);
    const double towardsLowerRight = (p.ux + p.uy) * 0.70710678;
    if (towardsLowerRight > 0 && g.ox - r < 1.2 + 2.0 * towardsLowerRight) return true;
    const double up = -p.uy;
    return up > 0.45 && r - g.hx < 0.9 + 2.0 * up;
}

bool InCell(int x, int y, int size) { return x >= 0 && y >= 0 && x < size && y < size; }

// Paints one ring into an n x n cell at (x0, y0).
void Paint(Surface& s, int x0, int y0, int n, const Ring& g, const Face& face, bool darkOutline = false) {
    auto sample = [&](int x, int y) { return InCell(x, y, n) ? At(g, x, y) : Sample{}; };
    const double tube = (g.ox + std::max(g.hx, 0.0)) / 2;  // distance of the tube's ridge

    // Where a glaze lies: the inner part of the ring up to a wavy, dripping edge; split
    // into the upper and lower half along a gently waving line through the centre.
    auto glazeAt = [&](int x, int y, const Sample& p) -> int {
        if (!p.in) return kNone;
        const double ang = std::atan2(p.dy, p.dx);
        const double edge = 0.38 + 0.2 * std::sin(5 * ang + 0.7) + 0.1 * std::sin(11 * ang);
        if (p.q > edge) return kNone;
        const double split = g.cy + 0.9 * std::sin(0.9 * (x + 0.5));
        return (y + 0.5 < split) ? face.upper : face.lower;
    };

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Sample p = sample(x, y);
            Colour c = kWhite;
            if (p.in) {
                const double v = Light(p, face.shuffle ? kFromBelow : kUpperLeft);
                bool edge = false, holeEdge = false;
                const int nx[] = {1, -1, 0, 0}, ny[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const Sample o = sample(x + nx[k], y + ny[k]);
                    if (!o.in) {
                        edge = true;
                        if (o.hole) holeEdge = true;
                    }
                }
                const int glaze = glazeAt(x, y, p);
                if (glaze != kNone) {
                    const Palette& pal = *kGlazes[glaze];
                    int lvl = Level(v);
                    // A darker lip where the glaze ends, so it reads as a layer on the dough.
                    for (int k = 0; k < 4; ++k) {
                        const Sample o = sample(x + nx[k], y + ny[k]);
                        if (o.in && glazeAt(x + nx[k], y + ny[k], o) != glaze && lvl > 1) {
                            lvl = (glazeAt(x + nx[k], y + ny[k], o) == kNone) ? 1 : lvl - 1;
                            break;
                        }
                    }
                    if (holeEdge) lvl = v > 0.3 ? 1 : 0;
                    c = pal[lvl];
                } else {
                    c = kDough[Level(v)];
                    if (edge) c = (v > 0.55 && !darkOutline) ? kDough[1] : kDough[0];
                }
                if (face.shuffle && InBand(g, p)) c = kNearBlack;
            }
            s.setPixel(x0 + x, y0 + y, ToPixel(c));
        }

    if (face.sprinkles >= 0) {
        const Colour sc = kSprinkle[face.sprinkles];
        std::vector<std::pair<int, int>> laid;  // pixels of the strokes laid so far
        auto taken = [&](int x, int y) {
            for (const auto& [lx, ly] : laid)
                if (std::abs(lx - x) <= 1 && std::abs(ly - y) <= 1) return true;
            return false;
        };
        int n = 0;
        for (const Lane& lane : kLanes)
            for (int i = 0; i < lane.count; ++i, ++n) {
                const double deg = lane.phase + kKindTurn[face.sprinkles] + 360.0 * i / lane.count;
                const double a = deg * 3.14159265358979323846 / 180.0;
                const double rad = tube + lane.offset;
                const int px = static_cast<int>(std::floor(g.cx + rad * std::cos(a)));
                const int py = static_cast<int>(std::floor(g.cy + rad * std::sin(a)));
                const Stroke& st = kStrokes[(n * 5 + face.sprinkles * 2) % 6];
                bool fits = true;
                for (int k = 0; k < st.n && fits; ++k) {
                    const int qx = px + st.px[k][0], qy = py + st.px[k][1];
                    // Only well inside the ring, never on its edge pixels, and apart from
                    // the other strokes so that each reads as one.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (!sample(qx + dx, qy + dy).in) fits = false;
                    if (taken(qx, qy)) fits = false;
                }
                if (!fits) continue;
                for (int k = 0; k < st.n; ++k) {
                    const int qx = px + st.px[k][0], qy = py + st.px[k][1];
                    s.setPixel(x0 + qx, y0 + qy, ToPixel(sc));
                    laid.push_back({qx, qy});
                }
                // Its shadow below and to the right, the dough there two shades darker, lifts
                // the stroke off the dough even where the dough is as light as the stroke.
                for (int k = 0; k < st.n; ++k) {
                    const int bx = px + st.px[k][0] + 1, by = py + st.px[k][1] + 1;
                    bool onStroke = false;
                    for (int m = 0; m < st.n; ++m) onStroke |= px + st.px[m][0] == bx && py + st.px[m][1] == by;
                    if (onStroke || !sample(bx, by).in) continue;
                    const Colour under = s.colour(x0 + bx, y0 + by);
                    for (int lvl = 2; lvl < 5; ++lvl)
                        if (under == kDough[lvl]) s.setPixel(x0 + bx, y0 + by, ToPixel(kDough[lvl - 2]));
                }
            }
    }
}

struct FrameShape {
    int width, left;
    double hx, hy;
};
// Frames 0..4: the ring turning about its vertical axis until it is seen edge-on.
constexpr FrameShape kFrames[] = {
    {24, 0, 4.1, 4.1}, {21, 1, 3.2, 4.0}, {18, 3, 3.0, 3.7}, {16, 4, 2.0, 3.2}, {14, 5, 0, 0}};

Ring FrameRing(int f) {
    const FrameShape& fs = kFrames[f];
    return {fs.left + fs.width / 2.0, 12.0, fs.width / 2.0 + 0.3, 12.3, fs.hx, fs.hy};
}

}  // namespace

void DrawFrame(Surface& s, int x, int y, int f) {
    if (f <= 4) {
        Paint(s, x, y, 24, FrameRing(f), Face{});
        return;
    }
    // Frame 9 - f seen from the other side: its exact mirror image.
    Surface tmp(24, 24, kWhite);
    Paint(tmp, 0, 0, 24, FrameRing(9 - f), Face{});
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 24; ++i) s.setPixel(x + i, y + j, tmp.pixel(23 - i, j));
}

void DrawFace(Surface& s, int x, int y, int kind) { Paint(s, x, y, 24, FrameRing(0), FaceOf(kind)); }

void DrawIcon(Surface& s, std::vector<uint8_t>& alpha, int size) {
    // The same plain ring at every size, outline, hole and light drawn for that many pixels;
    // the radii are chosen per size so that the outline runs round without single-pixel bumps.
    const Ring g = size == 16   ? Ring{8, 8, 6.9, 6.9, 2.7, 2.7}
                   : size == 24 ? Ring{12, 12, 9.8, 9.8, 3.9, 3.9}
                                : Ring{16, 16, 13, 13, 5, 5};
    s.Reset(size, size, kWhite);
    alpha.assign(static_cast<std::size_t>(size) * size, 0);
    Paint(s, 0, 0, size, g, Face{}, true);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (At(g, x, y).in) alpha[static_cast<std::size_t>(y) * size + x] = 255;
}

}  // namespace hv::art
