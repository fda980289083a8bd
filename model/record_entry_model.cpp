#include "model/record_entry_model.h"

#include "model/window_model.h"
#include "play/play_controller.h"
#include "records/name_text.h"

namespace hv {

void RecordEntryModel::Build() {
    // The table lies behind the button.
    table_.Build(*this);
    okButton_ = window_.AddControl(
        WordButton(kOkWord, "okButton", " タイトル画面 ", "Keep the name and go back to the game"), *this);
}

void RecordEntryModel::Paint() {
    table_.Paint();
    looks_.DrawAll(window_, Look::Normal);
    table_.Fill(window_.records());
}

void RecordEntryModel::Enter() {
    // The box covers the holder of the row just played; "Name" is selected, so the first key
    // typed replaces it. The new-best messages stay set visible; they are hidden only with the board.
    nameBox_.place.y = BestTimeTableModel::RowTop(window_.host().play().game().level());
    nameBox_.text = "Name";
    ++nameBox_.textSet;
    nameBox_.shown = true;
    PutKeysOn(NameBoxState::Focus::Box, false);
}

void RecordEntryModel::HoverOk() { window_.Light(okButton_, WindowModel::LitLook::OnWall); }

void RecordEntryModel::ShowLit(ControlId control, bool lit) {
    if (control == okButton_) looks_.Draw(window_, 0, lit ? Look::Hover : Look::Normal);
}

void RecordEntryModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (control == okButton_) HoverOk();
}

void RecordEntryModel::Click(ControlId control) {
    if (control == okButton_) PressOk();
}

void RecordEntryModel::PutKeysOn(NameBoxState::Focus to, bool byTab) {
    nameBox_.focus = to;
    nameBox_.focusByTab = byTab;
    ++nameBox_.focusSet;
}

bool RecordEntryModel::KeyOn(NameBoxState::Focus on, Key key) {
    if (window_.current() != Screen::RecordEntry) return false;
    using Focus = NameBoxState::Focus;
    if (key == Key::Tab || key == Key::Backtab) {
        if (on == Focus::Box) {
            PutKeysOn(Focus::Ok, true);
            HoverOk();
        } else {
            window_.Unlight();
            PutKeysOn(Focus::Box, true);
        }
        return true;
    }
    if (on == Focus::Ok && IsPress(key)) {
        PressOk();
        return true;
    }
    return false;
}

void RecordEntryModel::PressOk() {
    // Whatever the box holds becomes the holder's name; the box holds whole characters only.
    // Text set on the box directly (a screen reader can) skips its check, so controls and
    // bidirectional overrides are taken out here as well.
    PlayController& play = window_.host().play();
    play.records().NameHolder(play.game().level() - 1, WithoutKeptOutCharacters(nameBox_.text));
    nameBox_.text.clear();
    ++nameBox_.textSet;
    window_.GoTo(Screen::Play);
    window_.host().SaveRecords();
    window_.PaintScreen();
}

}  // namespace hv
