#include "tools/sheetgen/letters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace hv::art {

namespace {

// Glyph units: capitals and ascenders from y = 0 to the baseline at y = 10, the x-height
// at y = 3, descenders down to y = 14. x runs from 0 to the glyph's width.
struct Seg {
    double x0, y0, x1, y1;
};

struct Glyph {
    std::vector<Seg> segs;
    Glyph& L(double x0, double y0, double x1, double y1) {
        segs.push_back({x0, y0, x1, y1});
        return *this;
    }
    // An elliptic arc from angle a0 to a1 in degrees; y points down, so increasing angles
    // run clockwise on screen. Sampled every 10 degrees at most.
    Glyph& A(double cx, double cy, double rx, double ry, double a0, double a1) {
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / 10.0)));
        constexpr double kDeg = 3.14159265358979323846 / 180.0;
        double px = cx + rx * std::cos(a0 * kDeg), py = cy + ry * std::sin(a0 * kDeg);
        for (int i = 1; i <= n; ++i) {
            const double a = (a0 + (a1 - a0) * i / n) * kDeg;
            const double qx = cx + rx * std::cos(a), qy = cy + ry * std::sin(a);
            segs.push_back({px, py, qx, qy});
            px = qx;
            py = qy;
        }
        return *this;
    }
    Glyph& Dot(double x, double y) { return L(x, y, x, y); }
};

