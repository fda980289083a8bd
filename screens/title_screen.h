#pragma once
// The title screen: the title artwork with its six menu items, each lit from the artwork's
// lower half while the pointer is over it.

#include "screens/screen_view.h"
#include "shell/controls.h"
#include "shell/wall.h"

#include <array>
#include <cstdint>
#include <optional>

namespace hv {

class TitleScreen : public ScreenView {
public:
    enum Item { kStart, kBestTime, kOption, kHelp, kAbout, kExit };
    // `open` opens the screens the menu leads to.
    struct Opens {
        std::function<void()> bestTimes, settings;
    };
    TitleScreen(ScreenHost& host, Opens opens);

    std::vector<QWidget*> Controls() const override;
    void PointerOnWall() override;
    QWidget* FocusedControl(int at) const override { return items_[at]; }

    int MoveFocus(int at, int arrowKey) const override;
    void ShowFocus(int at) override { Hover(at); }
    void PressFocus(int at) override { Click(at); }

private:
    void MakeControls() override;
    void Hover(int item);
    void Click(int item);

    const Opens opens_;
    std::array<Label*, 6> items_{};
    // The item last lit; lighting another first repaints the screen from the settings.
    int lastLit_ = kStart;
    std::optional<uint64_t> litAt_;  // the wall's drawings once the lit look was shown
};

}  // namespace hv
