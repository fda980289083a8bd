#include "model/word_button_looks.h"

#include "gfx/core/painter.h"
#include "model/window_model.h"

#include <algorithm>

namespace hv {

void WordButtonLooks::AllNormal(WindowModel& window) {
    WallPicture& wall = window.wall();
    if (normalAt_ == wall.drawings()) return;
    for (const PaintedWord* w : words_) DrawWord(wall.surfaceWithin(w->area()), window.sheets(), *w, Look::Normal);
    std::fill(litAt_.begin(), litAt_.end(), std::nullopt);
    normalAt_ = wall.drawings();
}

void WordButtonLooks::Light(WindowModel& window, int k) {
    WallPicture& wall = window.wall();
    std::optional<uint64_t>& litAt = litAt_[static_cast<std::size_t>(k)];
    if (litAt == wall.drawings()) return;
    const PaintedWord& word = *words_[static_cast<std::size_t>(k)];
    DrawWord(wall.surfaceWithin(word.area()), window.sheets(), word, Look::Hover);
    litAt = wall.drawings();
    normalAt_.reset();
}

}  // namespace hv