Glyph Make(char c) {
    Glyph g;
    switch (c) {
        // Capitals.
        case 'A': g.L(0, 10, 3.5, 0).L(3.5, 0, 7, 10).L(1.5, 6.6, 5.5, 6.6); break;
        case 'B':
            g.L(0, 0, 0, 10)
                .L(0, 0, 3, 0)
                .A(3, 2.4, 2.4, 2.4, -90, 90)
                .L(3, 4.8, 0, 4.8)
                .L(0, 4.8, 3.3, 4.8)
                .A(3.3, 7.4, 2.6, 2.6, -90, 90)
                .L(3.3, 10, 0, 10);
            break;
        case 'C': g.A(4.2, 5, 4.2, 5, -50, -310); break;
        case 'E': g.L(0, 0, 0, 10).L(0, 0, 5, 0).L(0, 5, 4.4, 5).L(0, 10, 5, 10); break;
        case 'G': g.A(4.5, 5, 4.5, 5, -50, -360).L(9, 5, 9, 8.2).L(9, 5.2, 5.6, 5.2); break;
        case 'H': g.L(0, 0, 0, 10).L(6.5, 0, 6.5, 10).L(0, 5, 6.5, 5); break;
        case 'K': g.L(0, 0, 0, 10).L(5.8, 0, 1.2, 5.2).L(2.4, 4.2, 6, 10); break;
        case 'L': g.L(0, 0, 0, 10).L(0, 10, 5, 10); break;
        case 'M': g.L(0, 10, 0, 0).L(0, 0, 3.75, 6.5).L(3.75, 6.5, 7.5, 0).L(7.5, 0, 7.5, 10); break;
        case 'N': g.L(0, 10, 0, 0).L(0, 0, 6.5, 10).L(6.5, 10, 6.5, 0); break;
        case 'O': g.A(4.8, 5, 4.8, 5, 0, 360); break;
        case 'P': g.L(0, 10, 0, 0).L(0, 0, 3, 0).A(3, 2.8, 2.8, 2.8, -90, 90).L(3, 5.6, 0, 5.6); break;
        case 'S': g.A(3, 2.55, 3, 2.55, -25, -270).A(3, 7.45, 3, 2.55, -90, 155); break;
        case 'T': g.L(0, 0, 6.4, 0).L(3.2, 0, 3.2, 10); break;
        case 'V': g.L(0, 0, 3.6, 10).L(3.6, 10, 7.2, 0); break;
        // Small letters.
        case 'a': g.A(3, 6.5, 3, 3.5, 0, 360).L(6, 3, 6, 10); break;
        case 'b': g.L(0, 0, 0, 10).A(3, 6.5, 3, 3.5, 0, 360); break;
        case 'c': g.A(3, 6.5, 3, 3.5, -45, -315); break;
        case 'd': g.A(3, 6.5, 3, 3.5, 0, 360).L(6, 0, 6, 10); break;
        case 'e': g.L(0, 6.3, 6, 6.3).A(3, 6.5, 3, 3.5, -4, -305); break;
        case 'i': g.L(0, 3.8, 0, 10).Dot(0, 0.4); break;
        case 'k': g.L(0, 0, 0, 10).L(5, 3, 0.6, 7.4).L(2.2, 5.9, 5, 10); break;
        case 'l': g.L(0, 0, 0, 10); break;
        case 'm':
            g.L(0, 3, 0, 10)
                .A(2.3, 5.6, 2.3, 2.6, 180, 360)
                .L(4.6, 5.6, 4.6, 10)
                .A(6.9, 5.6, 2.3, 2.6, 180, 360)
                .L(9.2, 5.6, 9.2, 10);
            break;
        case 'n': g.L(0, 3, 0, 10).A(3, 6.3, 3, 3.3, 180, 360).L(6, 6.3, 6, 10); break;
        case 'o': g.A(3.1, 6.5, 3.1, 3.5, 0, 360); break;
        case 'p': g.L(0, 3, 0, 14).A(3, 6.5, 3, 3.5, 0, 360); break;
        case 'r': g.L(0, 3, 0, 10).A(3.4, 6.6, 3.4, 3.6, 180, 270).L(3.4, 3, 4.4, 3.2); break;
        case 's': g.A(2.7, 4.75, 2.7, 1.75, -25, -270).A(2.7, 8.25, 2.7, 1.75, -90, 155); break;
        case 't': g.L(1.6, 0.8, 1.6, 8.4).A(3.6, 8.4, 2, 1.6, 180, 90).L(3.6, 10, 4.6, 10).L(0, 3.2, 4.2, 3.2); break;
        case 'u': g.L(0, 3, 0, 6.7).A(3, 6.7, 3, 3.3, 180, 0).L(6, 3, 6, 10); break;
        case 'v': g.L(0, 3, 3, 10).L(3, 10, 6, 3); break;
        case 'w': g.L(0, 3, 2, 10).L(2, 10, 4, 4.6).L(4, 4.6, 6, 10).L(6, 10, 8, 3); break;
        case 'x': g.L(0, 3, 5.4, 10).L(5.4, 3, 0, 10); break;
        // Figures and signs.
        case '0': g.A(3, 5, 3, 5, 0, 360); break;
        case '2': g.A(3, 3, 3, 3, 195, 400).L(5.3, 4.93, 0, 10).L(0, 10, 6, 10); break;
        case '6': g.A(3, 7, 3, 3, 0, 360).A(5.6, 7, 5.6, 7, 180, 262); break;
        case '!': g.L(0, 0, 0, 6.6).Dot(0, 9.7); break;
        case '(': g.A(3.2, 7, 3.2, 7, 112, 248); break;
        case ')': g.A(0, 7, 3.2, 7, -68, 68); break;
        default: std::fprintf(stderr, "sheetgen: no glyph for '%c'\n", c); std::abort();
    }
    return g;
}

double SegDist2(const Seg& s, double px, double py) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = s.x0 + t * dx - px, ey = s.y0 + t * dy - py;
    return ex * ex + ey * ey;
}

// The ink of one glyph, scaled by sx, sy and inked with pen radius r, in rows 0..h-1 with
// glyph unit y = 0 at pixel ordinate oy. Columns start a little left of the glyph.
Bits Ink(const Glyph& g, double sx, double sy, double r, double oy, int h) {
    double maxX = 0;
    for (const Seg& s : g.segs) maxX = std::max({maxX, s.x0, s.x1});
    const double ox = r + 1.0;
    const int w = static_cast<int>(std::ceil(maxX * sx + 2 * r + 3));
    Bits b(w, h);
    std::vector<Seg> px;
    for (const Seg& s : g.segs) px.push_back({ox + s.x0 * sx, oy + s.y0 * sy, ox + s.x1 * sx, oy + s.y1 * sy});
    // A tiny slack keeps pixel centres that lie exactly on the pen's edge from flipping.
    const double r2 = r * r + 1e-7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            for (const Seg& s : px)
                if (SegDist2(s, cx, cy) <= r2) {
                    b.set(x, y);
                    break;
                }
        }
    return b;
}

