#pragma once
// The board on screen: the picture the board renderer draws, in front of the wall. Its parts
// (the pieces' hit areas, the focus ring, the new-best messages) are the window model's
// controls, which the mirror makes on it; its presses go to the model, which finds the piece.

#include "board/board_changes.h"
#include "game/game.h"
#include "shell/controls.h"
#include "shell/made_on_use.h"

#include <functional>

namespace hv {

class BoardModel;
class ControlMirror;
class WindowModel;

class BoardView {
public:
    // Made on `window`, showing `picture` (the window model's); `game` gives the game shown, for
    // the order a screen reader walks the parts. Its box is made the first time it is asked for:
    // a start on the title screen makes none of it.
    BoardView(QWidget* window, Surface& picture, std::function<const Game&()> game);
    // Hands the board's presses to `model` (`afterInput` then shows what it changed), and has a
    // screen reader walk `parts`' widgets in their reading order.
    void FollowModel(WindowModel& model, const BoardModel& parts, const ControlMirror& mirror,
                     std::function<void()> afterInput);
    // Makes the board's picture, once. The screens that show the board make it as they open, so
    // that a start on the title screen makes none of it.
    void MakeParts();

    PictureBox* box() const { return board_.get(); }
    // The box if it has been made, without making it.
    PictureBox* madeBox() const { return board_.made(); }
    // The board's picture: 0 x 0 until the parts are made. The renderer draws on it only while
    // the board is on screen, which a screen that has made the parts shows.
    Surface& surface() { return picture_; }
    // The board's colour: what erasing a piece leaves, which the renderer reads here. The board
    // is cleared to it only when it changes: a deal draws the whole board over it.
    const Colour& background() const { return background_; }
    void ShowColour(Colour c) {
        if (PictureBox* box = board_.made(); box && box->backColour() != c) box->setBackColour(c);
        background_ = c;
    }

    // The part of the picture that `changes` names sent to the screen, in one update.
    void Show(const BoardChanges& changes);

private:
    PictureBox* MakeBox();

    QWidget* const window_;
    Surface& picture_;
    MadeOnUse<PictureBox> board_{[this] { return MakeBox(); }};
    Colour background_ = kBoardColours[0];
    std::function<const Game&()> game_;
    // Given by FollowModel, for the box once made.
    std::function<void(PictureBox*)> follow_;
    bool partsMade_ = false;
};

}  // namespace hv
