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
constexpr Rect SpriteCell(const Piece& p) { return {p.x + kSpriteInset, p.y + kSpriteInset, kSpriteSize, kSpriteSize}; }

class BoardRenderer {
public:
    // The surfaces belong to the owner and outlive the renderer: the board drawn on, its clean
    // background (the source for erasing) and the piece sheet.
    BoardRenderer(Surface& board, const Surface& background, const Surface& pieceSheet);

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
    const Surface& background_;
    const Surface& pieceSheet_;
    BoardChanges changes_;
};

}  // namespace hv
