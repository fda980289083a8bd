#include "gfx/core/run_picture.h"

#include <algorithm>

namespace hv {

std::size_t RunPicture::CountRuns(const Pixel* row, int w) {
    std::size_t count = 0;
    for (int x = 0; x < w; ++x) count += x == 0 || row[x] != row[x - 1];
    return count;
}

void RunPicture::AppendRow(const Pixel* row) {
    for (int x = 0; x < w_; ++x) {
        if (x > 0 && row[x] == row[x - 1])
            ++runs_.back().end;
        else
            runs_.push_back({row[x], static_cast<uint32_t>(x + 1)});
    }
}

RunPicture::RunPicture(const Surface& pixels) : w_(pixels.width()), h_(pixels.height()) {
    // Counted first, so that the runs take no more memory than they need.
    std::size_t count = 0;
    for (int y = 0; y < h_; ++y) count += CountRuns(pixels.row(y), w_);
    runs_.reserve(count);
    rowStart_.reserve(static_cast<std::size_t>(h_) + 1);
    for (int y = 0; y < h_; ++y) {
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        AppendRow(pixels.row(y));
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
}

RunPicture::Rows::Rows(int width, int height) : height_(height) {
    picture_.w_ = width;
    picture_.rowStart_.reserve(static_cast<std::size_t>(height) + 1);
}

void RunPicture::Rows::Append(const Pixel* row) {
    if (picture_.h_ == height_) return;
    picture_.rowStart_.push_back(static_cast<uint32_t>(picture_.runs_.size()));
    picture_.AppendRow(row);
    ++picture_.h_;
}

RunPicture RunPicture::Rows::Take() {
    if (picture_.h_ != height_) return {};
    picture_.rowStart_.push_back(static_cast<uint32_t>(picture_.runs_.size()));
    picture_.runs_.shrink_to_fit();
    return std::move(picture_);
}

bool RunPicture::RowIs(int y, const Pixel* pixels) const {
    // The differences of a whole row gathered without a branch per pixel, so that the loop over
    // each run compiles to vector instructions.
    Pixel differ = 0;
    uint32_t at = 0;
    for (uint32_t k = rowStart_[y]; k < rowStart_[y + 1]; ++k) {
        const Run run = runs_[k];
        for (uint32_t x = at; x < run.end; ++x) differ |= pixels[x] ^ run.colour;
        at = run.end;
    }
    return differ == 0;
}

void RunPicture::ExpandRow(int y, Pixel* out) const {
    uint32_t at = 0;
    for (uint32_t k = rowStart_[y]; k < rowStart_[y + 1]; ++k) {
        std::fill(out + at, out + runs_[k].end, runs_[k].colour);
        at = runs_[k].end;
    }
}

void RunPicture::TakeRows(const Surface& now, const std::vector<uint8_t>& rows) {
    std::size_t count = 0;
    for (int y = 0; y < h_; ++y) count += rows[y] ? CountRuns(now.row(y), w_) : rowStart_[y + 1] - rowStart_[y];
    std::vector<Run> kept;
    kept.swap(runs_);
    runs_.reserve(count);
    for (int y = 0; y < h_; ++y) {
        const uint32_t first = rowStart_[y], last = rowStart_[y + 1];
        rowStart_[y] = static_cast<uint32_t>(runs_.size());
        if (rows[y])
            AppendRow(now.row(y));
        else
            runs_.insert(runs_.end(), kept.begin() + first, kept.begin() + last);
    }
    rowStart_[h_] = static_cast<uint32_t>(runs_.size());
}

Pixel RunPicture::pixel(int x, int y) const {
    const auto first = runs_.begin() + rowStart_[y], last = runs_.begin() + rowStart_[y + 1];
    return std::upper_bound(first, last, static_cast<uint32_t>(x), [](uint32_t c, const Run& r) { return c < r.end; })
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
        const auto first = src.runs_.begin() + src.rowStart_[sy + r],
                   last = src.runs_.begin() + src.rowStart_[sy + r + 1];
        auto run = std::upper_bound(first, last, from, [](uint32_t c, const RunPicture::Run& k) { return c < k.end; });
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
