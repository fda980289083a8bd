#pragma once
// A picture kept as runs of one colour along each row. The title artwork and the wall are drawn
// in flat colours, so their runs take a tenth of the memory of their pixels; the picture is read
// by transfers onto surfaces that give what the same transfer from its pixels gives, and a copy
// of the wall as shown takes the rows that changed, each row's runs apart from the others'.

#include "gfx/core/surface.h"

#include <cstdint>
#include <vector>

namespace hv {

class RunPicture {
public:
    RunPicture() = default;
    // Implicit, so that a picture can be given wherever its pixels are at hand.
    RunPicture(const Surface& pixels);

    int width() const { return w_; }
    int height() const { return h_; }
    Pixel pixel(int x, int y) const;
    // The memory the runs take.
    std::size_t byteSize() const;

    bool operator==(const RunPicture& o) const { return w_ == o.w_ && h_ == o.h_ && rows_ == o.rows_; }

    // Columns x0 to x1 (not included) of row y, into the same columns of `row`, a row of the
    // width's pixels.
    void ExpandSpan(int y, int x0, int x1, Pixel* row) const;
    // The rows flagged in `rows` take columns x0 to x1 from `now`, a surface of the same size.
    void TakeSpans(const Surface& now, const std::vector<uint8_t>& rows, int x0, int x1);

    class Rows;  // a picture made row by row, below

private:
    friend void Blt(Surface& dst, int x, int y, int w, int h, const RunPicture& src, int sx, int sy, Rop op);
    struct Run {
        Pixel colour;
        uint32_t end;  // the column after the run's last
        bool operator==(const Run&) const = default;
    };
    using Row = std::vector<Run>;
    // Row's runs from the width's pixels at `pixels`, in no more memory than they need; `found`
    // holds them while they are found, so that a row is allocated once and exactly.
    void SetRow(Row& row, const Pixel* pixels, std::vector<Run>& found) const;
    // The same for columns x0 to x1 alone, the runs outside them kept.
    void SetSpan(Row& row, int x0, int x1, const Pixel* pixels, std::vector<Run>& found) const;

    int w_ = 0;
    int h_ = 0;
    std::vector<Row> rows_;
};

// A picture made row by row, top row first, by a reader that never holds all its pixels.
class RunPicture::Rows {
public:
    Rows(int width, int height);
    // The next row: the width's pixels at `row`.
    void Append(const Pixel* row);
    // The same from the width's palette indices at `indices`, without looking up each pixel.
    void Append(const uint8_t* indices, const Pixel* palette);
    // The picture once every row has come, an empty one before.
    RunPicture Take();

private:
    RunPicture picture_;
    int height_;
    std::vector<Run> found_;
};

// Blt from a picture kept as runs: the same clipping, the same result as from its pixels.
void Blt(Surface& dst, int x, int y, int w, int h, const RunPicture& src, int sx, int sy, Rop op);

}  // namespace hv
