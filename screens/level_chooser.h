#pragma once
// The level chooser: the levels beside the board, the stored one marked; a click on a
// level stores it and starts a game of it.

#include "game/levels.h"
#include "gfx/core/layout.h"
#include "screens/choice_list.h"
#include "screens/screen_view.h"
#include "shell/board_view.h"
#include "shell/controls.h"

#include <array>

namespace hv {

class LevelChooser : public ScreenView {
public:
    LevelChooser(ScreenHost& host, BoardView& board);

    std::vector<QWidget*> Controls() const override;
    WallContent wallContent() const override { return WallContent::BareTiles; }
    void PointerOnWall() override;
    void ShowSettings(const BestRecords& records) override;
    bool BoardTakesClicks() const override { return false; }

    int FirstFocus() const override;
    int MoveFocus(int at, int arrowKey) const override { return StepOnGrid(at, arrowKey, kLevelCount, 1); }
    void ShowFocus(int at) override { Hover(at); }
    QWidget* FocusedControl(int at) const override { return levels_.entries[at]; }
    void PressFocus(int at) override { Click(at); }
    // Escape goes back to the game, the level as it was.
    bool HasKey(int key) const override { return key == Qt::Key_Escape; }
    void PressKey(int) override;

private:
    void MakeControls() override;
    void Hover(int level);
    void Click(int level);

    BoardView& board_;
    ChoiceList levels_{.colour = kGreenItems};
};

}  // namespace hv