struct Extent {
    int lo = 1 << 30, hi = -1;
};
Extent Columns(const Bits& b) {
    Extent e;
    for (int x = 0; x < b.w; ++x)
        for (int y = 0; y < b.h; ++y)
            if (b.get(x, y)) {
                e.lo = std::min(e.lo, x);
                e.hi = std::max(e.hi, x);
            }
    return e;
}
Extent Rows(const Bits& b) {
    Extent e;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (b.get(x, y)) {
                e.lo = std::min(e.lo, y);
                e.hi = std::max(e.hi, y);
            }
    return e;
}

[[noreturn]] void Fail(std::string_view text, const char* why) {
    std::fprintf(stderr, "sheetgen: cannot fit \"%.*s\": %s\n", static_cast<int>(text.size()), text.data(), why);
    std::abort();
}

}  // namespace

Bits FitText(std::string_view text, const TextStyle& st, int w, int h) {
    std::vector<Glyph> glyphs;
    std::vector<int> spaceBefore;  // word spaces in front of each glyph
    int spaces = 0;
    double top = 1e9, bottom = -1e9;
    for (char c : text) {
        if (c == ' ') {
            ++spaces;
            continue;
        }
        glyphs.push_back(Make(c));
        spaceBefore.push_back(spaces);
        spaces = 0;
        for (const Seg& s : glyphs.back().segs) {
            top = std::min({top, s.y0, s.y1});
            bottom = std::max({bottom, s.y0, s.y1});
        }
    }
    const double r = st.pen;
    const int pad = 4;  // rows of room above and below while measuring
    const int rows = h + 2 * pad;

    // Vertical: a scale and an offset that make the ink exactly h rows, starting at row pad.
    double sy = 0, oy = 0;
    bool found = false;
    const double sy0 = (h - 0.5 - 2 * r) / (bottom - top);
    for (int k = 0; k <= 400 && !found; ++k) {
        const double cand = sy0 + ((k % 2) ? 1 : -1) * (k / 2) * 0.0025;
        const double off = pad + r + 0.02 - top * cand;
        Extent e;
        for (const Glyph& g : glyphs) {
            const Extent ge = Rows(Ink(g, cand, cand, r, off, rows));
            e.lo = std::min(e.lo, ge.lo);
            e.hi = std::max(e.hi, ge.hi);
        }
        if (e.lo == pad && e.hi == pad + h - 1) {
            sy = cand;
            oy = off;
            found = true;
        }
    }
    if (!found) Fail(text, "height");

    // Horizontal: the widest scale whose letters, set at the least spacing, still fit; the
    // columns left over go one by one into the gaps, so the ink is exactly w wide.
    const int n = static_cast<int>(glyphs.size());
    for (double sx = sy * st.maxAspect; sx > sy * 0.3; sx -= 0.005) {
        std::vector<Bits> inks;
        std::vector<Extent> cols;
        int natural = 0;
        for (int i = 0; i < n; ++i) {
            inks.push_back(Ink(glyphs[i], sx, sy, r, oy, rows));
            cols.push_back(Columns(inks.back()));
            natural += cols.back().hi - cols.back().lo + 1;
            if (i > 0) natural += st.gap + spaceBefore[i] * st.spaceGap;
        }
        if (natural > w) continue;
        const int extra = w - natural;
        if (n > 1 && extra > 2 * (n - 1)) Fail(text, "too loose");
        if (n == 1 && extra > 0) continue;
        Bits out(w, h);
        int cursor = 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                // Spread the leftover columns evenly over the n - 1 gaps.
                const int share = (extra * i) / (n - 1) - (extra * (i - 1)) / (n - 1);
                cursor += st.gap + spaceBefore[i] * st.spaceGap + share;
            }
            for (int y = 0; y < h; ++y)
                for (int x = cols[i].lo; x <= cols[i].hi; ++x)
                    if (inks[i].get(x, y + pad)) out.set(cursor + x - cols[i].lo, y);
            cursor += cols[i].hi - cols[i].lo + 1;
        }
        return out;
    }
    Fail(text, "width");
}

}  // namespace hv::art
