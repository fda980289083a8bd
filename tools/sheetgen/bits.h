#pragma once
// A one-bit picture and the few operations the letters and pieces are built from.

#include "gfx/core/surface.h"

#include <cstdint>
#include <vector>

namespace hv::art {

struct Bits {
    int w = 0, h = 0;
    std::vector<uint8_t> v;
    Bits() = default;
    Bits(int width, int height) : w(width), h(height), v(static_cast<std::size_t>(width) * height, 0) {}
    bool get(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && v[static_cast<std::size_t>(y) * w + x];
    }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < w && y < h) v[static_cast<std::size_t>(y) * w + x] = on;
    }
};

// Every pixel within a round pen of radius 2 of an inked pixel: the black outline.
Bits Dilate2(const Bits& in);

// 0x00BBGGRR from the three channels.
constexpr Colour Rgb(int r, int g, int b) {
    return (static_cast<Colour>(b) << 16) | (static_cast<Colour>(g) << 8) | static_cast<Colour>(r);
}

// Paints `colour` into s at (x, y) + every set bit of b.
void Stamp(Surface& s, int x, int y, const Bits& b, Colour colour);

}  // namespace hv::art
