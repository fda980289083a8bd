#include "gfx/core/run_picture.h"

#include <algorithm>

namespace hv {

void RunPicture::SetRow(Row& row, const Pixel* pixels, std::vector<Run>& found) const {
    found.resize(static_cast<std::size_t>(w_));
    Run* next = found.data();
    for (int x = 0; x < w_;) {
        const Pixel colour = pixels[x];
        int end = x + 1;
        while (end < w_ && pixels[end] == colour) ++end;
        *next++ = {colour, static_cast<uint32_t>(end)};
        x = end;
    }
    row.assign(found.data(), next);
}

RunPicture::RunPicture(const Surface& pixels) : w_(pixels.width()), h_(pixels.height()) {
    rows_.resize(static_cast<std::size_t>(h_));
    std::vector<Run> found;
    for (int y = 0; y < h_; ++y) SetRow(rows_[static_cast<std::size_t>(y)], pixels.row(y), found);
}

std::size_t RunPicture::byteSize() const {
    std::size_t bytes = rows_.capacity() * sizeof(Row);
    for (const Row& row : rows_) bytes += row.capacity() * sizeof(Run);
    return bytes;
}

RunPicture::Rows::Rows(int width, int height) : height_(height) {
    picture_.w_ = width;
    picture_.rows_.reserve(static_cast<std::size_t>(height));
}

void RunPicture::Rows::Append(const Pixel* row) {
    if (picture_.h_ == height_) return;
    picture_.SetRow(picture_.rows_.emplace_back(), row, found_);
    ++picture_.h_;
}

RunPicture RunPicture::Rows::Take() { return picture_.h_ == height_ ? std::move(picture_) : RunPicture(); }

bool RunPicture::RowIs(int y, const Pixel* pixels) const {
    // The differences of a whole row gathered without a branch per pixel, so that the loop over
    // each run compiles to vector instructions.
    Pixel differ = 0;
    uint32_t at = 0;
    for (const Run run : rows_[static_cast<std::size_t>(y)]) {
        for (uint32_t x = at; x < run.end; ++x) differ |= pixels[x] ^ run.colour;
        at = run.end;
    }
    return differ == 0;
}

void RunPicture::ExpandRow(int y, Pixel* out) const {
    uint32_t at = 0;
    for (const Run run : rows_[static_cast<std::size_t>(y)]) {
        std::fill(out + at, out + run.end, run.colour);
        at = run.end;
    }
}

void RunPicture::TakeRows(const Surface& now, const std::vector<uint8_t>& rows) {
    std::vector<Run> found;
    for (int y = 0; y < h_; ++y)
        if (rows[static_cast<std::size_t>(y)]) SetRow(rows_[static_cast<std::size_t>(y)], now.row(y), found);
}

Pixel RunPicture::pixel(int x, int y) const {
    const Row& row = rows_[static_cast<std::size_t>(y)];
    return std::upper_bound(row.begin(), row.end(), static_cast<uint32_t>(x),
                            [](uint32_t c, const Run& r) { return c < r.end; })
        ->colour;
}

namespace {
// One colour over a span of a row: loops the compiler turns into vector stores.
inline void CopySpan(Pixel* __restrict d, Pixel c, int n) { std::fill(d, d + n, c); }
inline void AndSpan(Pixel* __restrict d, Pixel c, int n) {
    for (int i = 0; i < n; ++i) d[i] &= c;
}
inline void OrSpan(Pixel* __restrict d, Pixel c, int n) {
    for (int i = 0; i < n; ++i) d[i] |= c;
}
}  // namespace

void Blt(Surface& dst, int x, int y, int w, int h, const RunPicture& src, int sx, int sy, Rop op) {
    if (!ClipTransfer(x, y, w, h, sx, sy, dst.width(), dst.height(), src.width(), src.height())) return;
    const auto from = static_cast<uint32_t>(sx), to = static_cast<uint32_t>(sx + w);
    for (int r = 0; r < h; ++r) {
        Pixel* d = dst.row(y + r) + x;
        const RunPicture::Row& row = src.rows_[static_cast<std::size_t>(sy + r)];
        auto run = std::upper_bound(row.begin(), row.end(), from,
                                    [](uint32_t c, const RunPicture::Run& k) { return c < k.end; });
        for (uint32_t at = from; at < to; ++run) {
            const uint32_t end = std::min(run->end, to);
            const int n = static_cast<int>(end - at);
            Pixel* span = d + (at - from);
            switch (op) {
                case Rop::Copy: CopySpan(span, run->colour, n); break;
                case Rop::And: AndSpan(span, run->colour, n); break;
                case Rop::Or: OrSpan(span, run->colour, n); break;
            }
            at = end;
        }
    }
}

}  // namespace hv
