#pragma once
// The settings screen: the background colours and the game levels, each list with a marker on
// the stored entry, and the way back to the title.

#include "screens/choice_list.h"
#include "screens/screen_view.h"
#include "shell/controls.h"

#include <array>

namespace hv {

class SettingsScreen : public ScreenView {
public:
    explicit SettingsScreen(ScreenHost& host);

    // Paints the screen and shows it.
    void Open();

    std::vector<QWidget*> Controls() const override;
    WallContent wallContent() const override { return WallContent::BareTiles; }
    void PointerOnWall() override;
    void ShowSettings(const BestRecords& records) override;

    // The focus is a place on a grid of two columns, the colours left and the levels right,
    // with the way back below both.
    int FirstFocus() const override;
    int MoveFocus(int at, int arrowKey) const override;
    void ShowFocus(int at) override;
    QWidget* FocusedControl(int at) const override;
    void PressFocus(int at) override;
    // Escape goes back to the title, as the way back does.
    bool HasKey(int key) const override { return key == Qt::Key_Escape; }
    void PressKey(int) override { ClickBack(); }

private:
    void MakeControls() override;
    void ClickColour(int k);
    void ClickLevel(int k);
    void HoverBack();
    void ClickBack();
    // The back button's "Title" word over the wall's tiles behind it.
    void PaintBackButton(Look look);
    void PaintHeading();

    ChoiceList colours_, levels_;
    std::array<Label*, 2> headings_{};  // "Game Level", "Background Color"
    std::array<Shape*, 2> frames_{};    // around the colours, around the levels
    PictureBox* backButton_ = nullptr;
};

}  // namespace hv
