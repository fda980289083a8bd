#pragma once
// A drawing surface of 24-bit colour values and the bit-block transfer on it.
// Plain C++: the core never sees the toolkit.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hv {

// A colour as the layout writes it: 0x00BBGGRR.
using Colour = uint32_t;

// A pixel as a surface stores it: 0xFFRRGGBB. The fixed top byte survives AND, OR and
// copy unchanged, and the shell can show the buffer as it is, without converting.
using Pixel = uint32_t;

constexpr Pixel ToPixel(Colour c) { return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
constexpr Colour ToColour(Pixel p) { return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu); }

constexpr Pixel kWhitePixel = 0xFFFFFFFFu;
constexpr Pixel kBlackPixel = 0xFF000000u;

enum class Rop { Copy, And, Or };

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Colour fill = 0);

    int width() const { return w_; }
    int height() const { return h_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    Pixel pixel(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    void setPixel(int x, int y, Pixel p) { px_[static_cast<std::size_t>(y) * w_ + x] = p; }
    Colour colour(int x, int y) const { return ToColour(pixel(x, y)); }

    Pixel* row(int y) { return px_.data() + static_cast<std::size_t>(y) * w_; }
    const Pixel* row(int y) const { return px_.data() + static_cast<std::size_t>(y) * w_; }
    Pixel* data() { return px_.data(); }
    const Pixel* data() const { return px_.data(); }
    std::size_t byteSize() const { return px_.size() * sizeof(Pixel); }

    // Clears the whole surface to one colour, as setting a picture box's background does.
    void Fill(Colour c);
    // Resizes, clearing to `fill`; used only when a surface first takes its size.
    void Reset(int width, int height, Colour fill = 0);

    bool operator==(const Surface& o) const { return w_ == o.w_ && h_ == o.h_ && px_ == o.px_; }

private:
    int w_ = 0;
    int h_ = 0;
    std::vector<Pixel> px_;
};

// Fills a w x h block at (x, y) with one colour, clipped to the surface as Blt clips.
void FillRect(Surface& dst, int x, int y, int w, int h, Colour c);

// Clips a transfer of a w x h block from (sx, sy) of a source to (x, y) of a destination to both
// sizes, moving both origins together; false when nothing of it is left.
bool ClipTransfer(int& x, int& y, int& w, int& h, int& sx, int& sy, int dstWidth, int dstHeight, int srcWidth,
                  int srcHeight);

// Bit-block transfer of a w x h block from src (sx, sy) to dst (x, y). The block is
// clipped to both surfaces; whatever falls outside is dropped without error.
void Blt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop op);

}  // namespace hv
