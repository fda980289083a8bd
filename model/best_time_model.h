#pragma once
// The best-time screen: the table of best times, with Clear, which clears every row without
// asking, and Title.

#include "model/best_time_table_model.h"
#include "model/word_button_looks.h"

#include <array>

namespace hv {

class BestTimeModel : public ScreenModel {
public:
    enum Button { kClear, kTitle };
    BestTimeModel(WindowModel& window, BestTimeTableModel& table) : window_(window), table_(table) {}

    ControlId button(Button b) const { return buttons_[b]; }

    void Build() override;
    void Paint() override;
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;
    void ShowLit(ControlId control, bool lit) override;

    // The focus is on Clear or Title.
    int FirstFocus() const override { return kTitle; }
    int MoveFocus(int at, Key arrow) const override;
    void ShowFocus(int at) override;
    ControlId FocusedControl(int at) const override { return buttons_[at]; }
    void PressFocus(int at) override { Press(static_cast<Button>(at)); }

private:
    void Press(Button button);

    WindowModel& window_;
    BestTimeTableModel& table_;
    std::array<ControlId, 2> buttons_{};
    // Lit on the wall: a button lit stays lit as the other one lights, until the bare wall.
    WordButtonLooks looks_{&kClearWord, &kTableTitleWord};
};

}  // namespace hv
