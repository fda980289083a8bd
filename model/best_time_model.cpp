#include "model/best_time_model.h"

#include "gfx/core/drawing.h"
#include "model/window_model.h"
#include "play/play_controller.h"

namespace hv {

namespace {
const PaintedWord* const kWords[2] = {&kClearWord, &kTableTitleWord};
}

void BestTimeModel::Build() {
    // The table lies behind the buttons.
    table_.Build(*this);
    buttons_[kClear] = window_.AddControl(
        WordButton(kClearWord, "clearButton", " ベストタイムのクリア ", "Clear the best times"), *this);
    buttons_[kTitle] = window_.AddControl(
        WordButton(kTableTitleWord, "tableTitleButton", " タイトル画面 ", "Back to the title screen"), *this);
}

void BestTimeModel::Paint() {
    table_.Paint();
    normalAt_.reset();
    PointerOnWall();
    table_.Fill(window_.records());
}

void BestTimeModel::PointerOnWall() {
    WallPicture& wall = window_.wall();
    if (normalAt_ == wall.drawings()) return;
    for (const PaintedWord* w : kWords) DrawWord(wall.surfaceWithin(w->area()), window_.sheets(), *w, Look::Normal);
    litAt_ = {};
    normalAt_ = wall.drawings();
}

int BestTimeModel::ButtonOf(ControlId control) const {
    for (int b : {kClear, kTitle})
        if (buttons_[b] == control) return b;
    return -1;
}

void BestTimeModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (const int b = ButtonOf(control); b >= 0) Hover(static_cast<Button>(b));
}

void BestTimeModel::Click(ControlId control) {
    if (const int b = ButtonOf(control); b >= 0) Press(static_cast<Button>(b));
}

// A button lit stays lit until the pointer reaches the bare wall, as the other one lights.
void BestTimeModel::Hover(Button button) {
    WallPicture& wall = window_.wall();
    if (litAt_[button] == wall.drawings()) return;
    const PaintedWord& word = *kWords[button];
    DrawWord(wall.surfaceWithin(word.area()), window_.sheets(), word, Look::Hover);
    litAt_[button] = wall.drawings();
    normalAt_.reset();
}

void BestTimeModel::Press(Button button) {
    if (button == kClear) {
        window_.host().play().records().ClearTable();
        table_.Fill(window_.records());
        window_.host().SaveRecords();
    } else {
        window_.GoTo(Screen::Title);
    }
}

int BestTimeModel::MoveFocus(int at, Key arrow) const {
    return arrow == Key::Left || arrow == Key::Right ? 1 - at : at;
}

}  // namespace hv
