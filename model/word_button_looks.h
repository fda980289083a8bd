#pragma once
// The looks of words painted on the wall that serve as buttons, as the best-time screen and
// record entry have them: a word lit under the pointer stays lit until the pointer reaches the
// bare wall, where every word goes back to normal.

#include "gfx/core/layout.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace hv {

class WindowModel;

class WordButtonLooks {
public:
    WordButtonLooks(std::initializer_list<const PaintedWord*> words) : words_(words), litAt_(words_.size()) {}

    // The screen painted its wall afresh: the normal looks are drawn again at the next AllNormal.
    void WallRepainted() { normalAt_.reset(); }
    // Every word in its normal look; nothing is drawn where those looks are still on the wall.
    void AllNormal(WindowModel& window);
    // Word k in its lit look; nothing is drawn where that look is still on the wall.
    void Light(WindowModel& window, int k);

private:
    std::vector<const PaintedWord*> words_;
    // The wall's drawings once each word's lit look, or all the normal looks, were drawn: a look
    // is drawn again only where something drew on the wall since.
    std::vector<std::optional<uint64_t>> litAt_;
    std::optional<uint64_t> normalAt_;
};

}  // namespace hv
