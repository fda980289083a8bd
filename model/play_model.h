#pragma once
// The play screen: the board, the time panel and the in-game menu (New Game, Game Level,
// Title). While a new best time is announced (Screen::NewBest) it shows the same, and the
// window takes no input.

#include "model/board_model.h"
#include "model/menu_word.h"
#include "model/play_words.h"
#include "model/screen_model.h"

#include <array>

namespace hv {

class WindowModel;

class PlayModel : public ScreenModel {
public:
    enum MenuWord { kNewGame, kGameLevel, kTitle };
    PlayModel(WindowModel& window, BoardModel& board) : window_(window), board_(board) {}

    ControlId menuWord(int word) const { return menuWords_[word]; }

    void Build() override;
    WallContent wallContent() const override { return WallContent::GameWords; }
    bool ShowsWallAtOnce() const override { return true; }
    bool ShowsBoard() const override { return true; }
    bool ShowsTimePanel() const override { return true; }
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;
    void ShowLit(ControlId control, bool lit) override;

    // The game changed: the window goes to the new best's announcement as it begins and back to
    // the play screen as it ends. Returns whether the screen changed.
    bool FollowAnnouncement(bool announcingNewBest);
    // What a screen reader is to say of the game's changes since last asked; `dealt`: a new deal.
    std::string SpokenChanges(const Game& game, bool dealt) { return words_.Follow(game, dealt); }

    // While the new best is announced the window takes no input.
    bool TakesKeys() const override;
    // The focus is a place on the board, in reading order.
    int FocusAtFirstArrow(int at) const override;
    int MoveFocus(int at, Key arrow) const override;
    void ShowFocus(int at) override;
    ControlId FocusedControl(int at) const override { return board_.piece(PieceAt(at)); }
    void PressFocus(int at) override;
    bool ShowsFocusAfterPress() const override { return false; }
    // N, L and T: the in-game menu's words.
    bool HasKey(Key key) const override { return key == Key::N || key == Key::L || key == Key::T; }
    void PressKey(Key key) override;
    void EndFocus() override { board_.HideFocusRing(); }

private:
    const Game& game() const;
    void HoverWord(int word);
    void ClickWord(int word);
    // The pieces of the game in reading order of their places, and the one at place `at`.
    std::vector<int> BoardOrder() const;
    int PieceAt(int at) const;

    WindowModel& window_;
    BoardModel& board_;
    std::array<ControlId, 3> menuWords_{};
    PlayWords words_;
};

}  // namespace hv
