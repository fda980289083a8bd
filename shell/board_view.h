#pragma once
// The board on screen: the picture the board renderer draws, a hit area over each piece, the
// two new-best messages and the keyboard's focus ring. It shows what the game holds.

#include "board/board_changes.h"
#include "game/game.h"
#include "shell/controls.h"

#include <array>
#include <functional>
#include <vector>

namespace hv {

class BoardView {
public:
    // Made on `window`; `game` gives the game shown, for the pieces' names.
    BoardView(QWidget* window, std::function<const Game&()> game);
    // Makes the board's picture, the pieces' hit areas, the focus ring and the new-best
    // messages, once, set to the game shown. The screens that show the board make them as they
    // are built, so that a start on the title screen makes none of them.
    void MakeParts();

    PictureBox* box() const { return board_; }
    // The board's picture: 0 x 0 until the parts are made. The renderer draws on it only while
    // the board is on screen, which a screen that has made the parts shows.
    Surface& surface() { return board_->surface(); }
    // The board's colour: what erasing a piece leaves, which the renderer reads here. The board
    // is cleared to it only when it changes: a deal draws the whole board over it.
    const Colour& background() const { return background_; }
    void ShowColour(Colour c) {
        if (board_->backColour() != c) board_->setBackColour(c);
        background_ = c;
    }
    // What a click on piece j does.
    void setPieceClicked(std::function<void(int)> clicked) { pieceClicked_ = std::move(clicked); }
    // How a screen reader names piece j.
    void setPieceNamer(std::function<QString(int)> namer) { pieceNamer_ = std::move(namer); }

    // The parts where the game has them (once made), and the part of the picture that `changes`
    // names sent to the screen, in one update.
    void Show(const Game& game, const BoardChanges& changes);
    // Whether a click on piece j lands now: it is in play, takes clicks and the board shows.
    bool TakesClick(int j) const;

    // The keyboard's focus ring over piece j, or none.
    void ShowFocusRing(const Piece& piece);
    void HideFocusRing();
    // Piece j's hit area, which a screen reader sees as the piece; made parts only.
    QWidget* pieceArea(int j) const { return pieces_[j]; }

private:
    bool PartsMade() const { return partsMade_; }
    // The pieces where the game has them, and the messages while a new best stands.
    void PlaceParts(const Game& game);
    // The piece at (x, y) of the board that is shown and takes clicks, or -1.
    int PieceAt(int x, int y) const;
    // The pieces in play in reading order of their places, then the rest of the board's parts.
    std::vector<QWidget*> ReadingOrder() const;

    PictureBox* board_;
    Colour background_ = kBoardColours[0];
    std::array<ImageArea*, kMaxPieces> pieces_{};
    FocusRing* ring_ = nullptr;
    std::array<Label*, 2> newBestMessages_{};
    std::function<const Game&()> game_;
    std::function<void(int)> pieceClicked_;
    std::function<QString(int)> pieceNamer_;
    bool partsMade_ = false;
    int pressedPiece_ = -1;  // where the left button went down, while it is down
};

}  // namespace hv
