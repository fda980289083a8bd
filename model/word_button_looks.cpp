/*
 * Paints button words onto the window's wall, one by index or all of them in list order.
 */
#include "model/word_button_looks.h"

#include "model/window_model.h"

namespace hv {

void WordButtonLooks::Draw(WindowModel& window, int k, Look look) const {
    // k must be at least 0 and below words_.size().
    const PaintedWord& word = *words_[static_cast<std::size_t>(k)];
    DrawWord(window.wall().surfaceWithin(word.area()), window.sheets(), word, look);
}

void WordButtonLooks::DrawAll(WindowModel& window, Look look) const {
    for (int k = 0; k < static_cast<int>(words_.size()); ++k) Draw(window, k, look);
}

}  // namespace hv
