#pragma once
// The settings screen: the background colours and the game levels, each list with a marker on
// the stored entry, and the way back to the title.

#include "model/choice_list_model.h"
#include "model/screen_model.h"

#include <array>

namespace hv {

class WindowModel;

class SettingsModel : public ScreenModel {
public:
    explicit SettingsModel(WindowModel& window);

    const ChoiceListModel& colours() const { return colours_; }
    const ChoiceListModel& levels() const { return levels_; }
    ControlId backButton() const { return backButton_; }

    void Build() override;
    void Paint() override;
    WallContent wallContent() const override { return WallContent::BareTiles; }
    void ShowSettings(const BestRecords& records) override;
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;
    void ShowLit(ControlId control, bool lit) override;

    // The focus is a place on a grid of two columns, the colours left and the levels right,
    // with the way back below both.
    int FirstFocus() const override;
    int MoveFocus(int at, Key arrow) const override;
    void ShowFocus(int at) override;
    ControlId FocusedControl(int at) const override;
    void PressFocus(int at) override;
    // Escape goes back to the title, as the way back does.
    bool HasKey(Key key) const override { return key == Key::Escape; }
    void PressKey(Key) override { ClickBack(); }

private:
    void Light(ControlId control);
    void ClickColour(int k);
    void ClickLevel(int k);
    void ClickBack();
    // The back button's "Title" word over the wall's tiles behind it, in one look.
    void CopyWallBehindBackButton();
    void PaintBackButton(Look look);
    void PaintHeading();

    WindowModel& window_;
    ChoiceListModel colours_, levels_;
    std::array<ControlId, 2> headings_{};  // "Game Level", "Background Color"
    std::array<ControlId, 2> frames_{};    // around the colours, around the levels
    ControlId backButton_ = kNoControl;
    Surface backPicture_;
};

}  // namespace hv
