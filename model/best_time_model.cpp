/*
 * A shared table model supplies the rows and their background, and this screen adds two hit areas
 * over painted words. Pointer moves and keyboard focus both light a button through the window, and
 * ShowLit repaints the word for the state it is given. A click and a press of the focused button
 * meet in Press.
 */
#include "model/best_time_model.h"

#include "model/menu_word.h"
#include "model/window_model.h"
#include "play/play_controller.h"

namespace hv {

void BestTimeModel::Build() {
    // The table lies behind the buttons.
    table_.Build(*this);
    buttons_[kClear] = window_.AddControl(
        WordButton(kClearWord, "clearButton", " ベストタイムのクリア ", "Clear the best times"), *this);
    buttons_[kTitle] = window_.AddControl(
        WordButton(kTableTitleWord, "tableTitleButton", " タイトル画面 ", "Back to the title screen"), *this);
}

void BestTimeModel::Paint() {
    // Comes first because it repaints the wall, which would cover button words already drawn
    // there.
    table_.Paint();
    looks_.DrawAll(window_, Look::Normal);
    table_.Fill(window_.records());
}

void BestTimeModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (IndexOfControl(buttons_, control) >= 0) window_.Light(control, WindowModel::LitLook::OnWall);
}

void BestTimeModel::ShowFocus(int at) { window_.Light(buttons_[at], WindowModel::LitLook::OnWall); }

void BestTimeModel::ShowLit(ControlId control, bool lit) {
    if (const int b = IndexOfControl(buttons_, control); b >= 0)
        looks_.Draw(window_, b, lit ? Look::Hover : Look::Normal);
}

void BestTimeModel::Click(ControlId control) {
    if (const int b = IndexOfControl(buttons_, control); b >= 0) Press(static_cast<Button>(b));
}

void BestTimeModel::Press(Button button) {
    if (button == kClear) {
        window_.host().play().records().ClearTable();
        // The rows hold copies of the records as text, so they are filled again after the
        // clearing.
        table_.Fill(window_.records());
        window_.host().SaveRecords();
    } else {
        window_.GoTo(Screen::Title);
    }
}

int BestTimeModel::MoveFocus(int at, Key arrow) const {
    // With two buttons, 1 - at swaps 0 and 1, so Left and Right both wrap; other keys leave the
    // focus where it is.
    return arrow == Key::Left || arrow == Key::Right ? 1 - at : at;
}

}  // namespace hv
