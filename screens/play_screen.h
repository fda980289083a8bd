#pragma once
// The play screen: the board, the time panel and the in-game menu (New Game, Game Level,
// Title). While a new best time is announced it is shown with the window disabled.

#include "screens/play_words.h"
#include "screens/screen_view.h"
#include "shell/board_view.h"
#include "shell/wall.h"

#include <array>
#include <cstdint>
#include <optional>

namespace hv {

class PlayScreen : public ScreenView {
public:
    enum MenuWord { kNewGame, kGameLevel, kTitle };
    PlayScreen(ScreenHost& host, BoardView& board);

    std::vector<QWidget*> Controls() const override;
    WallContent wallContent() const override { return WallContent::GameWords; }
    bool ShowsWallAtOnce() const override { return true; }
    void PointerOnWall() override;

    // The focus is a place on the board, in reading order.
    int FocusAtFirstArrow(int at) const override;
    int MoveFocus(int at, int arrowKey) const override;
    void ShowFocus(int at) override;
    QWidget* FocusedControl(int at) const override { return board_.pieceArea(PieceAt(at)); }
    void PressFocus(int at) override;
    bool ShowsFocusAfterPress() const override { return false; }
    // N, L and T: the in-game menu's words.
    bool HasKey(int key) const override;
    void PressKey(int key) override;
    void EndFocus() override { board_.HideFocusRing(); }
    // What a screen reader is to say of the game's changes since last asked; `dealt`: a new deal.
    std::string SpokenChanges(bool dealt) { return words_.Follow(host().game(), dealt); }

private:
    void MakeControls() override;
    void HoverWord(int word);
    void ClickWord(int word);
    void ClickPiece(int j);
    // The pieces of the game in reading order of their places, and the one at place `at`.
    std::vector<int> BoardOrder() const;
    int PieceAt(int at) const;

    BoardView& board_;
    PictureBox* timePanel_;
    std::array<Label*, 3> menuWords_{};
    PlayWords words_;
    int litWord_ = -1;
    std::optional<uint64_t> litAt_;  // the wall's drawings once the lit word was shown
};

}  // namespace hv
