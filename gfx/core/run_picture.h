#pragma once
// A picture kept as runs of one colour along each row. The title artwork is drawn in flat
// colours, so its runs take a tenth of the memory of its pixels; it is only ever read, by
// transfers onto surfaces that give what the same transfer from its pixels gives.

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
    std::size_t byteSize() const { return runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(uint32_t); }

    bool operator==(const RunPicture& o) const { return w_ == o.w_ && h_ == o.h_ && runs_ == o.runs_; }

private:
    friend void Blt(Surface& dst, int x, int y, int w, int h, const RunPicture& src, int sx, int sy, Rop op);
    struct Run {
        Pixel colour;
        uint32_t end;  // the column after the run's last
        bool operator==(const Run&) const = default;
    };
    int w_ = 0;
    int h_ = 0;
    std::vector<uint32_t> rowStart_;  // each row's first run, and one past the last row's
    std::vector<Run> runs_;
};

// Blt from a picture kept as runs: the same clipping, the same result as from its pixels.
void Blt(Surface& dst, int x, int y, int w, int h, const RunPicture& src, int sx, int sy, Rop op);

}  // namespace hv
