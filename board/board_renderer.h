#pragma once
// Draws a game's board into the board's surface from the game's state, and names the rectangles
// it changed, so that the shell sends only those to the screen.

#include "board/board_changes.h"
#include "game/game.h"
#include "gfx/core/surface.h"

namespace hv {

// A piece's 24 x 24 sprite lies centred in its 32 x 32 hit area, this far inside its corner.
inline constexpr int kSpriteInset = 4;
inline constexpr int kSpriteSize = 24;

class BoardRenderer {
public:
    // The board drawn on, the colour of its clean background (what erasing leaves) and the piece
    // sheet belong to the owner and outlive the renderer.
    BoardRenderer(Surface& board, const Colour& background, const Surface& pieceSheet);

    // Draws what the outcome names: each of its cells erased and drawn afresh, then the whole
    // board when it was dealt or reshuffled.
    void Draw(const Game& game, const GameOutcome& outcome);
    // Every piece of the game at its look; a deal clears the board first.
    void DrawWholeBoard(const Game& game, BoardRedraw how);

    // Where the board changed since the last ClearChanges.
    const BoardChanges& changes() const { return changes_; }
    void ClearChanges() { changes_.Clear(); }

private:
    void DrawLook(int x, int y, const PieceLook& look);

    Surface& board_;
    const Colour& background_;
    const Surface& pieceSheet_;
    BoardChanges changes_;
};

}  // namespace hv
