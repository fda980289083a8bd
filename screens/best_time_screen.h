#pragma once
// The best-time screen: the table of best times, with Clear, which clears every row without
// asking, and Title.

#include "screens/best_time_table.h"

namespace hv {

class BestTimeScreen : public ScreenView {
public:
    BestTimeScreen(ScreenHost& host, BestTimeTable& table);

    // Paints the screen and shows it.
    void Open();

    std::vector<QWidget*> Controls() const override;
    void PointerOnWall() override;

    // The focus is on Clear (0) or Title (1).
    int FirstFocus() const override { return kTitle; }
    int MoveFocus(int at, int arrowKey) const override;
    void ShowFocus(int at) override { Hover(at); }
    QWidget* FocusedControl(int at) const override { return buttons_[at]; }
    void PressFocus(int at) override { Click(at); }

private:
    void MakeControls() override;
    enum Button { kClear, kTitle };
    void Hover(int button);
    void Click(int button);

    BestTimeTable& table_;
    std::array<Label*, 2> buttons_{};
};

}  // namespace hv
