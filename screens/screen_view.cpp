/*
 * Makes a screen's controls once, then marks the stored settings on them, and moves a keyboard
 * focus over a grid.
 */
#include "screens/screen_view.h"

#include "play/play_controller.h"

#include <Qt>
#include <algorithm>

namespace hv {

void ScreenView::Build() {
    if (built_) return;
    built_ = true;
    MakeControls();
    ShowSettings(host_.records());
}

// Keys other than the arrows return `at` unchanged; on 5 x 2, Down from 7 gives 9.
int StepOnGrid(int at, int arrowKey, int rows, int cols) {
    int r = at / cols, c = at % cols;
    if (arrowKey == Qt::Key_Left) c = std::max(0, c - 1);
    if (arrowKey == Qt::Key_Right) c = std::min(cols - 1, c + 1);
    if (arrowKey == Qt::Key_Up) r = std::max(0, r - 1);
    if (arrowKey == Qt::Key_Down) r = std::min(rows - 1, r + 1);
    return r * cols + c;
}

}  // namespace hv
