#pragma once
// The level chooser: the levels beside the board, the stored one marked by a ">" on its row; a
// click on a level stores it and starts a game of it.

#include "game/levels.h"
#include "model/board_model.h"
#include "model/screen_model.h"

#include <array>

namespace hv {

class WindowModel;

class LevelChooserModel : public ScreenModel {
public:
    LevelChooserModel(WindowModel& window, BoardModel& board) : window_(window), board_(board) {}

    ControlId entry(int level) const { return entries_[level]; }
    ControlId marker() const { return marker_; }
    // The level the marker stands on; -1 before the settings were first shown.
    int marked() const { return marked_; }

    void Build() override;
    WallContent wallContent() const override { return WallContent::BareTiles; }
    // The board stays in view but takes no clicks here.
    bool ShowsBoard() const override { return true; }
    bool BoardTakesClicks() const override { return false; }
    void PointerOnWall() override { Unlight(); }
    void ShowSettings(const BestRecords& records) override;
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;

    int FirstFocus() const override;
    int MoveFocus(int at, Key arrow) const override;
    void ShowFocus(int at) override { Hover(at); }
    ControlId FocusedControl(int at) const override { return entries_[at]; }
    void PressFocus(int at) override { Choose(at); }
    // Escape goes back to the game, the level as it was.
    bool HasKey(Key key) const override { return key == Key::Escape; }
    void PressKey(Key key) override;

private:
    int LevelOf(ControlId control) const;
    void SetFore(ControlId control, Colour colour);
    // Every entry and the marker in the list's own colour.
    void AllNormal();
    // The entry in the pointer's look, and the marker too where it stands on that row.
    void Hover(int level);
    // Only what the pointer lit goes back to the list's colour.
    void Unlight();
    // The marker to the level's row; that entry is the one chosen.
    void Mark(int level);
    void Choose(int level);

    WindowModel& window_;
    BoardModel& board_;
    std::array<ControlId, kLevelCount> entries_{};
    ControlId marker_ = kNoControl;
    int marked_ = -1;
};

}  // namespace hv
