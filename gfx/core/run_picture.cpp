#include "gfx/core/run_picture.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

namespace {

// The column after the run of one index that starts at x, eight indices at a time: the title
// artwork's rows are long runs of a few colours.
int IndexRunEnd(const uint8_t* indices, int x, int width) {
    const uint8_t index = indices[x];
    int end = x + 1;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t repeated = 0x0101010101010101u * index;
        for (; end + 8 <= width; end += 8) {
            uint64_t eight;
            std::memcpy(&eight, indices + end, sizeof eight);
            if (const uint64_t differs = eight ^ repeated) return end + std::countr_zero(differs) / 8;
        }
    }
    while (end < width && indices[end] == index) ++end;
    return end;
}

}  // namespace

void RunPicture::Rows::Append(const uint8_t* indices, const Pixel* palette) {
    if (picture_.h_ == height_) return;
    found_.resize(static_cast<std::size_t>(picture_.w_));
    Run* next = found_.data();
    for (int x = 0; x < picture_.w_;) {
        const int end = IndexRunEnd(indices, x, picture_.w_);
        const Pixel colour = palette[indices[x]];
        // Two indices of one colour make one run, as the row of pixels would.
        if (next != found_.data() && next[-1].colour == colour)
            next[-1].end = static_cast<uint32_t>(end);
        else
            *next++ = {colour, static_cast<uint32_t>(end)};
        x = end;
    }
    picture_.rows_.emplace_back(found_.data(), next);
    ++picture_.h_;
}

RunPicture RunPicture::Rows::Take() { return picture_.h_ == height_ ? std::move(picture_) : RunPicture(); }

namespace {

// The run that column x falls in.
template <class Row>
auto RunAt(const Row& row, uint32_t x) {
    return std::upper_bound(row.begin(), row.end(), x, [](uint32_t c, const auto& run) { return c < run.end; });
}

}  // namespace

void RunPicture::ExpandSpan(int y, int x0, int x1, Pixel* row) const {
    const auto to = static_cast<uint32_t>(x1);
    auto run = RunAt(rows_[static_cast<std::size_t>(y)], static_cast<uint32_t>(x0));
    for (auto at = static_cast<uint32_t>(x0); at < to; ++run) {
        const uint32_t end = std::min(run->end, to);
        std::fill(row + at, row + end, run->colour);
        at = end;
    }
}

void RunPicture::SetSpan(Row& row, int x0, int x1, const Pixel* pixels, std::vector<Run>& found) const {
    if (x0 <= 0 && x1 >= w_) return SetRow(row, pixels, found);
    // Only the runs the span touches are replaced: the part of the first before the span, the
    // span's own runs and the part of the last after it. A run of the same colour as the one
    // before it joins it, so that the runs are as SetRow finds them.
    const auto from = static_cast<uint32_t>(x0), to = static_cast<uint32_t>(x1);
    auto first = RunAt(row, from);
    auto last = RunAt(row, to);  // the row's end when the span reaches the row's end
    found.clear();
    auto add = [&found](Pixel colour, uint32_t end) {
        if (!found.empty() && found.back().colour == colour)
            found.back().end = end;
        else
            found.push_back({colour, end});
    };
    const uint32_t firstStart = first == row.cbegin() ? 0 : std::prev(first)->end;
    if (firstStart < from) found.push_back({first->colour, from});
    for (uint32_t x = from; x < to;) {
        const Pixel colour = pixels[x];
        uint32_t end = x + 1;
        while (end < to && pixels[end] == colour) ++end;
        add(colour, end);
        x = end;
    }
    if (last != row.cend()) {
        add(last->colour, last->end);
        ++last;
    }
    // The run before the span takes in the span's first when they are of one colour.
    if (first != row.cbegin() && std::prev(first)->colour == found.front().colour) --first;

    const auto at = static_cast<std::size_t>(first - row.cbegin()), removed = static_cast<std::size_t>(last - first);
    const std::size_t size = row.size() - removed + found.size();
    if (size > row.capacity()) {
        // A row grows to exactly what it needs, as SetRow leaves it.
        Row grown;
        grown.reserve(size);
        grown.insert(grown.end(), row.cbegin(), first);
        grown.insert(grown.end(), found.begin(), found.end());
        grown.insert(grown.end(), last, row.cend());
        row.swap(grown);
        return;
    }
    row.erase(first, last);
    row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), found.begin(), found.end());
}

void RunPicture::TakeSpans(const Surface& now, const std::vector<uint8_t>& rows, int x0, int x1) {
    std::vector<Run> found;
    for (int y = 0; y < h_; ++y)
        if (rows[static_cast<std::size_t>(y)]) SetSpan(rows_[static_cast<std::size_t>(y)], x0, x1, now.row(y), found);
}

Pixel RunPicture::pixel(int x, int y) const {
    return RunAt(rows_[static_cast<std::size_t>(y)], static_cast<uint32_t>(x))->colour;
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
        auto run = RunAt(row, from);
        for (uint32_t at = from; at < to; ++run) {
            const uint32_t end = std::min(run->end, to);
            const int n = static_cast<int>(end - at);
            Pixel* span = d + (at - from);
            // ANDing white and ORing black leave an opaque pixel as it is: such runs are skipped.
            switch (op) {
                case Rop::Copy: CopySpan(span, run->colour, n); break;
                case Rop::And:
                    if (run->colour != kWhitePixel) AndSpan(span, run->colour, n);
                    break;
                case Rop::Or:
                    if (run->colour != kBlackPixel) OrSpan(span, run->colour, n);
                    break;
            }
            at = end;
        }
    }
}

}  // namespace hv
