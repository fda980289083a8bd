#pragma once
// The best-time screen: the table of best times, with Clear, which clears every row without
// asking, and Title.

#include "model/best_time_table_model.h"

#include <array>
#include <cstdint>
#include <optional>

namespace hv {

class BestTimeModel : public ScreenModel {
public:
    enum Button { kClear, kTitle };
    BestTimeModel(WindowModel& window, BestTimeTableModel& table) : window_(window), table_(table) {}

    ControlId button(Button b) const { return buttons_[b]; }

    void Build() override;
    void Paint() override;
    void PointerOnWall() override;
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;

    // The focus is on Clear or Title.
    int FirstFocus() const override { return kTitle; }
    int MoveFocus(int at, Key arrow) const override;
    void ShowFocus(int at) override { Hover(static_cast<Button>(at)); }
    ControlId FocusedControl(int at) const override { return buttons_[at]; }
    void PressFocus(int at) override { Press(static_cast<Button>(at)); }

private:
    int ButtonOf(ControlId control) const;
    void Hover(Button button);
    void Press(Button button);

    WindowModel& window_;
    BestTimeTableModel& table_;
    std::array<ControlId, 2> buttons_{};
    // The wall's drawings once each button's lit look, or both normal looks, were drawn: the
    // pointer moving on draws them again only where something drew on the wall since.
    std::array<std::optional<uint64_t>, 2> litAt_;
    std::optional<uint64_t> normalAt_;
};

}  // namespace hv
