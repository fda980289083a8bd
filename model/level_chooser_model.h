#pragma once
// The level chooser: the levels beside the board, the stored one marked by a ">" on its row; a
// click on a level stores it and starts a game of it.

#include "game/levels.h"
#include "model/board_model.h"
#include "model/choice_list_model.h"
#include "model/screen_model.h"

namespace hv {

class WindowModel;

class LevelChooserModel : public ScreenModel {
public:
    LevelChooserModel(WindowModel& window, BoardModel& board) : window_(window), board_(board) {}

    void Build() override;
    WallContent wallContent() const override { return WallContent::BareTiles; }
    // The board stays in view but takes no clicks here.
    bool ShowsBoard() const override { return true; }
    bool BoardTakesClicks() const override { return false; }
    void ShowSettings(const BestRecords& records) override;
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;
    void ShowLit(ControlId control, bool lit) override;

    int FirstFocus() const override;
    int MoveFocus(int at, Key arrow) const override;
    void ShowFocus(int at) override;
    ControlId FocusedControl(int at) const override { return levels_.entries[static_cast<std::size_t>(at)]; }
    void PressFocus(int at) override { Choose(at); }
    // Escape goes back to the game, the level as it was.
    bool HasKey(Key key) const override { return key == Key::Escape; }
    void PressKey(Key key) override;

private:
    void Choose(int level);
    // The chooser opens again with no level lit.
    void Unlight();

    WindowModel& window_;
    BoardModel& board_;
    // The levels, one entry each, in the same choice list as the settings screen's.
    ChoiceListModel levels_;
};

}  // namespace hv
