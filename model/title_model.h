#pragma once
// The title screen: the title artwork with its six menu items, each lit from the artwork's
// lower half while the pointer is over it.

#include "model/menu_word.h"
#include "model/screen_model.h"

#include <array>

namespace hv {

class WindowModel;

class TitleModel : public ScreenModel {
public:
    enum Item { kStart, kBestTime, kOption, kHelp, kAbout, kExit };
    explicit TitleModel(WindowModel& window) : window_(window) {}

    ControlId item(int i) const { return items_[i]; }
    // The item last lit.
    int lit() const { return lastLit_; }

    void Build() override;
    void Paint() override;
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;
    void ShowLit(ControlId control, bool lit) override;

    int MoveFocus(int at, Key arrow) const override;
    void ShowFocus(int at) override { Hover(at); }
    ControlId FocusedControl(int at) const override { return items_[at]; }
    void PressFocus(int at) override { Press(at); }

private:
    void Hover(int item);
    void Press(int item);

    WindowModel& window_;
    std::array<ControlId, 6> items_{};
    // The item last lit; lighting another first applies the settings, which repaints the screen.
    int lastLit_ = kStart;
};

}  // namespace hv
